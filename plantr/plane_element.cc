// The plane bar: turned ends, and the forces of a member held at its length.
#include "plantr/plane_element.h"

#include <cstddef>

#include "analysis/bar.h"
#include "analysis/plane_turning.h"
#include "analysis/supports_loads.h"
#include "model/variant.h"

namespace truss {
namespace {

constexpr int kComponents = 2;
constexpr int kEnds = 2 * kComponents;

constexpr int at(int a, int b) { return (a - 1) + (b - 1) * kEnds; }

bool acts_on_members(std::int32_t load_type) { return load_type == 3 || load_type == 4; }

void transformation(const Member& member, float* t) { turn_ends_in_plane(member, kComponents, t); }

// The axial forces at both ends of a member held at its length under one
// record of a temperature change or a length error, in either precision:
// a later record for the member replaces an earlier one. The other end
// forces stay as they came, cleared.
template <typename Real>
void held_at_length(const Word* section, Real length, std::int32_t load_type, const Word* row,
                    Real* fixed_end) {
  const Real axial = Real{section[1].r} * Real{section[0].r} / length;  // E A / L
  const Real elongation =
      load_type == 3 ? Real{row[2].r} * Real{row[1].r} * length : Real{row[1].r};
  fixed_end[0] = axial * elongation;
  fixed_end[kComponents] = -axial * elongation;
}

void fixed_end_forces(const Member& member, const MemberActions& actions, const float* t,
                      float* fixed_end, float* nodal) {
  if (!acts_on_members(actions.load_type)) return;
  for_member_rows(
      actions, actions.loads, variant().load_row_words, member.number, [&](const Word* row) {
        held_at_length(member.section, member.length, actions.load_type, row, fixed_end);
        // Only the axial forces act: along the member axis at each end.
        nodal[0] = -(fixed_end[0] * t[at(1, 1)]);
        nodal[1] = -(fixed_end[0] * t[at(1, 2)]);
        nodal[2] = -(fixed_end[2] * t[at(3, 3)]);
        nodal[3] = -(fixed_end[2] * t[at(3, 4)]);
      });
}

void double_transformation(const double* d, double length, const double* theta, double* t) {
  turn_ends_in_plane(d, length, theta, kComponents, t);
}

void double_member(const Word* section, const double*, double length, std::int32_t member,
                   const MemberActions& actions, double* k, double* fixed_end) {
  bar_stiffness<kComponents, double>(section[0].r, section[1].r, length, k);
  if (!acts_on_members(actions.load_type)) return;
  for_member_rows(actions, actions.loads, variant().load_row_words, member, [&](const Word* row) {
    held_at_length(section, length, actions.load_type, row, fixed_end);
  });
}

// Where T may be nonzero: each end's turning block.
constexpr Pattern kTurningPattern = [] {
  Pattern p = 0;
  for (const int o : {0, kComponents}) {
    for (const int a : {1, 2}) {
      for (const int b : {1, 2}) p |= Pattern::word(at(o + a, o + b));
    }
  }
  return p;
}();

constexpr Element kPlaneTruss{
    .stage = "RIGEB",
    .ends = kEnds,
    .fixed_end_words = kEnds,
    .stiffness = bar_member_stiffness<kComponents>,
    .transformation = transformation,
    .nodal_matrices = bar_member_matrices<kComponents>,
    .fixed_end_forces = fixed_end_forces,
    .double_transformation = double_transformation,
    .double_member = double_member,
    .double_products =
        &kPatternedDoubleProducts<kEnds, kBarStiffnessPattern<kComponents>, kTurningPattern>,
};
static_assert(well_formed(kPlaneComponents) && fits_member_record(kPlaneTruss, kPlaneComponents));

}  // namespace

const Element& plane_truss_element() { return kPlaneTruss; }

}  // namespace truss
