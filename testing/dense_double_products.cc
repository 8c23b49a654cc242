// Dense member products in double, and the checks of the elements' against them.
#include "testing/dense_double_products.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "testing/random_entries.h"

namespace truss {
namespace {

// Indices count from 0 and a column's words lie together: with n = 6, row 1 of column 2 is word 1
// + 2 * 6 = 13.
constexpr std::size_t at(int a, int b, int n) { return static_cast<std::size_t>(a + b * n); }

}  // namespace

// R is finished before G starts, because G is summed from R's words. The outputs must not overlap
// k or t, which are read throughout.
void dense_nodal_matrices(int n, const double* k, const double* t, double* r, double* g) {
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      double sum = 0.0;
      // The terms are added in rising c, and that order is part of the reference: floating-point
      // sums depend on it in their last bits, which as_dense_products() compares.
      for (int c = 0; c < n; ++c) sum += k[at(a, c, n)] * t[at(c, b, n)];
      r[at(a, b, n)] = sum;
    }
  }
  // Without g the loop ends before its first pass, leaving R as the only result.
  for (int a = 0; a < n && g != nullptr; ++a) {
    for (int b = 0; b < n; ++b) {
      double sum = 0.0;
      for (int c = 0; c < n; ++c) sum += t[at(c, a, n)] * r[at(c, b, n)];
      g[at(a, b, n)] = sum;
    }
  }
}

// Starting from the fixed-end force, rather than adding it last, fixes both the rounding and the
// sign of zero: a fixed-end force of -0 with products that are all -0 stays -0, while a sum begun
// at +0 would give +0.
void dense_end_forces(int n, const double* r, const double* fixed_end, const double* u,
                      double* forces) {
  for (int a = 0; a < n; ++a) {
    double sum = fixed_end[a];
    for (int c = 0; c < n; ++c) sum += r[at(a, c, n)] * u[c];
    forces[a] = sum;
  }
}

// Walking down column b of t gives row b of its transpose, so no transposed copy is needed.
void dense_to_nodal(int n, const double* t, const double* x, double* turned) {
  for (int b = 0; b < n; ++b) {
    double sum = 0.0;
    for (int a = 0; a < n; ++a) sum += t[at(a, b, n)] * x[a];
    turned[b] = sum;
  }
}

// Subtracting term by term is not the same as negating dense_to_nodal()'s result: for x all +0 and
// t positive this gives 0 - 0 = +0, where the negated sum would be -0.
void dense_opposite_to_nodal(int n, const double* t, const double* x, double* turned) {
  for (int a = 0; a < n; ++a) {
    turned[a] = 0.0;
    for (int c = 0; c < n; ++c) turned[a] -= t[at(c, a, n)] * x[c];
  }
}

namespace {

// Every number of the products, the flags they raised last.
struct Products {
  // The R computed without G has an array of its own, so that both ways of calling nodal_matrices
  // are compared.
  double r_alone[kMaxEntries], r[kMaxEntries], g[kMaxEntries];
  double forces[kMaxEnds], turned[kMaxEnds], held[kMaxEnds], opposite[kMaxEnds];
  int flags;
};

// Runs one set of products with the exception flags cleared first, so that only its own operations
// count, and clears them again so that nothing carries over into the next run.
template <typename Compute>
Products products_of(Compute compute) {
  // FE_ALL_EXCEPT may include flags a platform adds, so only the five standard ones are kept for
  // the comparison.
  constexpr int kFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;
  Products p;
  // An entry that the products fail to write then reads as +0 instead of an indeterminate value.
  std::memset(&p, 0, sizeof p);
  std::feclearexcept(FE_ALL_EXCEPT);
  compute(p);
  p.flags = std::fetestexcept(kFlags);
  std::feclearexcept(FE_ALL_EXCEPT);
  return p;
}

// The same bits, or both NaN: the sign and payload of a NaN follow the
// order of the operands, which the compiler may swap in any sum or product,
// and nothing shows them (a NaN is printed and written without its sign).
bool same_bits(const double* a, const double* b, int words) {
  for (int w = 0; w < words; ++w) {
    // The == operator would take +0 and -0 as equal, so the bit patterns are compared.
    const bool same = std::bit_cast<std::uint64_t>(a[w]) == std::bit_cast<std::uint64_t>(b[w]);
    if (!same && !(std::isnan(a[w]) && std::isnan(b[w]))) return false;
  }
  return true;
}

}  // namespace

