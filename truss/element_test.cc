// Tests of what the elements share: the member matrices of any size, and
// each program's element against its program.
#include "truss/element.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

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

TEST(Elements, HaveTwoEndsOfTheirProgramsComponents) {
  for (const Variant* v : {&plane_variant(), &space_variant()}) {
    EXPECT_EQ(v->element.ends, 2 * v->ndof) << v->program;
    EXPECT_TRUE(fits_member_record(v->element)) << v->program;
  }
}

}  // namespace
}  // namespace truss
