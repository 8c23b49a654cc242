// Trusses that are mechanisms are told so, naming what moves, in the report
// too and by the exit status; stiff contrasts and slender trusses are not,
// and get their results right to the printed digits.
#include "check/double_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/exact_truss.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

// Two bars on one line, 1-2 and 2-3, held at node 1 and across the line at
// 2 and 3, pulled along it at node 3: both carry the load, whatever their
// stiffnesses.
ExactTruss in_series(double area_ratio) {
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  t.members = {{1, 2}, {2, 3}};
  t.supports = {{1, {1, 1, 0}}, {2, {0, 1, 0}}, {3, {0, 1, 0}}};
  t.sections = {{1e-4, 2e8}, {1e-4 * area_ratio, 2e8}};
  t.section_of = {1, 2};
  t.loads = {{3, 1, 0, 0}};
  return t;
}

// The unit square 1 (0,0), 2 (1,0), 3 (1,1), 4 (0,1), pinned at node 1.
ExactTruss square(bool diagonal, bool roller) {
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  t.members = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  if (diagonal) t.members.push_back({1, 3});
  t.supports = {{1, {1, 1, 0}}};
  if (roller) t.supports.push_back({2, {0, 1, 0}});
  t.sections = {{0.001, 2e8}};
  t.section_of.assign(t.members.size(), 1);
  t.loads = {{3, 5, -10, 0}};
  return t;
}

// A cantilever truss of square panels numbered from its held end: bottom
// node 2i+1 and top node 2i+2 at station i.
ExactTruss cantilever(int panels, double depth) {
  ExactTruss t;
  for (int i = 0; i <= panels; ++i) {
    t.nodes.push_back({i * depth, 0, 0});
    t.nodes.push_back({i * depth, depth, 0});
  }
  t.members.push_back({1, 2});
  for (int i = 0; i < panels; ++i) {
    const int b0 = 2 * i + 1, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    t.members.insert(t.members.end(), {{b0, b1}, {t0, t1}, {b1, t1}, {b0, t1}});
  }
  t.supports = {{1, {1, 1, 0}}, {2, {1, 1, 0}}};
  t.sections = {{0.001, 2e8}};
  t.section_of.assign(t.members.size(), 1);
  t.loads = {{double(2 * panels + 2), 0, -10, 0}};
  return t;
}

// Three bars from pinned feet to one top node.
ExactTruss tripod(bool flat, bool pinned_feet) {
  ExactTruss t;
  t.space = true;
  t.nodes = {{3, 0, 0}, {-1.5, 2.6, 0}, {-1.5, -2.6, 0}, {0, 0, flat ? 0.0 : 4.0}};
  t.members = {{1, 4}, {2, 4}, {3, 4}};
  const std::array<int, 3> feet =
      pinned_feet ? std::array<int, 3>{1, 1, 1} : std::array<int, 3>{0, 0, 1};
  t.supports = {{1, feet}, {2, feet}, {3, feet}};
  t.sections = {{0.002, 2.1e8}};
  t.section_of = {1, 1, 1};
  t.loads = {{4, 1, 2, -50}};
  return t;
}

class DoubleCheck : public RunFixture {
 protected:
  RunResult analyse(const ExactTruss& t, const std::string& output = "a\nr.res\n") {
    write_file("d.dat", t.data_file("Prueba"));
    return run(t.space ? space_variant() : plane_variant(), "a\nd.dat\n" + output);
  }
};

struct MechanismCase {
  const char* name;
  ExactTruss (*build)();
  MechanismWarning warning;
};

// Cases print as their names.
void PrintTo(const MechanismCase& c, std::ostream* os) { *os << c.name; }

class TrussMechanism : public DoubleCheck, public ::testing::WithParamInterface<MechanismCase> {};

