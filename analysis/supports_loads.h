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

// The support table's value for a rotation that no member's stiffness
// reaches (a joint where every member is hinged): held, so that the
// equations have no false mechanism, yet no support, so no reaction.
inline constexpr float kHeldWithoutSupport = 1.0f;
// Whether a support-table value is a support (and so has a reaction).
inline bool is_support(float value) { return value != 0.0f && value != kHeldWithoutSupport; }

void RESORT(Word* codes, Word* eq, Word* band, std::int32_t equations, std::int32_t half_band,
            std::int32_t nodes);

// Records add up, several for one node included. A record whose node lies
// outside 1 to `nodes` adds nothing.
void CARGAS(Word* eq, Word* loads, Word* load_vector, std::int32_t equations, std::int32_t nodes,
            std::int32_t load_records);

}  // namespace truss

#endif  // ANALYSIS_SUPPORTS_LOADS_H_
