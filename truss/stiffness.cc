// Member matrices in nodal axes, member records and the band matrix.
#include "truss/stiffness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>

#include "truss/data_error.h"
#include "truss/statements.h"
#include "truss/supports_loads.h"
#include "truss/units.h"
#include "truss/variant.h"

namespace truss {
namespace {

constexpr int kMaxEnds = 6;  // 2 end nodes times at most 3 components
constexpr int kMaxEntries = kMaxEnds * kMaxEnds;

}  // namespace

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

namespace {

// product = left * right for N-square column-major matrices. Each column of
// the product is built up a whole column at a time: entry by entry the sums
// run over m in the same order as one entry at a time, so the results are
// the same, and the inner loop runs over adjacent words of a known count.
template <std::size_t N>
void multiply(const float* left, const float* right, float* product) {
  for (std::size_t b = 0; b < N; ++b) {
    float column[N] = {};
#pragma GCC unroll 8
    for (std::size_t m = 0; m < N; ++m) {
      const float factor = right[m + b * N];
      const float* const from = left + m * N;
#pragma GCC unroll 8
      for (std::size_t a = 0; a < N; ++a) column[a] = column[a] + from[a] * factor;
    }
    for (std::size_t a = 0; a < N; ++a) product[a + b * N] = column[a];
  }
}

template <std::size_t N>
void member_matrices_of(const float* k, const float* t, float* r, float* g) {
  // t transposed, so that the columns of T' are adjacent words too.
  float tt[N * N];
  for (std::size_t a = 0; a < N; ++a) {
    for (std::size_t m = 0; m < N; ++m) tt[a + m * N] = t[m + a * N];
  }
  multiply<N>(k, t, r);
  multiply<N>(tt, r, g);
}

}  // namespace

void member_matrices(int n, const float* k, const float* t, float* r, float* g) {
  switch (n) {
    case 4: return member_matrices_of<4>(k, t, r, g);
    case 6: return member_matrices_of<6>(k, t, r, g);
    default: std::abort();  // two end nodes of two or three components
  }
}

void check_member_lengths(Word* coord, Word* conn, std::int32_t nodes,
                          std::int32_t elements) {
  const int dimensions = variant().coordinates;
  RealTable xyz(coord, nodes);
  IntTable ends(conn, elements);
  for (std::int32_t l = 1; l <= elements; ++l) {
    const std::int32_t i = ends(l, 1);
    const std::int32_t j = ends(l, 2);
    const std::string named = "el elemento " + std::to_string(l) + " (nodos " +
                              std::to_string(i) + " y " + std::to_string(j) + ")";
    if (i < 1 || i > nodes || j < 1 || j > nodes) {
      refuse_problem(named + " tiene un nodo que no existe");
    }
    if (member_length(xyz, dimensions, i, j) == 0.0f) {
      refuse_problem(named + " tiene longitud cero: sus dos nodos están en el mismo punto");
    }
  }
}

std::int32_t connectivity_half_bandwidth(Word* conn, std::int32_t elements) {
  IntTable ends(conn, elements);
  std::int64_t widest = -1;
  for (std::int32_t l = 1; l <= elements; ++l) {
    const std::int64_t reach = std::int64_t{ends(l, 2)} - ends(l, 1);
    widest = std::max(widest, reach < 0 ? -reach : reach);
  }
  // With no member only the diagonal column, which the supports still use.
  if (widest < 0) return 1;
  const std::int64_t b = variant().ndof * (widest + 1);
  return static_cast<std::int32_t>(std::min<std::int64_t>(b, INT32_MAX));
}

void RIGEB(Word* eq, Word* coord, Word* conn, Word* element_sections, Word* properties,
           Word* loads, Word* load_vector, Word* band, std::int32_t nodes,
           std::int32_t equations, std::int32_t /*sections*/, std::int32_t elements,
           std::int32_t& half_band, std::int32_t load_type, std::int32_t load_records) {
  Routine routine("RIGEB");
  const Variant& v = variant();
  const int ndof = v.ndof;
  const int n = 2 * ndof;  // member equations
  IntTable equation(eq, nodes);
  RealTable xyz(coord, nodes);
  IntTable ends(conn, elements);
  IntVector section_of(element_sections);
  RealTable property(properties, 2);
  const bool element_loads = ndof == 2 && (load_type == 3 || load_type == 4);
  const float pi = 4.0f * std::atan(1.0f);

  for (std::int32_t l = 1; l <= elements; ++l) {
    // n-square matrices, column-major: entry (a, b) from 1 at (a-1) + (b-1)*n.
    float t[kMaxEntries] = {};
    float k[kMaxEntries] = {};
    float r[kMaxEntries];
    float g[kMaxEntries];
    std::int32_t member_equations[kMaxEnds];
    float fixed_end[4] = {};
    float nodal[4] = {};
    auto at = [n](int a, int b) { return (a - 1) + (b - 1) * n; };

    const std::int32_t i = ends(l, 1);
    const std::int32_t j = ends(l, 2);
    const std::int32_t s = section_of(l);
    const float area = property(1, s);
    const float modulus = property(2, s);
    const float length = member_length(xyz, v.coordinates, i, j);

    // Rows 1 and ndof + 1 of T carry the member axis at I and at J.
    float c1 = 0.0f, s1 = 0.0f, c2 = 0.0f, s2 = 0.0f;
    if (ndof == 2) {
      const float theta_i = (pi / 180.0f) * xyz(i, 3);
      const float theta_j = (pi / 180.0f) * xyz(j, 3);
      const float alpha = member_angle(xyz(j, 1) - xyz(i, 1), xyz(j, 2) - xyz(i, 2), pi);
      c1 = std::cos(alpha - theta_i);
      s1 = std::sin(alpha - theta_i);
      c2 = std::cos(alpha - theta_j);
      s2 = std::sin(alpha - theta_j);
      t[at(1, 1)] = c1;
      t[at(1, 2)] = s1;
      t[at(2, 1)] = -s1;
      t[at(2, 2)] = c1;
      t[at(3, 3)] = c2;
      t[at(3, 4)] = s2;
      t[at(4, 3)] = -s2;
      t[at(4, 4)] = c2;
    } else {
      for (int m = 1; m <= 3; ++m) {
        const float cosine = (xyz(j, m) - xyz(i, m)) / length;
        t[at(1, m)] = cosine;
        t[at(4, 3 + m)] = cosine;
      }
    }

    const float axial = modulus * area / length;
    k[at(1, 1)] = axial;
    k[at(1, ndof + 1)] = -axial;
    k[at(ndof + 1, 1)] = -axial;
    k[at(ndof + 1, ndof + 1)] = axial;

    member_matrices(n, k, t, r, g);

    for (int m = 1; m <= ndof; ++m) {
      member_equations[m - 1] = equation(i, m);
      member_equations[ndof + m - 1] = equation(j, m);
    }

    if (element_loads) {
      // A later record for the member replaces an earlier one.
      for (std::int32_t rec = 1; rec <= load_records; ++rec) {
        const Word* row = loads + static_cast<std::ptrdiff_t>(rec - 1) * v.load_row_words;
        if (integer_part(row[0].r) != l) continue;
        const float ka = modulus * area / length;
        const float elongation =
            load_type == 3 ? row[2].r * row[1].r * length : row[1].r;
        fixed_end[0] = ka * elongation;
        fixed_end[1] = 0.0f;
        fixed_end[2] = -ka * elongation;
        fixed_end[3] = 0.0f;
        nodal[0] = -(fixed_end[0] * c1);
        nodal[1] = -(fixed_end[0] * s1);
        nodal[2] = -(fixed_end[2] * c2);
        nodal[3] = -(fixed_end[2] * s2);
      }
    }

    const auto equations_bytes = std::as_bytes(std::span(member_equations, n));
    const auto r_bytes = std::as_bytes(std::span(r, n * n));
    if (ndof == 2) {
      write_record(kScratchUnit, {equations_bytes, r_bytes, std::as_bytes(std::span(fixed_end))});
      ENSAM(band, g, member_equations, equations, half_band, load_vector, nodal);
    } else {
      write_record(kScratchUnit, {equations_bytes, r_bytes});
      ENSAM(band, g, member_equations, equations, half_band, load_vector, nullptr);
    }
  }
  // With no member the band still needs its diagonal column: the supports
  // go there, and the row extents must start behind it.
  if (half_band < 1) half_band = 1;
}

void ENSAM(Word* band, const float* g, const std::int32_t* member_equations,
           std::int32_t equations, std::int32_t& half_band, Word* load_vector,
           const float* nodal_forces) {
  Routine routine("ENSAM");
  const int n = 2 * variant().ndof;
  RealTable stiffness(band, equations);
  RealVector rhs(load_vector);
  for (int i = 0; i < n; ++i) {
    const std::int32_t p = member_equations[i];
    if (p == 0) continue;
    if (nodal_forces != nullptr) rhs(p) = nodal_forces[i] + rhs(p);
    for (int j = i; j < n; ++j) {
      const std::int32_t q = member_equations[j];
      if (q == 0) continue;
      const std::int32_t row = std::min(p, q);
      const std::int32_t column = std::abs(q - p) + 1;
      if (half_band < column) half_band = column;
      stiffness(row, column) = g[i + j * n] + stiffness(row, column);
    }
  }
}

}  // namespace truss
