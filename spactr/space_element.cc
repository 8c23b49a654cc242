// The space bar: direction cosines, and no forces along the member.
#include "spactr/space_element.h"

#include "analysis/bar.h"

namespace truss {
namespace {

constexpr int kComponents = 3;
constexpr int kEnds = 2 * kComponents;

constexpr int at(int a, int b) { return (a - 1) + (b - 1) * kEnds; }

// Rows 1 and 4 of T carry the member axis at I and at J: the cosines of
// the member's projections `d` over its length, in either precision.
template <typename Real>
void along_member(const Real* d, Real length, Real* t) {
  for (int m = 1; m <= 3; ++m) {
    const Real cosine = d[m - 1] / length;
    t[at(1, m)] = cosine;
    t[at(4, 3 + m)] = cosine;
  }
}

void transformation(const Member& member, float* t) {
  float d[3];
  for (int m = 1; m <= 3; ++m) d[m - 1] = member.xyz(member.j, m) - member.xyz(member.i, m);
  along_member(d, member.length, t);
}

void no_fixed_end_forces(const Member&, const MemberActions&, const float*, float*, float*) {}

void double_transformation(const double* d, double length, const double*, double* t) {
  along_member(d, length, t);
}

void double_member(const Word* section, const double*, double length, std::int32_t,
                   const MemberActions&, double* k, double*) {
  bar_stiffness<kComponents, double>(section[0].r, section[1].r, length, k);
}

// Where T may be nonzero: rows 1 and 4, each over its end's components.
constexpr Pattern kTurningPattern = [] {
  Pattern p = 0;
  for (int m = 1; m <= 3; ++m) p |= Pattern::word(at(1, m)) | Pattern::word(at(4, 3 + m));
  return p;
}();

constexpr Element kSpaceTruss{
    .stage = "RIGEB",
    .ends = kEnds,
    .fixed_end_words = 0,
    .stiffness = bar_member_stiffness<kComponents>,
    .transformation = transformation,
    .nodal_matrices = bar_member_matrices<kComponents>,
    .fixed_end_forces = no_fixed_end_forces,
    .double_transformation = double_transformation,
    .double_member = double_member,
    .double_products =
        &kPatternedDoubleProducts<kEnds, kBarStiffnessPattern<kComponents>, kTurningPattern>,
};
static_assert(well_formed(kSpaceComponents) && fits_member_record(kSpaceTruss, kSpaceComponents));

}  // namespace

const Element& space_truss_element() { return kSpaceTruss; }

}  // namespace truss
