// The load case or combination that a drawing shows (--caso).
#ifndef OUTPUTS_LOAD_SET_CHOICE_H_
#define OUTPUTS_LOAD_SET_CHOICE_H_

#include <string>

#include "outputs/solved_structure.h"

namespace truss {

// `which` is a case's number (1 is the record as it is) or a combination's
// title as the data file gives it. `shown` becomes the record with that
// case's loads and results, or with that combination's results and no
// loads, under its title. Returns why `which` names none ("" when it names
// one).
std::string choose_load_set(const SolvedStructure& record, const std::string& which,
                            SolvedStructure& shown);

// The record with the loads (none for a combination) and the results of
// `set`, one of its cases or combinations, under the set's title.
SolvedStructure with_load_set(const SolvedStructure& record, const SolvedStructure::LoadSet& set);

}  // namespace truss

#endif  // OUTPUTS_LOAD_SET_CHOICE_H_
