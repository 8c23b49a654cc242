// Tests of the banded solver: traced by hand on small systems, and against
// a dense double-precision elimination on larger ones.
#include "truss/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace truss {
namespace {

// A band system in words, laid out as the work array holds it: band matrix
// (leading dimension n), row extents, load vector.
struct BandSystem {
  std::int32_t n;
  std::int32_t b;
  std::vector<Word> band;
  std::vector<Word> extents;
  std::vector<Word> loads;

  BandSystem(std::int32_t equations, std::int32_t half_band)
      : n(equations),
        b(half_band),
        band(static_cast<std::size_t>(equations * half_band), Word{.r = 0.0f}),
        extents(static_cast<std::size_t>(equations), Word{.i = -7}),
        loads(static_cast<std::size_t>(equations), Word{.r = 0.0f}) {}

  // Global entry K(r, r + c - 1), c from 1.
  float& at(std::int32_t r, std::int32_t c) {
    return band[static_cast<std::size_t>(r - 1 + (c - 1) * n)].r;
  }
  float& flat(std::int32_t k) { return band[static_cast<std::size_t>(k - 1)].r; }
  float& load(std::int32_t r) { return loads[static_cast<std::size_t>(r - 1)].r; }
  std::int32_t extent(std::int32_t r) { return extents[static_cast<std::size_t>(r - 1)].i; }

