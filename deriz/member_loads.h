// Loads along the members of a frame: the section that reads them.
//
// One row per load, six reals: member, kind (1 uniform over the whole
// member, 2 concentrated at a distance from the start node, 3 to 8 as
// member_load_kinds.h says), value (positive toward the member's local y,
// the left of the way from start node to end node) and that distance (not
// used by kind 1), or the values of the further kinds. Loads on one member
// add up.
#ifndef DERIZ_MEMBER_LOADS_H_
#define DERIZ_MEMBER_LOADS_H_

#include <cstdint>

#include "model/input_texts.h"
#include "model/work_array.h"

namespace frame {

inline constexpr int kMemberLoadWords = 6;
inline constexpr int kUniformLoad = 1;
inline constexpr int kConcentratedLoad = 2;

// Reads the member loads and sets their count. A member that does not
// exist, an unknown kind, a distance outside the member or a linear load
// whose a is not less than its b is refused; the
// coordinates and connectivity give the member lengths for that check.
void LCARM(truss::Word* member_loads, std::int32_t& count, truss::Word* coord, truss::Word* conn,
           std::int32_t nodes, std::int32_t elements);

const truss::LoadTexts& member_load_texts();

}  // namespace frame

#endif  // DERIZ_MEMBER_LOADS_H_