TEST_P(TrussMechanism, IsWarnedOfInTheReportAndEndsWithStatusTwo) {
  const MechanismCase& c = GetParam();
  const RunResult r = analyse(c.build());
  expect_mechanism(r, "r.res", c.warning);
  EXPECT_EQ(r.screen.find("doble precisión"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Warned, TrussMechanism,
    ::testing::Values(
        // The roller's plane at 90 degrees holds the bar's own direction:
        // across it nothing but cos 90 degrees holds the node.
        MechanismCase{"BarOnARollerAtNinetyDegrees",
                      [] {
                        ExactTruss t = in_series(1);
                        t.nodes.pop_back();
                        t.members.pop_back();
                        t.section_of.pop_back();
                        t.supports = {{1, {1, 1, 0}}, {2, {0, 1, 0}, 90}};
                        t.loads = {{2, 0, -10, 0}};
                        return t;
                      },
                      {{"Nodo    2, dirección x de los ejes del nodo (girados  90.0 grados)\n"},
                       nullptr,
                       true}},
        MechanismCase{"VerticalBarPinnedAtItsBase",
                      [] {
                        ExactTruss t;
                        t.nodes = {{0, 0, 0}, {0, 3, 0}};
                        t.members = {{1, 2}};
                        t.supports = {{1, {1, 1, 0}}};
                        t.sections = {{0.001, 2e8}};
                        t.section_of = {1};
                        t.loads = {{2, 5, 0, 0}};
                        return t;
                      },
                      {{"Nodo    2, dirección x\n"}, "Nodo    2, dirección y", true}},
        // Without its diagonal the square sways: its top moves along x.
        MechanismCase{"SquareWithoutDiagonal",
                      [] { return square(false, true); },
                      {{"Nodo    3, dirección x\n", "Nodo    4, dirección x\n"}, nullptr, false}},
        MechanismCase{"SquareOnOnePin",
                      [] { return square(true, false); },
                      {{"Nodo    4, dirección x\n"}, nullptr, true}},
        MechanismCase{"NodeThatNoMemberReaches",
                      [] {
                        ExactTruss t = square(true, true);
                        t.nodes.push_back({3, 3, 0});
                        return t;
                      },
                      {{"Nodo    5, dirección x\n", "Nodo    5, dirección y\n"},
                       "Nodo    3, dirección",
                       false}},
        MechanismCase{"FlatSpaceTripod",
                      [] { return tripod(true, true); },
                      {{"Nodo    4, dirección z\n"}, "Nodo    4, dirección x", false}},
        // Feet on rollers that hold only z: the tripod slides and turns.
        MechanismCase{"SpaceTripodOnRollers",
                      [] { return tripod(false, false); },
                      {{"Nodo    4, dirección x\n"}, nullptr, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleCheck, OnTheScreenTheWarningIsWrittenOnce) {
  const RunResult r = analyse(square(false, true), "p\n");
  EXPECT_EQ(r.status, kMechanismStatus);
  const std::size_t first = r.screen.find("AVISO");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(r.screen.find("AVISO", first + 1), std::string::npos) << r.screen;
}

// Half a unit of the last printed digit of each table, F12.3, F18.3 and
// F18.4 (F12.4 in space), and a millionth of the table's largest value,
// which single precision may have lost.
void expect_printed_right(const ExactTruss& t, const PrintedResults& p) {
  const ExactSolution exact = solve_exactly(t);
  const int d = t.space ? 3 : 2;
  auto largest = [d](const std::vector<std::array<double, 3>>& rows) {
    double m = 0;
    for (const auto& row : rows) {
      for (int j = 0; j < d; ++j) m = std::max(m, std::fabs(row[j]));
    }
    return m;
  };
  ASSERT_EQ(p.displacements.size(), t.nodes.size());
  const double dmax = largest(exact.displacements);
  for (std::size_t n = 0; n < t.nodes.size(); ++n) {
    for (int j = 0; j < d; ++j) {
      EXPECT_NEAR(p.displacements[n][j], exact.displacements[n][j], 5e-4 + 1e-6 * dmax)
          << "node " << n + 1 << " component " << j;
    }
  }
  const double rmax = largest(exact.reactions);
  for (const auto& [node, values] : p.reactions) {
    for (int j = 0; j < d; ++j) {
      EXPECT_NEAR(values[j], exact.reactions[static_cast<std::size_t>(node - 1)][j],
                  5e-4 + 1e-6 * rmax)
          << "reaction at node " << node << " component " << j;
    }
  }
  ASSERT_EQ(p.axial.size(), t.members.size());
  double nmax = 0;
  for (const double n : exact.axial) nmax = std::max(nmax, std::fabs(n));
  for (std::size_t e = 0; e < t.members.size(); ++e) {
    EXPECT_NEAR(p.axial[e], exact.axial[e], 5e-5 + 1e-6 * nmax) << "member " << e + 1;
  }
}

struct StableCase {
  const char* name;
  ExactTruss (*build)();
};

// Cases print as their names.
void PrintTo(const StableCase& c, std::ostream* os) { *os << c.name; }

class StableTruss : public DoubleCheck, public ::testing::WithParamInterface<StableCase> {};

TEST_P(StableTruss, GetsNoWarningAndItsPrintedDigitsRight) {
  const ExactTruss t = GetParam().build();
  const RunResult r = analyse(t);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.screen.find("AVISO"), std::string::npos) << r.screen;
  const std::string file = read_file("r.res");
  EXPECT_EQ(file.find("AVISO"), std::string::npos);
  expect_printed_right(t, read_report(file, t.space));
}

INSTANTIATE_TEST_SUITE_P(
    Stable, StableTruss,
    ::testing::Values(
        StableCase{"BarsInSeriesOneTenMillionTimesStiffer", [] { return in_series(1e7); }},
        StableCase{"BarsInSeriesOneHundredMillionTimesStiffer", [] { return in_series(1e8); }},
        StableCase{"SlenderCantileverTruss", [] { return cantilever(20, 1.0); }},
        // Thirty panels on a pin and a roller, member stiffnesses spread
        // over four orders of magnitude.
        StableCase{"LongBridgeOfMixedMembers",
                   [] {
                     ExactTruss t = cantilever(30, 3.0);
                     t.supports = {{1, {1, 1, 0}}, {61, {0, 1, 0}}};
                     t.sections = {
                         {0.01, 2.1e8}, {0.01, 2.1e4}, {0.01, 2.1e6}, {0.01, 2.1e5}, {0.01, 2.1e7}};
                     for (std::size_t e = 0; e < t.members.size(); ++e) {
                       t.section_of[e] = static_cast<int>(e % 5) + 1;
                     }
                     t.loads = {{31, 0, -100, 0}, {62, 20, 0, 0}};
                     return t;
                   }},
        StableCase{"SpaceTripod", [] { return tripod(false, true); }},
        // Eight braced square storeys on four pinned feet.
        StableCase{"SpaceTower",
                   [] {
                     ExactTruss t;
                     t.space = true;
                     const int storeys = 8;
                     const double corner[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
                     for (int s = 0; s <= storeys; ++s) {
                       for (const auto& c : corner) t.nodes.push_back({c[0], c[1], 3.0 * s});
                     }
                     for (int s = 0; s < storeys; ++s) {
                       const int b = 4 * s;
                       for (int k = 0; k < 4; ++k) {
                         const int below = b + k + 1, next = b + (k + 1) % 4 + 1;
                         t.members.push_back({below, below + 4});     // column
                         t.members.push_back({below + 4, next + 4});  // ring above
                         t.members.push_back({below, next + 4});      // face diagonal
                       }
                       t.members.push_back({b + 5, b + 7});  // plan diagonal above
                     }
                     for (int k = 1; k <= 4; ++k) t.supports.push_back({k, {1, 1, 1}});
                     t.sections = {{0.002, 2e8}};
                     t.section_of.assign(t.members.size(), 1);
                     t.loads = {{double(4 * storeys + 1), 10, 5, -20}};
                     return t;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleCheck, WhereSinglePrecisionFallsShortTheConsoleSaysSo) {
  // Single precision leaves the stiff bar of the pair with no digit of its
  // force; the report is made in double precision.
  const RunResult r = analyse(in_series(1e8));
  EXPECT_NE(r.screen.find("Los resultados se calcularon en doble precisión"), std::string::npos)
      << r.screen;
  const PrintedResults p = read_report(read_file("r.res"), false);
  ASSERT_EQ(p.axial.size(), 2u);
  EXPECT_EQ(p.axial[1], 1.0);
}

}  // namespace
}  // namespace truss
