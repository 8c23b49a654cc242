// The moment envelope of a frame with further load cases or combinations:
// at each section of each member, the largest and smallest bending moment
// over the combinations when there are any, else over the cases, as the
// report's envelopes are taken; and the drawing's page of it.
//
// A combination's moment along a member is that of its cases' end forces
// and loads times their factors (the moment is linear in them), so that
// its own largest moment, where its shear is zero, is a section.
#ifndef DRAW_MOMENT_ENVELOPE_H_
#define DRAW_MOMENT_ENVELOPE_H_

#include <string>
#include <vector>

#include "draw/scene.h"
#include "outputs/solved_structure.h"

namespace draw {

struct MomentEnvelope {
  bool over_combinations = false;
  struct Section {
    double x = 0.0;  // from the member's start
    double largest = 0.0;
    double smallest = 0.0;
    std::string largest_by;  // the set that gives it, as the report names it
    std::string smallest_by;
  };
  // Per member, its sections from start to end; where the moment jumps (a
  // concentrated moment) the place comes twice, before and after it.
  std::vector<std::vector<Section>> members;
};

// Of a frame's record; none (no members) without cases or combinations.
MomentEnvelope moment_envelope(const truss::SolvedStructure& record);

// The page: for every member the diagram of the largest moment and that
// of the smallest, each with its value of largest size written.
Page moment_envelope_page(const truss::SolvedStructure& record);

}  // namespace draw

#endif  // DRAW_MOMENT_ENVELOPE_H_
