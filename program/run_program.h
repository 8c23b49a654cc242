// One run of an analysis program, from the credits to the stop message.
#ifndef PROGRAM_RUN_PROGRAM_H_
#define PROGRAM_RUN_PROGRAM_H_

#include <string>
#include <vector>

#include "channels/console.h"
#include "model/variant.h"

namespace truss {

// Runs `v`'s program on `console`; returns the exit status: 0 after the
// stop message, 2 after it when the structure is a mechanism, 1 after an
// error report or a refusal.
int run_program(const Variant& v, Console& console, const std::vector<std::string>& arguments);

}  // namespace truss

#endif  // PROGRAM_RUN_PROGRAM_H_
