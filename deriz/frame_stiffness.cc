// The frame member: its stiffness, its turned ends and its member loads.
#include "deriz/frame_stiffness.h"

#include <cmath>
#include <cstddef>

#include "analysis/plane_turning.h"
#include "analysis/supports_loads.h"
#include "channels/channel_numbers.h"
#include "deriz/member_load_kinds.h"
#include "deriz/member_loads.h"
#include "deriz/member_releases.h"

namespace frame {
namespace {

using truss::Element;
using truss::integer_part;
using truss::Member;
using truss::MemberActions;
using truss::Word;

constexpr int kEnds = 6;  // two nodes, three components each
constexpr int kEntries = kEnds * kEnds;

constexpr int at(int a, int b) { return (a - 1) + (b - 1) * kEnds; }

// One body for both precisions: the float path keeps its operations and
// their order, the double one serves the check of the solution.
template <typename Real>
void member_stiffness_of(Real area, Real inertia, Real modulus, Real length, Real* k) {
  for (int m = 0; m < kEntries; ++m) k[m] = Real(0);
  const Real axial = modulus * area / length;
  const Real bending = modulus * inertia;
  const Real k12 = Real(12) * bending / (length * length * length);
  const Real k6 = Real(6) * bending / (length * length);
  const Real k4 = Real(4) * bending / length;
  const Real k2 = Real(2) * bending / length;
  k[at(1, 1)] = axial;
  k[at(1, 4)] = -axial;
  k[at(4, 1)] = -axial;
  k[at(4, 4)] = axial;
  // Shear and moment at both ends, for end displacements across the member
  // (rows and columns 2, 5) and end rotations (3, 6).
  const Real across[4][4] = {
      {k12, k6, -k12, k6},
      {k6, k4, -k6, k2},
      {-k12, -k6, k12, -k6},
      {k6, k2, -k6, k4},
  };
  const int place[4] = {2, 3, 5, 6};
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) k[at(place[a], place[b])] = across[a][b];
  }
}

template <typename Real>
void fixed_end_forces_of(int kind, Real value, Real distance, Real length, Real* fixed_end) {
  // The supports of a member held at both ends push against the load: the
  // end forces oppose it and the end moments resist its bending.
  if (kind == kUniformLoad) {
    const Real shear = value * length / Real(2);
    const Real moment = value * length * length / Real(12);
    fixed_end[1] = fixed_end[1] - shear;
    fixed_end[2] = fixed_end[2] - moment;
    fixed_end[4] = fixed_end[4] - shear;
    fixed_end[5] = fixed_end[5] + moment;
    return;
  }
  const Real a = distance;
  const Real b = length - distance;
  const Real l2 = length * length;
  const Real l3 = l2 * length;
  fixed_end[1] = fixed_end[1] - value * b * b * (Real(3) * a + b) / l3;
  fixed_end[2] = fixed_end[2] - value * a * b * b / l2;
  fixed_end[4] = fixed_end[4] - value * a * a * (a + Real(3) * b) / l3;
  fixed_end[5] = fixed_end[5] + value * a * a * b / l2;
}

// One member-load row's fixed-end forces: kinds 1 and 2 by their own
// formulas, the others by theirs.
// `direction`, the member's cosines in double, turns a settled end and the
// loads in global axes into the member's axes.
template <typename Real>
void add_row_fixed_end_forces(const Word* row, const Word* section, Real length, Real* fixed_end,
                              const double* direction) {
  const int kind = integer_part(row[1].r);
  if (kind == kSettlementEnd) {
    // The member's end forces with that end moved (in global axes, turned
    // to the member's in double) and the other held.
    const double gx = row[3].r, gy = row[4].r;
    const Real moved[3] = {static_cast<Real>(direction[0] * gx + direction[1] * gy),
                           static_cast<Real>(-direction[1] * gx + direction[0] * gy),
                           Real(row[5].r)};
    Real k[kEntries];
    member_stiffness_of<Real>(section[0].r, section[1].r, section[2].r, length, k);
    const int o = integer_part(row[2].r) == 1 ? 0 : 3;
    for (int a = 1; a <= kEnds; ++a) {
      for (int m = 1; m <= 3; ++m) {
        fixed_end[a - 1] = fixed_end[a - 1] + k[at(a, o + m)] * moved[m - 1];
      }
    }
    return;
  }
  if (kind == kTemperature) {
    const Real values[4] = {row[2].r, row[3].r, row[4].r, row[5].r};
    return add_temperature_fixed_end_forces<Real>(values, section[0].r, section[1].r, section[2].r,
                                                  fixed_end);
  }
  if (kind < kLinearLoad)
    return fixed_end_forces_of<Real>(kind, row[2].r, row[3].r, length, fixed_end);
  Real values[4] = {row[2].r, row[3].r, row[4].r, row[5].r};
  if (in_global_axes(kind)) {
    values[2] = static_cast<Real>(direction[0]);
    values[3] = static_cast<Real>(direction[1]);
  }
  add_fixed_end_forces_of_kind<Real>(kind, values, length, fixed_end);
}

}  // namespace

