// Whole analyses against hand solutions and an independent double-precision
// solution: every printed number within its printed precision, allowing for
// single-precision arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/exact_truss.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

class AnalysisAccuracy : public RunFixture {
 protected:
  PrintedResults analyse(const ExactTruss& t) {
    write_file("d.dat", t.data_file("Prueba"));
    RunResult r = run(t.space ? space_variant() : plane_variant(), "a\nd.dat\na\nr.res\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    last_screen_ = r.screen;
    return read_report(read_file("r.res"), t.space);
  }

  // Compares every printed value with the exact one: half a unit of the
  // last printed digit, plus what single precision may lose against the
  // largest value of the same table.
  void expect_matches(const ExactTruss& t) {
    ExactSolution exact = solve_exactly(t);
    PrintedResults printed = analyse(t);
    const int d = t.space ? 3 : 2;
    auto largest = [](const auto& rows, int d2) {
      double m = 0;
      for (const auto& row : rows) {
        for (int j = 0; j < d2; ++j) m = std::max(m, std::fabs(row[j]));
      }
      return m;
    };
    ASSERT_EQ(printed.displacements.size(), t.nodes.size());
    double dmax = largest(exact.displacements, d);
    for (std::size_t n = 0; n < t.nodes.size(); ++n) {
      for (int j = 0; j < d; ++j) {
        EXPECT_NEAR(printed.displacements[n][j], exact.displacements[n][j], 5e-4 + 1e-4 * dmax)
            << "node " << n + 1 << " component " << j;
      }
    }
    std::vector<std::array<double, 3>> reaction_rows;
    for (std::size_t n = 0; n < t.nodes.size(); ++n) {
      if (exact.supported[n]) reaction_rows.push_back(exact.reactions[n]);
    }
    double rmax = largest(reaction_rows, d);
    ASSERT_EQ(printed.reactions.size(), reaction_rows.size());
    for (const auto& [node, values] : printed.reactions) {
      ASSERT_TRUE(exact.supported[static_cast<std::size_t>(node - 1)]) << node;
      for (int j = 0; j < d; ++j) {
        EXPECT_NEAR(values[j], exact.reactions[static_cast<std::size_t>(node - 1)][j],
                    5e-4 + 1e-4 * rmax)
            << "reaction at node " << node << " component " << j;
      }
    }
    ASSERT_EQ(printed.axial.size(), t.members.size());
    double nmax = 0;
    for (double n : exact.axial) nmax = std::max(nmax, std::fabs(n));
    for (std::size_t e = 0; e < t.members.size(); ++e) {
      EXPECT_NEAR(printed.axial[e], exact.axial[e], 5e-5 + 1e-4 * nmax) << "member " << e + 1;
    }
  }

  std::string last_screen_;
};

// Two triangles on a pin and a roller, 60 kN at the middle of the chord:
// by the method of joints the chords carry 40, the diagonals -50 and the
// vertical 60, and each support takes 30 upward.
ExactTruss two_triangles() {
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {4, 3, 0}};
  t.members = {{1, 2}, {2, 3}, {1, 4}, {2, 4}, {3, 4}};
  t.supports = {{1, {1, 1, 0}}, {3, {0, 1, 0}}};
  t.sections = {{0.0025, 2.0e8}};
  t.section_of = {1, 1, 1, 1, 1};
  t.loads = {{2, 0, -60, 0}};
  return t;
}

TEST_F(AnalysisAccuracy, TwoTrianglesByTheMethodOfJoints) {
  PrintedResults p = analyse(two_triangles());
  const double axial[] = {40, 40, -50, 60, -50};
  ASSERT_EQ(p.axial.size(), 5u);
  for (int e = 0; e < 5; ++e) EXPECT_NEAR(p.axial[e], axial[e], 1e-3) << e + 1;
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_NEAR(p.reactions[0].second[0], 0, 1e-3);
  EXPECT_NEAR(p.reactions[0].second[1], 30, 1e-3);
  EXPECT_NEAR(p.reactions[1].second[1], 30, 1e-3);
  // Node 2 sinks by the stretch of the vertical plus what the chords and
  // diagonals give: the unit-load method, sum of N·n·L/(EA).
  const double ea = 0.0025 * 2.0e8;
  const double sinking = (2 * 40 * (2.0 / 3) * 4 + 2 * 50 * (5.0 / 6) * 5 + 60 * 1 * 3) / ea;
  EXPECT_NEAR(p.displacements[1][1], -sinking, 1e-3);
  expect_matches(two_triangles());
}

TEST_F(AnalysisAccuracy, InclinedRollersAndNodalAxes) {
  // A roller at 90 degrees holds global x only, so it goes where that still
  // stops the truss turning about the pin: at the top node.
  const std::pair<int, double> rollers[] = {{3, 30.0}, {3, -45.0}, {4, 90.0}};
  for (const auto& [node, inclination] : rollers) {
    ExactTruss t = two_triangles();
    t.supports = {{1, {1, 1, 0}}, {node, {0, 1, 0}, inclination}};
    t.loads = {{4, 12, -30, 0}, {2, 0, -60, 0}};
    expect_matches(t);
  }
  // A pin whose axes are turned: both components held, so nothing changes.
  ExactTruss t = two_triangles();
  t.supports = {{1, {1, 1, 0}, 60}, {3, {0, 1, 0}}};
  expect_matches(t);
}

