// The texts of the input sections that differ between the programs.
#ifndef MODEL_INPUT_TEXTS_H_
#define MODEL_INPUT_TEXTS_H_

#include <array>

#include "format/format.h"
#include "model/node_components.h"

namespace truss {

// Properties of a section at most: a space frame's area, moduli, inertias,
// torsion constant and roll would take seven.
inline constexpr int kMaxSectionProperties = 8;

struct InputTexts {
  // Node coordinates.
  Format node_heading;
  Format node_table_heading;
  Format node_question;
  Format node_change_prompt;
  // Connectivity.
  Format member_change_prompt;
  // Supports.
  Format support_prompt;
  Format support_table_heading;
  Format support_row;
  // The values of a support record, for messages (see ListNames), and the
  // name of each code in a refusal.
  std::array<const char*, 2 + kMaxComponents> support_names;
  std::array<const char*, kMaxComponents> code_names;
  // Cross-sections: the prompt for one section's properties and the head
  // of the table of members with theirs.
  Format properties_prompt;
  Format properties_heading;
  // The values of one section's properties, for messages.
  std::array<const char*, kMaxSectionProperties> property_names;
};

// The texts of one section of loads: nodal loads or member loads.
struct LoadTexts {
  Format heading;
  Format row_prompt;
  Format table_heading;
  Format row_line;
  int row_words;  // values read per row
  // The count and the values of a row, for messages (see ListNames).
  const char* count_name;
  std::array<const char*, 4> row_names;
};

}  // namespace truss

#endif  // MODEL_INPUT_TEXTS_H_
