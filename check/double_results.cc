// Displacements, reactions and member end forces in double precision.
#include "check/double_results.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "analysis/supports_loads.h"
#include "model/variant.h"

namespace truss {

// Starts one running sum at 0 for each restrained component, which add_member adds to and finish
// reads. The model is held by reference, so it must outlive this object.
DoubleResults::DoubleResults(const DoubleModel& m)
    : m_(m), taken_(static_cast<std::size_t>(m.restrained), 0.0) {
  const ResultTexts& texts = variant().results;
  values_.displacements = NodeLines(static_cast<std::size_t>(m.ndof));
  values_.reactions = NodeLines(static_cast<std::size_t>(m.ndof));
  values_.displacements.reserve(static_cast<std::size_t>(std::max(m.nodes, 0)));
  // A negative count is raised to 0 first, since converting it to an unsigned size would give a
  // huge number.
  values_.expect_members(static_cast<std::size_t>(std::max(m.elements, 0)),
                         static_cast<std::size_t>(texts.member_value_count));
}

// Member end forces in member axes for the report, and turned back to
// nodal axes, what the members take from each restrained component.
void DoubleResults::add_member(const MemberMatrices& member, const std::vector<double>& u) {
  const ResultTexts& texts = variant().results;
  const std::size_t n = 2 * static_cast<std::size_t>(m_.ndof);
  double forces[kMaxEnds];
  member_end_forces(member, u, forces);
  double turned[kMaxEnds];
  turn_to_nodal(member, forces, turned);
  for (std::size_t b = 0; b < n; ++b) {
    // Restrained places are stored as -1 - place, so -1 gives sum 0 and -3 gives sum 2. Members
    // that meet at a component add to the same sum.
    const std::int32_t place = m_.free_of[static_cast<std::size_t>(member.equations[b])];
    if (place < 0) taken_[static_cast<std::size_t>(-1 - place)] += turned[b];
  }
  for (int s = 0; s < texts.member_value_count; ++s) {
    const EndForce& shown = texts.member_values[static_cast<std::size_t>(s)];
    // Table components count from 1, the forces from 0.
    const double force = forces[shown.component - 1];
    values_.members.push_back(shown.negate ? -force : force);
  }
}

// Values are appended without a member number, so the members must go in ascending order, and
// finish comes last because the reactions need every member's share.
ReportValues double_results(const DoubleModel& m, const std::vector<double>& u) {
  DoubleResults results(m);
  const MemberActions actions = member_actions(m);
  MemberMatrices member;
  for (std::int32_t l = 1; l <= m.elements; ++l) {
    form_member(m, actions, l, member);
    results.add_member(member, u);
  }
  return results.finish(u);
}

ReportValues DoubleResults::finish(const std::vector<double>& u) {
  const DoubleModel& m = m_;
  const auto ndof = static_cast<std::size_t>(m.ndof);
  ReportValues& values = values_;
  std::vector<double>& taken = taken_;
  const RealTable support(m.tables.codes, m.nodes);
  for (std::size_t node = 0; node < static_cast<std::size_t>(m.nodes); ++node) {
    NodeValues d = {};
    bool supported = false;
    NodeValues reaction = {};
    for (std::size_t j = 0; j < ndof; ++j) {
      const std::size_t e = node * ndof + j;
      d[j] = u[e];
      const std::int32_t place = m.free_of[e];
      const float held = support(static_cast<std::int32_t>(node + 1), static_cast<int>(j + 1));
      // A free equation leaves the loop body just below with this value; a restrained one has it
      // replaced.
      if (is_spring(held)) {
        // A spring's reaction is its force.
        supported = true;
        reaction[j] = -static_cast<double>(held) * u[e];
      }
      if (place >= 0) continue;
      // A rotation held at a joint without one of its own has no support.
      supported = supported ||
                  is_support(support(static_cast<std::int32_t>(node + 1), static_cast<int>(j + 1)));
      // With 3 taken by the members and a load of -10, the support gives 3 - (-10) = 13.
      reaction[j] = taken[static_cast<std::size_t>(-1 - place)] - m.nodal_force[e];
    }
    const auto number = static_cast<std::int32_t>(node + 1);
    // Turning mixes the first two components, so it waits until the whole node is filled in. At 30
    // degrees a reaction (0, 10) becomes about (-5, 8.66).
    m.to_global(node, d.data());
    values.displacements.add(number, d.data());
    if (supported) {
      m.to_global(node, reaction.data());
      values.reactions.add(number, reaction.data());
    }
  }
  // The values are moved out, so finish serves once per object.
  return std::move(values_);
}

}  // namespace truss