void frame_member_stiffness(float area, float inertia, float modulus, float length, float* k) {
  member_stiffness_of(area, inertia, modulus, length, k);
}

void add_fixed_end_forces(int kind, float value, float distance, float length, float* fixed_end) {
  fixed_end_forces_of(kind, value, distance, length, fixed_end);
}

namespace {

void stiffness(const Member& member, float* k) {
  frame_member_stiffness(member.section[0].r, member.section[1].r, member.section[2].r,
                         member.length, k);
  if (const int released = released_ends(member)) condense_released<float>(released, k, nullptr);
}

// Each end turns from its nodal axes to the member axes; the rotation
// passes unchanged.
void transformation(const Member& member, float* t) {
  truss::turn_ends_in_plane(member, 3, t);
  t[at(3, 3)] = 1.0f;
  t[at(6, 6)] = 1.0f;
}

void fixed_end_forces(const Member& member, const MemberActions& actions, const float* t,
                      float* fixed_end, float* nodal) {
  // The member's cosines in double, from its nodes as read.
  const double dx = double{member.xyz(member.j, 1)} - member.xyz(member.i, 1);
  const double dy = double{member.xyz(member.j, 2)} - member.xyz(member.i, 2);
  const double length = std::hypot(dx, dy);
  const double direction[2] = {length > 0.0 ? dx / length : 1.0, length > 0.0 ? dy / length : 0.0};
  truss::for_member_rows(
      actions, actions.member_loads, kMemberLoadWords, member.number, [&](const Word* row) {
        add_row_fixed_end_forces<float>(row, member.section, member.length, fixed_end, direction);
      });
  if (const int released = released_ends(member)) {
    float k[kEntries];
    frame_member_stiffness(member.section[0].r, member.section[1].r, member.section[2].r,
                           member.length, k);
    condense_released(released, k, fixed_end);
  }
  // What the held ends take, the free structure receives as nodal loads.
  for (int m = 1; m <= kEnds; ++m) {
    float sum = 0.0f;
    for (int a = 1; a <= kEnds; ++a) sum = sum + t[at(a, m)] * fixed_end[a - 1];
    nodal[m - 1] = -sum;
  }
}

void double_transformation(const double* d, double length, const double* theta, double* t) {
  truss::turn_ends_in_plane(d, length, theta, 3, t);
  t[at(3, 3)] = 1.0;
  t[at(6, 6)] = 1.0;
}

void double_member(const Word* section, const double* d, double length, std::int32_t member,
                   const MemberActions& actions, double* k, double* fixed_end) {
  member_stiffness_of<double>(section[0].r, section[1].r, section[2].r, length, k);
  for (int m = 0; m < kEnds; ++m) fixed_end[m] = 0.0;
  const double direction[2] = {length > 0.0 ? d[0] / length : 1.0,
                               length > 0.0 ? d[1] / length : 0.0};
  truss::for_member_rows(
      actions, actions.member_loads, kMemberLoadWords, member, [&](const Word* row) {
        add_row_fixed_end_forces<double>(row, section, length, fixed_end, direction);
      });
  if (const int released = released_ends(actions, member)) {
    condense_released(released, k, fixed_end);
  }
}

// Where k and T may be nonzero: the axial rows and columns 1 and 4 apart
// from those of bending 2, 3, 5 and 6; each end's turning block, and its
// rotation.
constexpr truss::Pattern on(int a, int b) { return truss::Pattern::word(at(a, b)); }
constexpr truss::Pattern kStiffnessPattern = [] {
  truss::Pattern p = on(1, 1) | on(1, 4) | on(4, 1) | on(4, 4);
  for (int a : {2, 3, 5, 6}) {
    for (int b : {2, 3, 5, 6}) p |= on(a, b);
  }
  return p;
}();
constexpr truss::Pattern kTurningPattern = [] {
  truss::Pattern p = 0;
  for (int o : {0, 3}) {
    p |= on(o + 1, o + 1) | on(o + 1, o + 2) | on(o + 2, o + 1) | on(o + 2, o + 2) |
         on(o + 3, o + 3);
  }
  return p;
}();

// The assembly keeps the name it has in the frame program's reports.
constexpr Element kFrame{
    .stage = "RIGMAR",
    .ends = kEnds,
    .fixed_end_words = kEnds,
    .stiffness = stiffness,
    .transformation = transformation,
    .nodal_matrices = truss::patterned_member_matrices<kEnds, kStiffnessPattern, kTurningPattern>,
    .fixed_end_forces = fixed_end_forces,
    .double_transformation = double_transformation,
    .double_member = double_member,
    .double_products = &truss::kPatternedDoubleProducts<kEnds, kStiffnessPattern, kTurningPattern>,
};
static_assert(truss::well_formed(kFrameComponents) &&
              truss::fits_member_record(kFrame, kFrameComponents));

}  // namespace

const Element& frame_element() { return kFrame; }

}  // namespace frame