::testing::AssertionResult as_dense_products(const DoubleProducts& products, int n, const double* k,
                                             const double* t, const double* fixed_end,
                                             const double* u) {
  // Each run builds on its own earlier results: the end forces need R, and turning them needs the
  // end forces. Both runs make the same calls in the same order, so their flags cover the same
  // work.
  const Products dense = products_of([&](Products& p) {
    dense_nodal_matrices(n, k, t, p.r_alone, nullptr);
    dense_nodal_matrices(n, k, t, p.r, p.g);
    dense_end_forces(n, p.r, fixed_end, u, p.forces);
    dense_to_nodal(n, t, p.forces, p.turned);
    dense_to_nodal(n, t, fixed_end, p.held);
    dense_opposite_to_nodal(n, t, fixed_end, p.opposite);
  });
  const Products patterned = products_of([&](Products& p) {
    products.nodal_matrices(k, t, p.r_alone, nullptr);
    products.nodal_matrices(k, t, p.r, p.g);
    products.end_forces(p.r, fixed_end, u, p.forces);
    products.to_nodal(t, p.forces, p.turned);
    products.to_nodal(t, fixed_end, p.held);
    products.opposite_to_nodal(t, fixed_end, p.opposite);
  });
  const int entries = n * n;
  if (!same_bits(dense.r_alone, patterned.r_alone, entries)) {
    return ::testing::AssertionFailure() << "R alone differs";
  }
  if (!same_bits(dense.r, patterned.r, entries))
    return ::testing::AssertionFailure() << "R differs";
  if (!same_bits(dense.g, patterned.g, entries))
    return ::testing::AssertionFailure() << "G differs";
  if (!same_bits(dense.forces, patterned.forces, n)) {
    return ::testing::AssertionFailure() << "end forces differ";
  }
  if (!same_bits(dense.turned, patterned.turned, n)) {
    return ::testing::AssertionFailure() << "T' of the end forces differs";
  }
  if (!same_bits(dense.held, patterned.held, n)) {
    return ::testing::AssertionFailure() << "T' of the fixed-end forces differs";
  }
  if (!same_bits(dense.opposite, patterned.opposite, n)) {
    return ::testing::AssertionFailure() << "-T' of the fixed-end forces differs";
  }
  // Equal numbers are not enough: a dense sum also multiplies the zero words, and 0 times infinity
  // raises FE_INVALID, which a product that skips zeros has to match.
  if (dense.flags != patterned.flags) return ::testing::AssertionFailure() << "other flags";
  return ::testing::AssertionSuccess();
}

// The seed depends only on the element's size and the coordinates, so a failing trial number can
// be run again. ASSERT_TRUE leaves the function at the first failure.
void expect_element_products_as_dense(const Element& element, int coordinates, int trials) {
  const int n = element.ends;
  RandomEntries<double> entries(static_cast<unsigned>(n + coordinates));
  for (int trial = 0; trial < trials; ++trial) {
    // A member of the element: its projections, the inclinations of its
    // ends, a section row of area, inertia and modulus (as far as the
    // element reads it).
    double d[3] = {};
    for (int c = 0; c < coordinates; ++c) d[c] = 10.0 * entries.unit();
    // A zero length makes the space bar's cosines 0 / 0, so NaNs pass through the products on
    // trials 0, 50, 100 and so on.
    if (trial % 50 == 0) d[0] = d[1] = d[2] = 0.0;  // of zero length
    if (trial % 3 == 0) d[0] = 0.0;                 // along an axis
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Trial 2 has a first inclination of 0, trial 1 a second one of -0, and trial 3 draws both.
    const double theta[2] = {trial % 2 == 0 ? 0.0 : 3.0 * entries.unit(),
                             trial % 4 == 1 ? -0.0 : 3.0 * entries.unit()};
    Word section[3];
    for (Word& w : section) {
      w.r = entries.chance(30) ? static_cast<float>(entries(true))
                               : static_cast<float>(std::pow(10.0, 30.0 * entries.unit()));
    }
    double k[kMaxEntries];
    // These start at zero because an element may write only part of them: the space bar sets six
    // words of t and leaves the fixed-end forces alone.
    double t[kMaxEntries] = {};
    double fixed_end[kMaxEnds] = {};
    element.double_transformation(d, length, theta, t);
    element.double_member(section, d, length, 1, MemberActions{}, k, fixed_end);
    // Fixed-end forces and displacements ordinary, zero or extreme.
    double u[kMaxEnds];
    for (int a = 0; a < n; ++a) {
      u[a] = entries(entries.chance(20));
      // Odd trials keep the fixed-end forces the element itself gave for empty actions.
      if (trial % 2 == 0) fixed_end[a] = entries.chance(3) ? 0.0 : entries(entries.chance(10));
    }
    ASSERT_TRUE(as_dense_products(*element.double_products, n, k, t, fixed_end, u))
        << element.stage << " with " << n << " member equations, trial " << trial;
  }
}

}  // namespace truss
