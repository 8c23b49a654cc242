// Supports and nodal loads: the last terms of the system of equations.
//
// RESORT adds the support stiffness of every restrained component (the
// restraint code times 1.0E16) to its diagonal entry, the penalty method;
// CARGAS adds the nodal load records, forces or forced displacements
// already multiplied by that stiffness, to the load vector. Both work in
// nodal axes: nothing is turned here.
#ifndef ANALYSIS_SUPPORTS_LOADS_H_
#define ANALYSIS_SUPPORTS_LOADS_H_

#include <cstdint>

#include "model/work_array.h"

namespace truss {

// The support table holds, per component, what RESORT adds to its
// diagonal: 1.0E16 where it is restrained, a spring's constant where a
// spring holds it (DERIZ), and for a rotation that no member's stiffness
// reaches (a joint where every member is hinged) kHeldWithoutSupport: held,
// so that the equations have no false mechanism, yet no support, so no
// reaction. A spring of that very constant is kept a step above it.
inline constexpr float kRestrained = 1.0E16f;
inline constexpr float kHeldWithoutSupport = 1.0f;
// Whether a component is held (shown as 0, left out of the double check).
inline bool is_restraint(float value) {
  return value >= kRestrained || value == kHeldWithoutSupport;
}
// Whether a component has a reaction: a support or a spring.
inline bool is_support(float value) { return value != 0.0f && value != kHeldWithoutSupport; }
// Whether a spring holds it: free, with the spring's constant added.
inline bool is_spring(float value) { return is_support(value) && value < kRestrained; }

void RESORT(Word* codes, Word* eq, Word* band, std::int32_t equations, std::int32_t half_band,
            std::int32_t nodes);

// Records add up, several for one node included. A record whose node lies
// outside 1 to `nodes` adds nothing.
void CARGAS(Word* eq, Word* loads, Word* load_vector, std::int32_t equations, std::int32_t nodes,
            std::int32_t load_records);

}  // namespace truss

#endif  // ANALYSIS_SUPPORTS_LOADS_H_
