// Tests of what the elements share: the member matrices of any size, and
// each program's element against its program.
#include "model/element.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/bar.h"
#include "analysis/plane_turning.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/dense_double_products.h"
#include "testing/random_entries.h"

namespace truss {
namespace {

// r = k t and g = t' r by one entry at a time, each sum from 0 in order:
// the fast product must give these to the last bit, in float for the
// assembly and in double for the precision check.
template <std::size_t N, typename Real>
void expect_entry_by_entry() {
  std::mt19937 random(static_cast<unsigned>(N));
  std::uniform_real_distribution<Real> value(-3.0, 3.0);
  std::vector<Real> k(N * N), t(N * N), r(N * N), g(N * N);
  for (Real& x : k) x = value(random);
  for (Real& x : t) x = value(random);
  member_matrices<N, Real>(k.data(), t.data(), r.data(), g.data());
  for (std::size_t a = 0; a < N; ++a) {
    for (std::size_t b = 0; b < N; ++b) {
      Real kt = 0.0;
      for (std::size_t m = 0; m < N; ++m) kt = kt + k[a + m * N] * t[m + b * N];
      EXPECT_EQ(r[a + b * N], kt) << N << " square, r(" << a << ", " << b << ")";
    }
  }
  for (std::size_t a = 0; a < N; ++a) {
    for (std::size_t b = 0; b < N; ++b) {
      Real ttr = 0.0;
      for (std::size_t m = 0; m < N; ++m) ttr = ttr + t[m + a * N] * r[m + b * N];
      EXPECT_EQ(g[a + b * N], ttr) << N << " square, g(" << a << ", " << b << ")";
    }
  }
}

TEST(MemberMatrices, AreTheOrderedSumsForEverySize) {
  expect_entry_by_entry<2, float>();
  expect_entry_by_entry<3, float>();
  expect_entry_by_entry<4, float>();
  expect_entry_by_entry<5, float>();
  expect_entry_by_entry<6, float>();
  expect_entry_by_entry<4, double>();
  expect_entry_by_entry<6, double>();
  expect_entry_by_entry<12, float>();
}

// Words equal to the last bit, except that any NaN equals any NaN: which
// of two NaN operands a sum returns is not fixed, and the compiler may
// commute a sum (it does at -O3).
template <std::size_t N>
bool same_words(const float* x, const float* y) {
  for (std::size_t w = 0; w < N * N; ++w) {
    if (std::isnan(x[w]) && std::isnan(y[w])) continue;
    if (std::bit_cast<std::uint32_t>(x[w]) != std::bit_cast<std::uint32_t>(y[w])) return false;
  }
  return true;
}

// `product` against member_matrices on k and t: R and G to the last bit,
// and the same flags raised.
template <std::size_t N>
::testing::AssertionResult as_member_matrices(void (*product)(const float*, const float*, float*,
                                                              float*),
                                              const float* k, const float* t) {
  constexpr int kFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;
  float r1[N * N], g1[N * N], r2[N * N], g2[N * N];
  std::feclearexcept(FE_ALL_EXCEPT);
  member_matrices<N>(k, t, r1, g1);
  const int flags1 = std::fetestexcept(kFlags);
  std::feclearexcept(FE_ALL_EXCEPT);
  product(k, t, r2, g2);
  const int flags2 = std::fetestexcept(kFlags);
  std::feclearexcept(FE_ALL_EXCEPT);
  if (!same_words<N>(r1, r2)) return ::testing::AssertionFailure() << "R differs";
  if (!same_words<N>(g1, g2)) return ::testing::AssertionFailure() << "G differs";
  if (flags1 != flags2) return ::testing::AssertionFailure() << "other flags";
  return ::testing::AssertionSuccess();
}

// The bar's product: bars of any axial stiffness, turned as members are or
// by any matrix, extreme entries in T included.
template <int Ndof>
void expect_bar_matrices_as_member_matrices() {
  constexpr int n = 2 * Ndof;
  RandomEntries<float> entries(static_cast<unsigned>(Ndof));
  for (int trial = 0; trial < 4000; ++trial) {
    const float axial = entries(trial % 4 == 0);
    float k[n * n] = {};
    k[0] = axial;
    k[Ndof * n] = -axial;
    k[Ndof] = -axial;
    k[Ndof + Ndof * n] = axial;
    float t[n * n] = {};
    for (int end = 0; end < 2; ++end) {
      for (int c = 0; c < Ndof; ++c) {
        for (int m = 0; m < Ndof; ++m) t[(end * Ndof + c) + (end * Ndof + m) * n] = entries.unit();
      }
    }
    if (trial % 7 == 0) {
      for (float& x : t) x = entries.unit();  // any matrix
    }
    for (int e = trial % 3; e > 0; --e) t[entries.place(n * n)] = entries(true);
    ASSERT_TRUE(as_member_matrices<n>(bar_member_matrices<Ndof>, k, t))
        << Ndof << " components, trial " << trial;
  }
}

TEST(MemberMatrices, OfTheBarAreThoseOfAnyMember) {
  expect_bar_matrices_as_member_matrices<2>();
  expect_bar_matrices_as_member_matrices<3>();
}

// A pattern's words in hexadecimal, lowest first.
std::string bits(const Pattern& p) {
  std::ostringstream text;
  text << std::hex;
  for (const std::uint64_t word : p.bits) text << word << ' ';
  return text.str();
}

// Random words, ordinary and extreme, in the entries of k and t that
// their patterns allow; the rest stay as they are.
template <std::size_t N, Pattern KP, Pattern TP, typename Real>
void fill_on_patterns(RandomEntries<Real>& entries, Real* k, Real* t) {
  for (std::size_t w = 0; w < N * N; ++w) {
    if (may_be_nonzero(KP, w)) k[w] = entries(entries.chance(20));
    if (may_be_nonzero(TP, w)) t[w] = entries(entries.chance(20));
  }
}

// A patterned product on matrices zero off fixed patterns, of ordinary and
// extreme values on them.
template <std::size_t N, Pattern KP, Pattern TP>
void expect_patterned_as_member_matrices(unsigned seed) {
  RandomEntries<float> entries(seed);
  for (int trial = 0; trial < 2000; ++trial) {
    float k[N * N] = {};
    float t[N * N] = {};
    fill_on_patterns<N, KP, TP>(entries, k, t);
    ASSERT_TRUE((as_member_matrices<N>(patterned_member_matrices<N, KP, TP>, k, t)))
        << "pattern " << bits(KP) << " by " << bits(TP) << ", trial " << trial;
  }
}

// Patterns of 12-square matrices, a space frame's members: most of their
// words lie past the first 64.
constexpr Pattern kScattered12 = [] {
  Pattern p;
  for (std::size_t w = 0; w < 144; ++w) {
    if ((w * 7) % 5 < 2) p |= Pattern::word(w);
  }
  return p;
}();
constexpr Pattern kBlocks12 = [] {
  Pattern p;
  for (std::size_t a = 0; a < 12; ++a) {
    for (std::size_t b = 0; b < 12; ++b) {
      if (a / 3 == b / 3) p |= Pattern::word(a + 12 * b);
    }
  }
  return p;
}();

TEST(MemberMatrices, OfAPatternAreThoseOfAnyMember) {
  // Sparse, banded, diagonal and full patterns.
  expect_patterned_as_member_matrices<4, 0x8421'1248u, 0x0f0f'f0f0u>(1);
  expect_patterned_as_member_matrices<4, 0xffffu, 0x8421u>(2);
  expect_patterned_as_member_matrices<6, 0x0'1ef7'bde1ull, 0x0'0830'e1c3ull>(3);
  expect_patterned_as_member_matrices<6, 0xf'ffff'ffffull, 0xf'ffff'ffffull>(4);
  expect_patterned_as_member_matrices<6, 0x8'0402'0100'8040ull & 0xf'ffff'ffffull,
                                      0x0'5555'5555ull>(5);
  expect_patterned_as_member_matrices<12, kScattered12, kBlocks12>(6);
  expect_patterned_as_member_matrices<12, kBlocks12, element_detail::kEveryWord<12>>(7);
}

// The double products over a pattern, on matrices zero off it and of
// ordinary and extreme values on it, at ordinary and extreme displacements
// and fixed-end forces.
template <std::size_t N, Pattern KP, Pattern TP>
void expect_double_patterned_as_dense(unsigned seed) {
  RandomEntries<double> entries(seed);
  for (int trial = 0; trial < 2000; ++trial) {
    double k[N * N] = {};
    double t[N * N] = {};
    fill_on_patterns<N, KP, TP>(entries, k, t);
    double fixed_end[N];
    double u[N];
    for (std::size_t a = 0; a < N; ++a) {
      fixed_end[a] = entries(entries.chance(8));
      u[a] = entries(entries.chance(20));
    }
    ASSERT_TRUE((as_dense_products(kPatternedDoubleProducts<N, KP, TP>, N, k, t, fixed_end, u)))
        << "pattern " << bits(KP) << " by " << bits(TP) << ", trial " << trial;
  }
}

TEST(DoubleProducts, OfAPatternAreTheDenseSums) {
  // Sparse, banded, diagonal and full patterns.
  expect_double_patterned_as_dense<4, 0x8421'1248u, 0x0f0f'f0f0u>(1);
  expect_double_patterned_as_dense<4, 0xffffu, 0x8421u>(2);
  expect_double_patterned_as_dense<4, 0x0505u, 0x3333u>(3);
  expect_double_patterned_as_dense<6, 0x0'1ef7'bde1ull, 0x0'0830'e1c3ull>(4);
  expect_double_patterned_as_dense<6, 0xf'ffff'ffffull, 0xf'ffff'ffffull>(5);
  expect_double_patterned_as_dense<6, 0x8'0402'0100'8040ull & 0xf'ffff'ffffull, 0x0'5555'5555ull>(
      6);
  expect_double_patterned_as_dense<12, kScattered12, kBlocks12>(7);
  expect_double_patterned_as_dense<12, kBlocks12, element_detail::kEveryWord<12>>(8);
}

TEST(DoubleProducts, OfTheBarsAreTheDenseSums) {
  expect_element_products_as_dense(plane_variant().element, 2, 4000);
  expect_element_products_as_dense(space_variant().element, 3, 4000);
}

// The turning in double of an end whose node is not turned (inclination
// +0 or -0) skips the cosine and sine: it must give what they give, to the
// last bit and the sign of a zero, whatever the member's direction.
TEST(TurnEndsInPlane, InDoubleIsTheCosineAndSineFormulaToTheBit) {
  const double projections[][2] = {{3.0, 4.0},  {-3.0, 4.0}, {0.0, -2.5},     {-0.0, 1.0},
                                   {1.0, -0.0}, {-1.0, 0.0}, {1e-300, 1e300}, {0.1, 0.7}};
  const double inclinations[] = {0.0, -0.0, 0.5, -1.25, 1e-300};
  for (const auto& p : projections) {
    for (const double ti : inclinations) {
      for (const double tj : inclinations) {
        const double d[3] = {p[0], p[1], 0.0};
        const double length = std::hypot(p[0], p[1]);
        const double theta[2] = {ti, tj};
        double t[16] = {};
        turn_ends_in_plane(d, length, theta, 2, t);
        double expected[16] = {};
        const double cx = d[0] / length, cy = d[1] / length;
        for (int end = 0; end < 2; ++end) {
          const double c = cx * std::cos(theta[end]) + cy * std::sin(theta[end]);
          const double s = cy * std::cos(theta[end]) - cx * std::sin(theta[end]);
          const int o = 2 * end;
          expected[o + o * 4] = c;
          expected[o + (o + 1) * 4] = s;
          expected[o + 1 + o * 4] = -s;
          expected[o + 1 + (o + 1) * 4] = c;
        }
        for (int e = 0; e < 16; ++e) {
          EXPECT_EQ(std::bit_cast<std::uint64_t>(t[e]), std::bit_cast<std::uint64_t>(expected[e]))
              << "d (" << p[0] << ", " << p[1] << "), inclinations " << ti << ", " << tj
              << ", entry " << e;
        }
      }
    }
  }
}

}  // namespace
}  // namespace truss
