// The texts of the results report that differ between the programs.
//
// The report routine is shared; each program's folder fills one of these
// with its headings and line formats, and the routine takes them from the
// variant of the run in progress.
#ifndef MODEL_RESULT_TEXTS_H_
#define MODEL_RESULT_TEXTS_H_

#include <array>

#include "format/format.h"
#include "model/node_components.h"

namespace truss {

// One value of a member line: end force `component` (from 1) in member
// axes, as the member record gives it, or its opposite; `label` names it
// in the outputs beside the report (a CSV column).
struct EndForce {
  int component;
  bool negate;
  const char* label;
};

struct ResultTexts {
  Format displacement_heading;
  Format displacement_line;
  Format reaction_heading;
  Format reaction_line;
  Format member_heading;
  Format member_line;
  // The values of a member line, in order: a truss shows its axial force,
  // a frame all its end forces.
  std::array<EndForce, 2 * kMaxComponents> member_values;
  int member_value_count;
  // A frame's table of the largest moment along each member, after the
  // member forces: its heading, and a line of member, moment and distance
  // from the start node. Null where the report has none.
  const Format* largest_moment_heading = nullptr;
  const Format* largest_moment_line = nullptr;
};

}  // namespace truss

#endif  // MODEL_RESULT_TEXTS_H_
