// Tests of what the elements share: the member matrices of any size, and
// each program's element against its program.
#include "truss/element.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "truss/plane/plane_variant.h"
#include "truss/space/space_variant.h"
#include "truss/variant.h"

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
}

TEST(Elements, HaveTwoEndsOfTheirProgramsComponents) {
  for (const Variant* v : {&plane_variant(), &space_variant()}) {
    EXPECT_EQ(v->element.ends, 2 * v->ndof) << v->program;
    EXPECT_TRUE(fits_member_record(v->element)) << v->program;
  }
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
