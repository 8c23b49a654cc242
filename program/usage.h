// What the analysis programs answer to --help and --version.
#ifndef PROGRAM_USAGE_H_
#define PROGRAM_USAGE_H_

#include <span>
#include <string>

#include "model/variant.h"
#include "program/command_line.h"

namespace truss {

// The options every analysis program knows.
std::span<const Option> program_options();

// The usage text of `v`'s program, in Spanish, lines ending in line ends.
std::string usage_text(const Variant& v);

// "PLANTR 1.0.0" and a line end.
std::string version_line(const Variant& v);

}  // namespace truss

#endif  // PROGRAM_USAGE_H_