  void solve() {
    TRIA(n, b, band.data(), extents.data());
    BACKS(n, b, band.data(), extents.data(), loads.data());
  }
};

TEST(Solver, ThreeByThreeExampleLeavesFactorsExtentsAndSolution) {
  // [[4, 2, 0], [2, 5, 1], [0, 1, 3]], loads (2, 3, 1).
  BandSystem s(3, 2);
  s.at(1, 1) = 4.0f;
  s.at(2, 1) = 5.0f;
  s.at(3, 1) = 3.0f;
  s.at(1, 2) = 2.0f;
  s.at(2, 2) = 1.0f;
  s.load(1) = 2.0f;
  s.load(2) = 3.0f;
  s.load(3) = 1.0f;

  TRIA(s.n, s.b, s.band.data(), s.extents.data());
  const float factors[] = {4.0f, 4.0f, 2.75f, 0.5f, 0.25f, 0.0f};
  for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(s.flat(k), factors[k - 1]) << "flat " << k;
  EXPECT_EQ(s.extent(1), 4);
  EXPECT_EQ(s.extent(2), 5);
  EXPECT_EQ(s.extent(3), -7) << "the last extent is never written";

  BACKS(s.n, s.b, s.band.data(), s.extents.data(), s.loads.data());
  EXPECT_FLOAT_EQ(s.load(1), 3.0f / 11.0f);
  EXPECT_FLOAT_EQ(s.load(2), 5.0f / 11.0f);
  EXPECT_FLOAT_EQ(s.load(3), 2.0f / 11.0f);
}

TEST(Solver, SingleEquationIsOneDivision) {
  BandSystem s(1, 1);
  s.at(1, 1) = 4.0f;
  s.load(1) = 10.0f;
  s.solve();
  EXPECT_FLOAT_EQ(s.flat(1), 4.0f);
  EXPECT_EQ(s.extent(1), -7) << "TRIA returns at once for one equation";
  EXPECT_FLOAT_EQ(s.load(1), 2.5f);
}

TEST(Solver, DiagonalSystemKeepsItsMatrixAndDividesEachLoad) {
  BandSystem s(4, 1);
  const float diagonal[] = {2.0f, 4.0f, 5.0f, 8.0f};
  for (int r = 1; r <= 4; ++r) {
    s.at(r, 1) = diagonal[r - 1];
    s.load(r) = 1.0f;
  }
  s.solve();
  for (int r = 1; r <= 4; ++r) {
    EXPECT_FLOAT_EQ(s.at(r, 1), diagonal[r - 1]);
    EXPECT_FLOAT_EQ(s.load(r), 1.0f / diagonal[r - 1]);
  }
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(s.extent(r), r) << "reach of row " << r;
}

TEST(Solver, UncoupledRowNeitherEliminatesNorIsBackSubstituted) {
  // Row 1 has nothing right of its diagonal although the band is 2 wide.
  BandSystem s(3, 2);
  s.at(1, 1) = 2.0f;
  s.at(2, 1) = 4.0f;
  s.at(3, 1) = 3.0f;
  s.at(2, 2) = 2.0f;
  s.load(1) = 6.0f;
  s.load(2) = 2.0f;
  s.load(3) = 4.0f;
  s.solve();
  EXPECT_EQ(s.extent(1), 1);
  EXPECT_FLOAT_EQ(s.at(2, 1), 4.0f) << "row 1 updated nothing below it";
  EXPECT_FLOAT_EQ(s.load(1), 3.0f);
  // [[4, 2], [2, 3]] x = (2, 4): x = (-0.25, 1.5).
  EXPECT_FLOAT_EQ(s.load(2), -0.25f);
  EXPECT_FLOAT_EQ(s.load(3), 1.5f);
}

TEST(Solver, FillInWidensTheReachOfALaterRow) {
  // K(2, 3) is 0 but fills in from row 1, so row 2 must reach column 3.
  BandSystem s(3, 3);
  s.at(1, 1) = 4.0f;
  s.at(1, 2) = 1.0f;
  s.at(1, 3) = 1.0f;
  s.at(2, 1) = 3.0f;
  s.at(3, 1) = 2.0f;
  s.load(1) = 1.0f;
  s.load(2) = 2.0f;
  s.load(3) = 3.0f;
  s.solve();
  EXPECT_EQ(s.extent(1), 7);
  EXPECT_EQ(s.extent(2), 5);
  // Solved by hand (Cramer's rule, determinant 19).
  EXPECT_NEAR(s.load(1), -7.0f / 19.0f, 1e-6f);
  EXPECT_NEAR(s.load(2), 15.0f / 19.0f, 1e-6f);
  EXPECT_NEAR(s.load(3), 32.0f / 19.0f, 1e-6f);
}

// Zero pivots, traced by hand through the algorithm: the row is left as it
// is, its load is not divided, and its stored entries still act in both
// passes.
struct ZeroPivotCase {
  const char* name;
  float k11, k12, k22;
  float b1, b2;
  float x1, x2;
};

class ZeroPivot : public ::testing::TestWithParam<ZeroPivotCase> {};

TEST_P(ZeroPivot, IsPassedOverWithoutDivision) {
  const ZeroPivotCase& c = GetParam();
  BandSystem s(2, 2);
  s.at(1, 1) = c.k11;
  s.at(1, 2) = c.k12;
  s.at(2, 1) = c.k22;
  s.load(1) = c.b1;
  s.load(2) = c.b2;
  s.solve();
  EXPECT_FLOAT_EQ(s.load(1), c.x1);
  EXPECT_FLOAT_EQ(s.load(2), c.x2);
  EXPECT_TRUE(std::isfinite(s.load(1)) && std::isfinite(s.load(2)));
}

INSTANTIATE_TEST_SUITE_P(
    Solver, ZeroPivot,
    ::testing::Values(
        // Row 1 unreduced: V2 = 4 - 1*3 = 1, /2; V1 = 3 - 0.5*1.
        ZeroPivotCase{"FirstRow", 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 2.5f, 0.5f},
        // Nothing couples; the last load stays undivided.
        ZeroPivotCase{"LastRow", 2.0f, 0.0f, 0.0f, 4.0f, 5.0f, 2.0f, 5.0f},
        // Row 1 (multiplier 1) reduces row 2 to a zero pivot: V2 = 3 - 1*2
        // stays undivided; V1 = 2/2 - 1*1.
        ZeroPivotCase{"ReducedToZero", 2.0f, 2.0f, 2.0f, 2.0f, 3.0f, 0.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Banded symmetric positive definite systems against a dense elimination in
// double precision.
struct Size {
  std::int32_t n;
  std::int32_t b;
};

class AgainstDense : public ::testing::TestWithParam<Size> {};

TEST_P(AgainstDense, MatchesToSinglePrecision) {
  const auto [n, b] = GetParam();
  std::mt19937 random(static_cast<unsigned>(n * 131 + b));
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> dense(static_cast<std::size_t>(n * n), 0.0);
  auto k = [&](int r, int c) -> double& { return dense[static_cast<std::size_t>((r - 1) * n + c - 1)]; };
  BandSystem s(n, b);
  for (int r = 1; r <= n; ++r) {
    for (int c = 2; c <= b && r + c - 1 <= n; ++c) {
      // Some couplings left out, so that rows have gaps and fill-in.
      const float entry = (r + c) % 3 == 0 ? 0.0f : static_cast<float>(value(random));
      s.at(r, c) = entry;
      k(r, r + c - 1) = k(r + c - 1, r) = entry;
    }
  }
  std::vector<double> rhs(static_cast<std::size_t>(n));
  for (int r = 1; r <= n; ++r) {
    // Diagonally dominant: every pivot stays well away from zero.
    const float diagonal = static_cast<float>(2.0 * b + value(random));
    s.at(r, 1) = diagonal;
    k(r, r) = diagonal;
    const float load = static_cast<float>(value(random));
    s.load(r) = load;
    rhs[static_cast<std::size_t>(r - 1)] = load;
  }
  for (int i = 1; i <= n; ++i) {
    for (int r = i + 1; r <= n; ++r) {
      const double f = k(r, i) / k(i, i);
      for (int c = i; c <= n; ++c) k(r, c) -= f * k(i, c);
      rhs[static_cast<std::size_t>(r - 1)] -= f * rhs[static_cast<std::size_t>(i - 1)];
    }
  }
  std::vector<double> x(static_cast<std::size_t>(n));
  for (int i = n; i >= 1; --i) {
    double sum = rhs[static_cast<std::size_t>(i - 1)];
    for (int c = i + 1; c <= n; ++c) sum -= k(i, c) * x[static_cast<std::size_t>(c - 1)];
    x[static_cast<std::size_t>(i - 1)] = sum / k(i, i);
  }

  s.solve();
  for (int r = 1; r <= n; ++r) {
    EXPECT_NEAR(s.load(r), x[static_cast<std::size_t>(r - 1)], 1e-5) << "equation " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Solver, AgainstDense,
                         ::testing::Values(Size{2, 2}, Size{6, 2}, Size{12, 4}, Size{40, 7},
                                           Size{9, 9}));

}  // namespace
}  // namespace truss
