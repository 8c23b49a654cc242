// A warning for structures that are mechanisms.
//
// The solver passes over zero pivots and uses tiny ones like any other, so
// a truss that lacks a support or a member still gets numbers. After TRIA
// the pivots tell which equations had (almost) no stiffness left once the
// equations before them were eliminated; this routine names them on the
// console, so that the user can see which support or member is missing.
// The results report itself is left as it is.
#ifndef TRUSS_STABILITY_H_
#define TRUSS_STABILITY_H_

#include <cstdint>

#include "truss/work_array.h"

namespace truss {

// `band` as TRIA left it (still valid after BACKS, which only reads it).
// Writes the warning on the console when some pivot is zero, negative or
// negligible against its equation's own diagonal entry, and returns how many
// equations it named (0: nothing written).
std::int32_t warn_if_unstable(std::int32_t equations, std::int32_t half_band, Word* band);

}  // namespace truss

#endif  // TRUSS_STABILITY_H_
