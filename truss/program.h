// One run of an analysis program, from the credits to the stop message.
#ifndef TRUSS_PROGRAM_H_
#define TRUSS_PROGRAM_H_

#include <string>
#include <vector>

#include "truss/console.h"
#include "truss/drawings.h"
#include "truss/variant.h"

namespace truss {

// Runs `v`'s program on `console`; returns the exit status: 0 after the
// stop message, 2 after it when the structure is a mechanism, 1 after an
// error report or a refusal. A run that asks for a drawing where
// `drawings` are not made here goes on in the program's drawing build.
int run_program(const Variant& v, Console& console, const std::vector<std::string>& arguments,
                const Drawings& drawings);

}  // namespace truss

#endif  // TRUSS_PROGRAM_H_
