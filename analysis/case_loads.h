// The load vector of a further load case on a structure already assembled.
//
// The band does not depend on the loads, so a further case needs only its
// right-hand side: the equivalent nodal forces of the actions along the
// members (their fixed-end forces, which the report's member forces need
// too) and then its nodal records, added in the order assembly and CARGAS
// add them for a run of that case alone, so that each case gives the very
// numbers of such a run.
#ifndef ANALYSIS_CASE_LOADS_H_
#define ANALYSIS_CASE_LOADS_H_

#include <cstdint>
#include <vector>

#include "model/work_array.h"

namespace truss {

// The loads of one case, as the tables of the work array hold them.
struct CaseLoads {
  Word* loads;
  std::int32_t load_type;  // 0 where the program has no load types
  std::int32_t load_records;
  Word* member_loads;  // the frame's loads along members; unused elsewhere
  std::int32_t member_load_count;
};

// Forms the case's load vector (`equations` words, overwritten) and
// returns the members' fixed-end forces in member axes, kMaxEnds per
// member, member after member, as a member record holds them.
std::vector<float> case_load_vector(Word* eq, Word* coord, Word* conn, Word* element_sections,
                                    Word* properties, std::int32_t nodes, std::int32_t equations,
                                    std::int32_t elements, const CaseLoads& loads,
                                    Word* load_vector);

}  // namespace truss

#endif  // ANALYSIS_CASE_LOADS_H_