TEST_F(AnalysisAccuracy, EveryPlaneActionOnAnIndeterminateTruss) {
  for (int load_type = 1; load_type <= 4; ++load_type) {
    SCOPED_TRACE("load type " + std::to_string(load_type));
    expect_matches(warren_truss(load_type));
  }
}

TEST_F(AnalysisAccuracy, TemperatureBetweenTwoFixedSupports) {
  // A bar held at both ends: N = -E·A·α·ΔT, and no displacement.
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {5, 0, 0}};
  t.members = {{1, 2}};
  t.supports = {{1, {1, 1, 0}}, {2, {1, 1, 0}}};
  t.sections = {{0.002, 2.0e8}};
  t.section_of = {1};
  t.load_type = 3;
  t.loads = {{1, 1.2e-5, 40, 0}};
  PrintedResults p = analyse(t);
  ASSERT_EQ(p.axial.size(), 1u);
  EXPECT_NEAR(p.axial[0], -2.0e8 * 0.002 * 1.2e-5 * 40, 1e-3);
  ASSERT_EQ(p.reactions.size(), 2u);
  // The supports push the ends inward: +x at the start, -x at the end.
  EXPECT_NEAR(p.reactions[0].second[0], 192, 1e-3);
  EXPECT_NEAR(p.reactions[1].second[0], -192, 1e-3);
}

TEST_F(AnalysisAccuracy, ASettlementReportsTheForceTheSupportExerts) {
  // A propped bar pulled down at its free end by a forced displacement:
  // node 3 is held and moved 0.02 down; the two bars of the vee share it.
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {6, 0, 0}, {3, -4, 0}};
  t.members = {{1, 3}, {2, 3}};
  t.supports = {{1, {1, 1, 0}}, {2, {1, 1, 0}}, {3, {0, 1, 0}}};
  t.sections = {{0.001, 2.0e8}};
  t.section_of = {1, 1};
  t.load_type = 2;
  t.loads = {{3, 0, -0.02, 0}};
  // Each bar (length 5, direction (±3,-4)/5) stretches by 0.02·4/5 = 0.016:
  // N = EA/L·0.016 = 640, and the support pulls node 3 down with 2·640·4/5.
  PrintedResults p = analyse(t);
  ASSERT_EQ(p.axial.size(), 2u);
  EXPECT_NEAR(p.axial[0], 640, 1e-2);
  EXPECT_NEAR(p.axial[1], 640, 1e-2);
  ASSERT_EQ(p.reactions.size(), 3u);
  EXPECT_NEAR(p.reactions[2].second[0], 0, 1e-2);
  EXPECT_NEAR(p.reactions[2].second[1], -1024, 1e-2);
  EXPECT_NEAR(p.reactions[0].second[1], 512, 1e-2);
  expect_matches(t);
}

ExactTruss tower() {
  ExactTruss t;
  t.space = true;
  t.nodes = {{2, 2, 0},      {-2, 2, 0},      {-2, -2, 0},    {2, -2, 0}, {1.5, 1.5, 4},
             {-1.5, 1.5, 4}, {-1.5, -1.5, 4}, {1.5, -1.5, 4}, {0, 0, 7}};
  t.members = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {1, 6}, {2, 7}, {3, 8}, {4, 5}, {5, 6},
               {6, 7}, {7, 8}, {8, 5}, {5, 7}, {6, 8}, {5, 9}, {6, 9}, {7, 9}, {8, 9}};
  for (int n = 1; n <= 4; ++n) t.supports.push_back({n, {1, 1, 1}});
  t.sections = {{0.003, 2.0e8}, {0.0015, 2.0e8}};
  for (std::size_t e = 0; e < t.members.size(); ++e)
    t.section_of.push_back(e >= 8 && e < 14 ? 2 : 1);
  t.loads = {{9, 10, 5, -40}, {6, 8, 0, 0}};
  return t;
}

TEST_F(AnalysisAccuracy, SpaceTrusses) {
  // A tripod: three bars from the ground to the apex at (0, 0, 4).
  ExactTruss tripod;
  tripod.space = true;
  const double s = 1.5 * std::sqrt(3.0);
  tripod.nodes = {{3, 0, 0}, {-1.5, s, 0}, {-1.5, -s, 0}, {0, 0, 4}};
  tripod.members = {{1, 4}, {2, 4}, {3, 4}};
  for (int n = 1; n <= 3; ++n) tripod.supports.push_back({n, {1, 1, 1}});
  tripod.sections = {{0.002, 2.0e8}};
  tripod.section_of = {1, 1, 1};
  tripod.loads = {{4, 0, 0, -60}};
  PrintedResults p = analyse(tripod);
  ASSERT_EQ(p.axial.size(), 3u);
  // A vertical load on a symmetric tripod: each bar takes P·L/(3·h).
  EXPECT_NEAR(p.axial[0], -60 * 5.0 / 12, 1e-3);
  expect_matches(tripod);
  expect_matches(tower());
}

}  // namespace
}  // namespace truss
