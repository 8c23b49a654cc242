// Picking a case or a combination out of the record.
#include "outputs/load_set_choice.h"

#include <charconv>

namespace truss {

// Turns the text of a choice into a record of the ordinary shape, so that what draws case 1 can
// draw the chosen set too. choose_load_set finds the set, by number first and then by title, and
// with_load_set lays its loads and results over a copy of the base record. A case number therefore
// wins over a combination titled with the same digits. When nothing matches, `shown` is left as it
// was and the message is returned.
std::string choose_load_set(const SolvedStructure& record, const std::string& which,
                            SolvedStructure& shown) {
  const SolvedStructure::LoadSet* set = nullptr;
  long number = 0;
  const auto [end, error] = std::from_chars(which.data(), which.data() + which.size(), number);
  // The whole text must be digits: "2a" parses as 2 but stops early, so it counts as a title.
  const bool numbered = error == std::errc() && end == which.data() + which.size();
  if (numbered && number == 1) {
    shown = record;
    return "";
  }
  // Case 2 sits at cases[0]; with two further cases, 2 and 3 pass and 3 reads cases[1].
  if (numbered && number >= 2 && static_cast<std::size_t>(number - 1) <= record.cases.size()) {
    set = &record.cases[static_cast<std::size_t>(number - 2)];
  }
  for (const SolvedStructure::LoadSet& c : record.combinations) {
    if (set == nullptr && c.title == which) set = &c;
  }
  if (set == nullptr) {
    const std::size_t cases = record.cases.size() + 1;
    return "--caso " + which + ": no hay un caso de ese número ni una combinación de ese título (" +
           (cases == 1 ? std::string("hay 1 caso") : "hay " + std::to_string(cases) + " casos") +
           " y " + std::to_string(record.combinations.size()) +
           (record.combinations.size() == 1 ? " combinación)" : " combinaciones)");
  }
  shown = with_load_set(record, *set);
  return "";
}

SolvedStructure with_load_set(const SolvedStructure& record, const SolvedStructure::LoadSet& set) {
  SolvedStructure shown = record;
  // `set` may lie inside `record`, so only the copy's lists are emptied.
  shown.cases.clear();
  shown.combinations.clear();
  shown.envelopes.clear();
  shown.title = set.title;
  shown.load_type = set.record.load_type;
  shown.nodal_loads = set.record.nodal_loads;
  shown.member_actions = set.record.member_actions;
  shown.member_loads = set.record.member_loads;
  shown.settlements = set.record.settlements;
  shown.displacements = set.record.displacements;
  shown.reactions = set.record.reactions;
  shown.member_forces = set.record.member_forces;
  shown.double_precision = set.record.double_precision;
  return shown;
}

}  // namespace truss
