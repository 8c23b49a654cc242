// Tests of what the elements share: the member matrices of any size, and
// each program's element against its program.
#include "truss/element.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "truss/bar.h"
#include "truss/plane/plane_variant.h"
#include "truss/space/space_variant.h"
#include "truss/variant.h"

namespace truss {
namespace {

// r = k t and g = t' r by one entry at a time, each sum from 0 in order:
// the fast product must give these to the last bit.
template <std::size_t N>
void expect_entry_by_entry() {
  std::mt19937 random(static_cast<unsigned>(N));
  std::uniform_real_distribution<float> value(-3.0f, 3.0f);
  std::vector<float> k(N * N), t(N * N), r(N * N), g(N * N);
  for (float& x : k) x = value(random);
  for (float& x : t) x = value(random);
  member_matrices<N>(k.data(), t.data(), r.data(), g.data());
  for (std::size_t a = 0; a < N; ++a) {
    for (std::size_t b = 0; b < N; ++b) {
      float kt = 0.0f;
      for (std::size_t m = 0; m < N; ++m) kt = kt + k[a + m * N] * t[m + b * N];
      EXPECT_EQ(r[a + b * N], kt) << N << " square, r(" << a << ", " << b << ")";
    }
  }
  for (std::size_t a = 0; a < N; ++a) {
    for (std::size_t b = 0; b < N; ++b) {
      float ttr = 0.0f;
      for (std::size_t m = 0; m < N; ++m) ttr = ttr + t[m + a * N] * r[m + b * N];
      EXPECT_EQ(g[a + b * N], ttr) << N << " square, g(" << a << ", " << b << ")";
    }
  }
}

TEST(MemberMatrices, AreTheOrderedSumsForEverySize) {
  expect_entry_by_entry<2>();
  expect_entry_by_entry<3>();
  expect_entry_by_entry<4>();
  expect_entry_by_entry<5>();
  expect_entry_by_entry<6>();
}

// The bar's product against member_matrices, bit for bit and flag for
// flag: bars of any axial stiffness, zero, tiny, huge, infinite or NaN
// included, turned as members are or by any matrix, extreme entries and
// infinities in T included.
template <int Ndof>
void expect_bar_matrices_as_member_matrices() {
  constexpr int n = 2 * Ndof;
  constexpr int kFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float extremes[] = {0.0f,  -0.0f,   1e-45f,   -1e-40f, 1e-30f, 1.0f, -0.7071068f,
                            1e19f, 3.4e38f, -3.4e38f, inf,     -inf,   nan};
  std::mt19937 random(static_cast<unsigned>(Ndof));
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> exponent(-45.0f, 38.0f);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(extremes)) - 1);
  std::uniform_int_distribution<int> place(0, n * n - 1);
  for (int trial = 0; trial < 4000; ++trial) {
    const float axial =
        trial % 4 == 0 ? extremes[pick(random)] : unit(random) * std::pow(10.0f, exponent(random));
    float k[n * n] = {};
    k[0] = axial;
    k[Ndof * n] = -axial;
    k[Ndof] = -axial;
    k[Ndof + Ndof * n] = axial;
    float t[n * n] = {};
    if (trial % 7 == 0) {
      for (float& x : t) x = unit(random);  // any matrix
    } else {
      for (int end = 0; end < 2; ++end) {
        for (int c = 0; c < Ndof; ++c) {
          for (int m = 0; m < Ndof; ++m) {
            const int o = end * Ndof;
            t[(o + c) + (o + m) * n] = unit(random);
          }
        }
      }
    }
    for (int e = trial % 3; e > 0; --e) t[place(random)] = extremes[pick(random)];

    float r1[n * n], g1[n * n], r2[n * n], g2[n * n];
    std::feclearexcept(FE_ALL_EXCEPT);
    member_matrices<n>(k, t, r1, g1);
    const int flags1 = std::fetestexcept(kFlags);
    std::feclearexcept(FE_ALL_EXCEPT);
    bar_member_matrices<Ndof>(k, t, r2, g2);
    const int flags2 = std::fetestexcept(kFlags);
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_EQ(std::memcmp(r1, r2, sizeof r1), 0) << Ndof << " components, trial " << trial;
    ASSERT_EQ(std::memcmp(g1, g2, sizeof g1), 0) << Ndof << " components, trial " << trial;
    ASSERT_EQ(flags1, flags2) << Ndof << " components, trial " << trial;
  }
}

TEST(MemberMatrices, OfTheBarAreThoseOfAnyMember) {
  expect_bar_matrices_as_member_matrices<2>();
  expect_bar_matrices_as_member_matrices<3>();
}

TEST(Elements, HaveTwoEndsOfTheirProgramsComponents) {
  for (const Variant* v : {&plane_variant(), &space_variant()}) {
    EXPECT_EQ(v->element.ends, 2 * v->ndof) << v->program;
    EXPECT_TRUE(fits_member_record(v->element)) << v->program;
  }
}

}  // namespace
}  // namespace truss
