// Frame member matrices in nodal axes, member loads and the band matrix.
#include "frame/frame_stiffness.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "frame/member_loads.h"
#include "truss/statements.h"
#include "truss/stiffness.h"
#include "truss/supports_loads.h"
#include "truss/units.h"

namespace truss {
namespace {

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

}  // namespace

void frame_member_stiffness(float area, float inertia, float modulus, float length,
                            float* k) {
  member_stiffness_of(area, inertia, modulus, length, k);
}

void add_fixed_end_forces(int kind, float value, float distance, float length,
                          float* fixed_end) {
  fixed_end_forces_of(kind, value, distance, length, fixed_end);
}

void frame_double_member(const Word* section, double length, std::int32_t member,
                         const Word* member_loads, std::int32_t member_load_count, double* k,
                         double* fixed_end) {
  member_stiffness_of<double>(section[0].r, section[1].r, section[2].r, length, k);
  for (int m = 0; m < kEnds; ++m) fixed_end[m] = 0.0;
  for (std::int32_t rec = 1; rec <= member_load_count; ++rec) {
    const Word* row = member_loads + static_cast<std::ptrdiff_t>(rec - 1) * kMemberLoadWords;
    if (integer_part(row[0].r) != member) continue;
    fixed_end_forces_of<double>(integer_part(row[1].r), row[2].r, row[3].r, length, fixed_end);
  }
}

void RIGMAR(Word* eq, Word* coord, Word* conn, Word* element_sections, Word* properties,
            Word* member_loads, Word* load_vector, Word* band, std::int32_t nodes,
            std::int32_t equations, std::int32_t elements, std::int32_t& half_band,
            std::int32_t member_load_count) {
  Routine routine("RIGMAR");
  IntTable equation(eq, nodes);
  RealTable xyz(coord, nodes);
  IntTable ends(conn, elements);
  IntVector section_of(element_sections);
  RealTable property(properties, 3);
  const float pi = 4.0f * std::atan(1.0f);

  for (std::int32_t l = 1; l <= elements; ++l) {
    float t[kEntries] = {};
    float k[kEntries];
    float r[kEntries];
    float g[kEntries];
    std::int32_t member_equations[kEnds];
    float fixed_end[kEnds] = {};
    float nodal[kEnds];

    const std::int32_t i = ends(l, 1);
    const std::int32_t j = ends(l, 2);
    const std::int32_t s = section_of(l);
    const float length = member_length(xyz, 2, i, j);
    frame_member_stiffness(property(1, s), property(2, s), property(3, s), length, k);

    // Each end turns from its nodal axes to the member axes; the rotation
    // passes unchanged.
    const float alpha = member_angle(xyz(j, 1) - xyz(i, 1), xyz(j, 2) - xyz(i, 2), pi);
    for (int end = 0; end < 2; ++end) {
      const std::int32_t node = end == 0 ? i : j;
      const float theta = (pi / 180.0f) * xyz(node, 3);
      const float c = std::cos(alpha - theta);
      const float sn = std::sin(alpha - theta);
      const int o = 3 * end;
      t[at(o + 1, o + 1)] = c;
      t[at(o + 1, o + 2)] = sn;
      t[at(o + 2, o + 1)] = -sn;
      t[at(o + 2, o + 2)] = c;
      t[at(o + 3, o + 3)] = 1.0f;
      for (int m = 1; m <= 3; ++m) member_equations[o + m - 1] = equation(node, m);
    }
    member_matrices(kEnds, k, t, r, g);

    for (std::int32_t rec = 1; rec <= member_load_count; ++rec) {
      const Word* row = member_loads + static_cast<std::ptrdiff_t>(rec - 1) * kMemberLoadWords;
      if (integer_part(row[0].r) != l) continue;
      add_fixed_end_forces(integer_part(row[1].r), row[2].r, row[3].r, length, fixed_end);
    }
    // What the held ends take, the free structure receives as nodal loads.
    for (int m = 1; m <= kEnds; ++m) {
      float sum = 0.0f;
      for (int a = 1; a <= kEnds; ++a) sum = sum + t[at(a, m)] * fixed_end[a - 1];
      nodal[m - 1] = -sum;
    }

    write_record(kScratchUnit, {std::as_bytes(std::span(member_equations)),
                                std::as_bytes(std::span(r)),
                                std::as_bytes(std::span(fixed_end))});
    ENSAM(band, g, member_equations, equations, half_band, load_vector, nodal);
  }
  if (half_band < 1) half_band = 1;
}

}  // namespace truss
