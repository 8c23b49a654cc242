// The member loop of assembly, and the band matrix.
#include "analysis/stiffness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "analysis/member_record.h"
#include "analysis/numbering.h"
#include "analysis/supports_loads.h"
#include "channels/channel_numbers.h"
#include "channels/data_error.h"
#include "channels/io_statements.h"
#include "model/variant.h"

namespace truss {
float member_length(const RealTable& xyz, int dimensions, std::int32_t i, std::int32_t j) {
  const float dx = xyz(j, 1) - xyz(i, 1);
  const float dy = xyz(j, 2) - xyz(i, 2);
  float squares = dy * dy + dx * dx;
  if (dimensions == 3) {
    const float dz = xyz(j, 3) - xyz(i, 3);
    squares = squares + dz * dz;
  }
  return std::sqrt(squares);
}

float member_angle(float dx, float dy, float pi) {
  if (dx == 0.0f) dx = 1.0f / 1.0e12f;
  // A steep member's quotient may pass the largest float; past 1e30 its arc
  // tangent is the float nearest pi/2 in any case, so it is taken as
  // infinite rather than raise the overflow that ends a run.
  const bool steep = std::fabs(dx) < 1.0f && std::fabs(dy) > 1.0e30f * std::fabs(dx);
  const float slope = steep ? std::numeric_limits<float>::infinity() : std::fabs(dy / dx);
  const float alpha = std::atan(slope);
  if (dy >= 0.0f && dx >= 0.0f) return alpha;
  if (dy >= 0.0f && dx <= 0.0f) return pi - alpha;
  if (dy <= 0.0f && dx <= 0.0f) return pi + alpha;
  return 2.0f * pi - alpha;
}

void check_member_lengths(Word* coord, Word* conn, std::int32_t nodes, std::int32_t elements) {
  const int dimensions = variant().coordinates;
  RealTable xyz(coord, nodes);
  IntTable ends(conn, elements);
  for (std::int32_t l = 1; l <= elements; ++l) {
    const std::int32_t i = ends(l, 1);
    const std::int32_t j = ends(l, 2);
    // The member is named only when it is refused: the check runs over every member.
    auto named = [&] {
      return "el elemento " + std::to_string(l) + " (nodos " + std::to_string(i) + " y " +
             std::to_string(j) + ")";
    };
    if (i < 1 || i > nodes || j < 1 || j > nodes) {
      refuse_problem(named() + " tiene un nodo que no existe");
    }
    if (member_length(xyz, dimensions, i, j) == 0.0f) {
      refuse_problem(named() + " tiene longitud cero: sus dos nodos están en el mismo punto");
    }
  }
}

std::int32_t connectivity_half_bandwidth(Word* conn, std::int32_t elements) {
  const std::int64_t b =
      half_bandwidth_of(IntTable(conn, elements), elements, variant().ndof(), {});
  return static_cast<std::int32_t>(std::min<std::int64_t>(b, INT32_MAX));
}

Member member_of(std::int32_t l, const RealTable& xyz, const IntTable& ends,
                 const IntVector& section_of, const Word* properties, float pi) {
  const Variant& v = variant();
  const std::int32_t i = ends(l, 1);
  const std::int32_t j = ends(l, 2);
  const Word* section =
      properties + static_cast<std::ptrdiff_t>(section_of(l) - 1) * v.section_properties;
  return Member{l, i, j, xyz, section, member_length(xyz, v.coordinates, i, j), pi};
}

namespace {

// ENSAM for a member of N equations. Equations p and q meet in the band
// word (|q - p|) * rows + min(p, q) - 1: the larger one's `column_word`
// plus the smaller one's `row_word`. The widest of those columns is the
// member's largest equation less its smallest, plus 1.
template <int N>
void add_member(Word* band, const float* g, const std::int32_t* member_equations,
                std::int32_t equations, std::int32_t& half_band, Word* load_vector,
                const float* nodal_forces) {
  const std::ptrdiff_t rows = equations;
  std::ptrdiff_t column_word[N];
  std::ptrdiff_t row_word[N];
  std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
  std::int32_t highest = std::numeric_limits<std::int32_t>::min();
  for (int i = 0; i < N; ++i) {
    const std::int32_t e = member_equations[i];
    column_word[i] = e * rows;
    row_word[i] = e - 1 - e * rows;
    if (e == 0) continue;
    lowest = std::min(lowest, e);
    highest = std::max(highest, e);
  }
  if (lowest <= highest) half_band = std::max(half_band, highest - lowest + 1);
#pragma GCC unroll 8
  for (int i = 0; i < N; ++i) {
    const std::int32_t p = member_equations[i];
    if (p == 0) continue;
    if (nodal_forces != nullptr) {
      float& load = load_vector[p - 1].r;
      load = nodal_forces[i] + load;
    }
#pragma GCC unroll 8
    for (int j = i; j < N; ++j) {
      const std::int32_t q = member_equations[j];
      if (q == 0) continue;
      float& entry = band[p < q ? column_word[j] + row_word[i] : column_word[i] + row_word[j]].r;
      entry = g[i + j * N] + entry;
    }
  }
}

// The member loop of RIGEB for an element of N member equations.
template <int N>
void assemble_members(const Element& element, const IntTable& equation, const RealTable& xyz,
                      const IntTable& ends, const IntVector& section_of, const Word* properties,
                      const MemberActions& actions, Word* load_vector, Word* band,
                      std::int32_t equations, std::int32_t elements, std::int32_t& half_band) {
  const Variant& v = variant();
  const int ndof = v.ndof();
  const float pi = 4.0f * std::atan(1.0f);
  // R and the equations are written whole for every member; the fixed-end
  // forces come cleared to the element.
  MemberRecord record(element);
  float k[N * N];
  float g[N * N];
  for (std::int32_t l = 1; l <= elements; ++l) {
    const Member member = member_of(l, xyz, ends, section_of, properties, pi);
    const std::int32_t i = member.i;
    const std::int32_t j = member.j;

    float t[N * N] = {};
    float nodal[N] = {};
    std::fill_n(record.fixed_end(), N, 0.0f);
    element.stiffness(member, k);
    element.transformation(member, t);
    element.nodal_matrices(k, t, record.r(), g);
    for (int m = 1; m <= ndof; ++m) {
      record.equations()[m - 1] = equation(i, m);
      record.equations()[ndof + m - 1] = equation(j, m);
    }
    element.fixed_end_forces(member, actions, t, record.fixed_end(), nodal);

    record.write();
    add_member<N>(band, g, record.equations(), equations, half_band, load_vector, nodal);
  }
}

}  // namespace

void RIGEB(Word* eq, Word* coord, Word* conn, Word* element_sections, Word* properties, Word* loads,
           Word* load_vector, Word* band, std::int32_t nodes, std::int32_t equations,
           std::int32_t /*sections*/, std::int32_t elements, std::int32_t& half_band,
           std::int32_t load_type, std::int32_t load_records, Word* member_loads,
           std::int32_t member_load_count) {
  const Element& element = variant().element;
  Routine routine(element.stage);
  const IntTable equation(eq, nodes);
  const RealTable xyz(coord, nodes);
  const IntTable ends(conn, elements);
  const IntVector section_of(element_sections);
  const MemberActions actions = index_member_actions(loads, load_type, load_records, member_loads,
                                                     member_load_count, elements);
  with_member_size(element.ends, [&]<int N>() {
    assemble_members<N>(element, equation, xyz, ends, section_of, properties, actions, load_vector,
                        band, equations, elements, half_band);
  });
  // With no member the band still needs its diagonal column: the supports
  // go there, and the row extents must start behind it.
  if (half_band < 1) half_band = 1;
}

void ENSAM(Word* band, const float* g, const std::int32_t* member_equations, std::int32_t equations,
           std::int32_t& half_band, Word* load_vector, const float* nodal_forces) {
  Routine routine("ENSAM");
  with_member_size(variant().element.ends, [&]<int N>() {
    add_member<N>(band, g, member_equations, equations, half_band, load_vector, nodal_forces);
  });
}

}  // namespace truss
