// Tests of the banded solver: traced by hand on small systems, and against
// a dense double-precision elimination on larger ones.
#include "analysis/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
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

TEST(Solver, NoEquationsTouchNothing) {
  std::vector<Word> none;  // no storage at all: any access would fault
  TRIA(0, 1, none.data(), none.data());
  BACKS(0, 1, none.data(), none.data(), none.data());
  EXPECT_TRUE(none.empty());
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

// Cases print as their names.
void PrintTo(const ZeroPivotCase& c, std::ostream* os) { *os << c.name; }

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

INSTANTIATE_TEST_SUITE_P(Solver, ZeroPivot,
                         ::testing::Values(
                             // Row 1 unreduced: V2 = 4 - 1*3 = 1, /2; V1 = 3 - 0.5*1.
                             ZeroPivotCase{"FirstRow", 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 2.5f, 0.5f},
                             // Nothing couples; the last load stays undivided.
                             ZeroPivotCase{"LastRow", 2.0f, 0.0f, 0.0f, 4.0f, 5.0f, 2.0f, 5.0f},
                             // Row 1 (multiplier 1) reduces row 2 to a zero pivot: V2 = 3 - 1*2
                             // stays undivided; V1 = 2/2 - 1*1.
                             ZeroPivotCase{"ReducedToZero", 2.0f, 2.0f, 2.0f, 2.0f, 3.0f, 0.0f,
                                           1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Banded symmetric positive definite systems against a dense elimination in
// double precision.
struct Size {
  std::int32_t n;
  std::int32_t b;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.n << " equations, half-band " << s.b; }

class AgainstDense : public ::testing::TestWithParam<Size> {};

TEST_P(AgainstDense, MatchesToSinglePrecision) {
  const auto [n, b] = GetParam();
  std::mt19937 random(static_cast<unsigned>(n * 131 + b));
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<double> dense(static_cast<std::size_t>(n * n), 0.0);
  auto k = [&](int r, int c) -> double& {
    return dense[static_cast<std::size_t>((r - 1) * n + c - 1)];
  };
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
                                           Size{9, 9}),
                         [](const auto& info) {
                           std::string name = "N";
                           name += std::to_string(info.param.n);
                           name += "_B";
                           name += std::to_string(info.param.b);
                           return name;
                         });

// The reduction and substitution exactly as the band layout states them,
// pivot by pivot and entry by entry. The solver reorders its work for speed;
// it must still give these factors, extents and displacements bit for bit,
// signed zeros, infinities and wrapped couplings included.
void plain_tria(std::int32_t n, std::int32_t b, std::vector<Word>& band,
                std::vector<Word>& extents) {
  if (n == 1) return;
  auto s = [&](std::int64_t k) -> float& { return band[static_cast<std::size_t>(k - 1)].r; };
  for (std::int64_t i = 1; i <= n - 1; ++i) {
    std::int64_t w = 0;
    for (std::int64_t k = i; k <= std::int64_t{n} * b; k += n) {
      if (s(k) != 0.0f) w = k;
    }
    extents[static_cast<std::size_t>(i - 1)].i = static_cast<std::int32_t>(w);
    if (s(i) == 0.0f || w < i + n) continue;
    std::int64_t j = i;
    for (std::int64_t k = i + n; k <= w; k += n) {
      ++j;
      if (s(k) == 0.0f) continue;
      const float c = s(k) / s(i);
      for (std::int64_t kk = k; kk <= w; kk += n) s(kk + j - k) = s(kk + j - k) - s(kk) * c;
      s(k) = c;
    }
  }
}

void plain_backs(std::int32_t n, std::vector<Word>& band, std::vector<Word>& extents,
                 std::vector<Word>& loads) {
  auto s = [&](std::int64_t k) { return band[static_cast<std::size_t>(k - 1)].r; };
  auto v = [&](std::int64_t k) -> float& { return loads[static_cast<std::size_t>(k - 1)].r; };
  auto w = [&](std::int64_t i) { return std::int64_t{extents[static_cast<std::size_t>(i - 1)].i}; };
  for (std::int64_t i = 1; i <= n; ++i) {
    const float r = v(i);
    if (s(i) != 0.0f) v(i) = v(i) / s(i);
    if (i == n) break;
    std::int64_t j = i;
    for (std::int64_t k = i + n; k <= w(i); k += n) {
      ++j;
      v(j) = v(j) - s(k) * r;
    }
  }
  for (std::int64_t i = n - 1; i >= 1; --i) {
    if (w(i) < i + n) continue;
    float sum = v(i);
    std::int64_t j = i;
    for (std::int64_t k = i + n; k <= w(i); k += n) {
      ++j;
      sum = sum - v(j) * s(k);
    }
    v(i) = sum;
  }
}

// Equal bit for bit; any two NaNs count as equal (the compiler may pick
// either operand's payload).
bool same_real(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The first `count` words of a and b: reals bit for bit, or integers.
bool same_reals(const std::vector<Word>& a, const std::vector<Word>& b, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    if (!same_real(a[k].r, b[k].r)) return false;
  }
  return true;
}

bool same_integers(const std::vector<Word>& a, const std::vector<Word>& b, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    if (a[k].i != b[k].i) return false;
  }
  return true;
}

struct PlainCase {
  const char* name;
  std::int32_t n, b;
  double gaps;        // share of couplings left zero
  double zero_loads;  // share of loads left zero
  bool odd_values;    // negative zeros, zero pivots and an infinity among the entries
  bool past_end;      // nonzero words beyond the last equation
};

void PrintTo(const PlainCase& p, std::ostream* out) { *out << p.name; }

class AgainstPlainAlgorithm : public ::testing::TestWithParam<PlainCase> {};

TEST_P(AgainstPlainAlgorithm, GivesTheSameBits) {
  const PlainCase& p = GetParam();
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed * 7919u + static_cast<unsigned>(p.n * 31 + p.b));
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    BandSystem s(p.n, p.b);
    for (std::int32_t r = 1; r <= p.n; ++r) {
      s.at(r, 1) = 2.0f * static_cast<float>(p.b) + value(random);
      for (std::int32_t c = 2; c <= p.b; ++c) {
        const bool inside = r + c - 1 <= p.n;
        if ((inside || p.past_end) && chance(random) >= p.gaps) s.at(r, c) = value(random);
      }
      s.load(r) = chance(random) < p.zero_loads ? 0.0f : value(random);
    }
    if (p.odd_values) {
      std::uniform_int_distribution<std::int32_t> row(1, p.n);
      std::uniform_int_distribution<std::int32_t> column(1, p.b);
      auto entry = [&]() -> float& {
        const std::int32_t r = row(random);
        return s.at(r, std::min(column(random), p.n - r + 1));
      };
      for (int t = 0; t < 3; ++t) entry() = -0.0f;
      s.at(row(random), 1) = 0.0f;
      s.load(row(random)) = -0.0f;
      if (seed % 4 == 0) entry() = std::numeric_limits<float>::infinity();
    }
    std::vector<Word> band = s.band, extents = s.extents, loads = s.loads;
    plain_tria(p.n, p.b, band, extents);
    TRIA(s.n, s.b, s.band.data(), s.extents.data());
    ASSERT_TRUE(same_reals(s.band, band, band.size())) << "factors, seed " << seed;
    ASSERT_TRUE(same_integers(s.extents, extents, extents.size() - 1)) << "extents, seed " << seed;
    // Substitution would run past the load vector on such couplings.
    if (p.past_end) continue;
    plain_backs(p.n, band, extents, loads);
    BACKS(s.n, s.b, s.band.data(), s.extents.data(), s.loads.data());
    ASSERT_TRUE(same_reals(s.loads, loads, loads.size())) << "displacements, seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Solver, AgainstPlainAlgorithm,
    ::testing::Values(PlainCase{"TwoEquations", 2, 2, 0.0, 0.0, false, false},
                      PlainCase{"Diagonal", 9, 1, 0.0, 0.3, false, false},
                      PlainCase{"FullBand", 12, 12, 0.2, 0.0, false, false},
                      PlainCase{"PlaneGirder", 120, 6, 0.3, 0.5, false, false},
                      PlainCase{"SpaceTower", 150, 18, 0.35, 0.9, false, false},
                      PlainCase{"SparseLoads", 80, 9, 0.5, 0.97, false, false},
                      PlainCase{"OddValues", 60, 7, 0.3, 0.5, true, false},
                      PlainCase{"OddValuesWideBand", 40, 15, 0.2, 0.6, true, false},
                      PlainCase{"CouplingsPastTheEnd", 30, 5, 0.2, 0.3, false, true},
                      PlainCase{"BandWiderThanTheSystem", 6, 9, 0.2, 0.3, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Small systems where passing over work would change bits: a zero load's
// products still turn -0 into +0 and make NaN of an infinity; a pivot
// reduced to zero must eliminate nothing.
struct SpecialCase {
  const char* name;
  std::int32_t n, b;
  std::vector<float> band;  // flat, in the layout
  std::vector<float> loads;
};

void PrintTo(const SpecialCase& c, std::ostream* out) { *out << c.name; }

class SpecialValues : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialValues, ReduceAsThePlainAlgorithmDoes) {
  const SpecialCase& c = GetParam();
  BandSystem s(c.n, c.b);
  for (std::size_t k = 0; k < c.band.size(); ++k) s.band[k].r = c.band[k];
  for (std::size_t k = 0; k < c.loads.size(); ++k) s.loads[k].r = c.loads[k];
  std::vector<Word> band = s.band, extents = s.extents, loads = s.loads;
  plain_tria(c.n, c.b, band, extents);
  plain_backs(c.n, band, extents, loads);
  s.solve();
  for (std::int32_t r = 1; r <= c.n; ++r) {
    const float expected = loads[static_cast<std::size_t>(r - 1)].r;
    EXPECT_TRUE(same_real(s.load(r), expected))
        << "equation " << r << ": " << s.load(r) << ", expected " << expected;
  }
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Solver, SpecialValues,
    ::testing::Values(
        // [[2, -1], [-1, 2]]: the multiplier -0.5 times the zero load of
        // row 1 is -0, which turns the -0 load of row 2 into +0.
        SpecialCase{"NegativeZeroLoad", 2, 2, {2.0f, 2.0f, -1.0f, 0.0f}, {0.0f, -0.0f}},
        // An infinite coupling: its multiplier times the zero load is NaN.
        SpecialCase{
            "InfiniteCoupling", 3, 2, {2.0f, 2.0f, 2.0f, kInf, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}},
        // [[2, 2, 0], [2, 2, 1], [0, 1, 3]]: row 1 reduces the pivot of row
        // 2 to zero, so row 3 keeps its diagonal.
        SpecialCase{
            "PivotReducedToZero", 3, 2, {2.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace truss
