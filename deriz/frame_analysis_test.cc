// Whole frame analyses against hand solutions and an independent
// double-precision solution, and every member in equilibrium with its loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "testing/exact_frame.h"
#include "testing/run_fixture.h"

namespace frame {
namespace {

using namespace truss;

class FrameAnalysis : public RunFixture {
 protected:
  PrintedFrame analyse(const ExactFrame& f) {
    write_file("d.dat", f.data_file("Marco de prueba"));
    RunResult r = run(frame_variant(), "a\nd.dat\na\nr.res\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    screen_ = r.screen;
    PrintedFrame printed = read_frame_report(read_file("r.res"));
    EXPECT_EQ(printed.displacements.size(), f.nodes.size());
    EXPECT_EQ(printed.end_forces.size(), f.members.size());
    expect_members_in_equilibrium(f, printed);
    return printed;
  }

  // Each member, cut free, balances the loads along it: axial force the
  // same at both ends, shears and end moments against the loads across it.
  static void expect_members_in_equilibrium(const ExactFrame& f, const PrintedFrame& p) {
    for (std::size_t e = 0; e < f.members.size() && e < p.end_forces.size(); ++e) {
      const auto& a = f.nodes[static_cast<std::size_t>(f.members[e][0] - 1)];
      const auto& b = f.nodes[static_cast<std::size_t>(f.members[e][1] - 1)];
      const double l = std::hypot(b[0] - a[0], b[1] - a[1]);
      const LoadResultant loads = member_load_resultant(f, static_cast<int>(e));
      const double across = loads.across;
      const double moment = loads.moment;  // about the start node
      const auto& q = p.end_forces[e];
      const double scale =
          1e-4 * (1 + std::fabs(across) + std::fabs(loads.along) + std::fabs(moment) / l +
                  std::fabs(q[0]) + std::fabs(q[1]) + std::fabs(q[4]));
      // Tension at the start less tension at the end is the load along it.
      EXPECT_NEAR(q[0] - q[3], loads.along, scale) << "axial of member " << e + 1;
      EXPECT_NEAR(q[1] + q[4] + across, 0, scale) << "shears of member " << e + 1;
      EXPECT_NEAR(q[2] + q[5] + q[4] * l + moment, 0, scale * l) << "moments of member " << e + 1;
    }
  }

  std::string screen_;
};

ExactFrame::Support fixed(int node) { return {node, {1, 1, 1}, 0}; }
ExactFrame::Support pinned(int node) { return {node, {1, 1, 0}, 0}; }
ExactFrame::Support roller(int node, double inclination = 0) {
  return {node, {0, 1, 0}, inclination};
}

// A straight beam along x cut into `parts` members of one section.
ExactFrame beam(double length, int parts, double inertia, double modulus) {
  ExactFrame f;
  for (int i = 0; i <= parts; ++i) f.nodes.push_back({length * i / parts, 0});
  for (int i = 1; i <= parts; ++i) {
    f.members.push_back({i, i + 1});
    f.section_of.push_back(1);
  }
  f.sections = {{0.01, inertia, modulus}};
  return f;
}

TEST_F(FrameAnalysis, FixedFixedBeamUnderUniformLoad) {
  // L = 6, w = 10 downward, EI = 2e8 * 1e-4: end moments wL^2/12 = 30,
  // end shears wL/2 = 30, mid-span deflection wL^4/(384 EI) = 6.328e-4.
  const double l = 6, w = 10, ei = 2e8 * 1e-4;
  ExactFrame f = beam(l, 2, 1e-4, 2e8);
  f.supports = {fixed(1), fixed(3)};
  f.member_loads = {{1, 1, -w, 0}, {2, 1, -w, 0}};
  PrintedFrame p = analyse(f);
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_NEAR(p.reactions[0].second[1], w * l / 2, 1e-3);
  EXPECT_NEAR(p.reactions[0].second[2], w * l * l / 12, 1e-3);
  EXPECT_NEAR(p.reactions[1].second[2], -w * l * l / 12, 1e-3);
  EXPECT_NEAR(p.displacements[1][1], -w * std::pow(l, 4) / (384 * ei), 1e-8);
  EXPECT_NEAR(p.displacements[1][2], 0, 1e-9);
  // On the member: the supports' moments, counter-clockwise at the start.
  EXPECT_NEAR(p.end_forces[0][2], w * l * l / 12, 1e-3);
  EXPECT_NEAR(p.end_forces[1][5], -w * l * l / 12, 1e-3);
  // Mid-span moment wL^2/24, sagging: counter-clockwise on the end of the
  // left member.
  EXPECT_NEAR(p.end_forces[0][5], w * l * l / 24, 1e-3);
}

TEST_F(FrameAnalysis, OneMemberFixedFixedBeamHasTheFixedEndMoments) {
  const double l = 5, w = 4;
  ExactFrame f = beam(l, 1, 2e-4, 2e8);
  f.supports = {fixed(1), fixed(2)};
  f.member_loads = {{1, 1, -w, 0}};
  PrintedFrame p = analyse(f);
  EXPECT_NEAR(p.end_forces[0][1], w * l / 2, 1e-4);
  EXPECT_NEAR(p.end_forces[0][2], w * l * l / 12, 1e-4);
  EXPECT_NEAR(p.end_forces[0][4], w * l / 2, 1e-4);
  EXPECT_NEAR(p.end_forces[0][5], -w * l * l / 12, 1e-4);
}

// Propped cantilever, fixed at A (x = 0), roller at B (x = L), P down at a:
// by compatibility R_B = P a^2 (3L - a) / (2 L^3), M_A = P a b (L + b) / (2 L^2)
// with b = L - a.
struct ProppedCase {
  double a;  // from A; 0 and L put the load on a support, still on the member
};

void PrintTo(const ProppedCase& c, std::ostream* os) { *os << "load at " << c.a; }

class ProppedCantilever : public FrameAnalysis,
                          public ::testing::WithParamInterface<ProppedCase> {};

TEST_P(ProppedCantilever, ReactionsByCompatibility) {
  const double l = 8, load = 12;
  const ProppedCase c = GetParam();
  const double a = c.a, b = l - c.a;
  ExactFrame f = beam(l, 1, 1e-4, 2e8);
  f.supports = {fixed(1), roller(2)};
  f.member_loads = {{1, 2, -load, a}};
  PrintedFrame p = analyse(f);
  const double rb = load * a * a * (3 * l - a) / (2 * l * l * l);
  const double ma = load * a * b * (l + b) / (2 * l * l);
  ASSERT_EQ(p.reactions.size(), 2u);
  // Five significant digits are printed.
  auto near = [](double x) { return 5e-5 * std::fabs(x) + 1e-5; };
  EXPECT_NEAR(p.reactions[1].second[1], rb, near(rb));
  EXPECT_NEAR(p.reactions[0].second[1], load - rb, near(load - rb));
  EXPECT_NEAR(p.reactions[0].second[2], ma, near(ma));
  EXPECT_NEAR(p.end_forces[0][5], 0, 1e-4);  // the roller takes no moment
}

INSTANTIATE_TEST_SUITE_P(LoadPlaces, ProppedCantilever,
                         ::testing::Values(ProppedCase{4}, ProppedCase{2.5}, ProppedCase{0},
                                           ProppedCase{8}),
                         [](const auto& info) { return "at_" + std::to_string(info.index); });

TEST_F(FrameAnalysis, PortalFrameBySlopeDeflection) {
  // Fixed bases, columns of height h and a beam of span L, all of one EI;
  // H at the top left. Axial shortening, which slope-deflection leaves out,
  // is made small by a large area. Antisymmetric sway: the same joint
  // rotation theta at both top joints and the columns' chord rotation psi,
  // all counter-clockwise; the top moves D = -psi h. With kc = EI/h and
  // kb = EI/L:
  //   joint B:   2kc (2 theta - 3 psi) + 6 kb theta = 0
  //   the sway:  2 (M_AB + M_BA) / h = 2 * 2kc (3 theta - 6 psi) / h = H
  const double h = 4, l = 6, hl = 20, e = 2e8, i = 1e-4;
  const double kc = e * i / h, kb = e * i / l;
  const double a11 = 4 * kc + 6 * kb, a12 = -6 * kc;
  const double a21 = 12 * kc / h, a22 = -24 * kc / h;
  const double det = a11 * a22 - a12 * a21;
  const double theta = -a12 * hl / det;
  const double psi = a11 * hl / det;
  const double m_base = 2 * kc * (theta - 3 * psi);  // on column AB at A, CCW
  const double m_top = 2 * kc * (2 * theta - 3 * psi);

  ExactFrame f;
  f.nodes = {{0, 0}, {0, h}, {l, h}, {l, 0}};
  f.members = {{1, 2}, {2, 3}, {4, 3}};
  f.section_of = {1, 1, 1};
  f.sections = {{1, i, e}};
  f.supports = {fixed(1), fixed(4)};
  f.nodal_loads = {{2, hl, 0, 0}};
  PrintedFrame p = analyse(f);
  const double sway = -psi * h;
  auto near = [](double x) { return 2e-3 * std::fabs(x) + 1e-7; };
  EXPECT_NEAR(p.displacements[1][0], sway, near(sway));
  EXPECT_NEAR(p.displacements[2][0], sway, near(sway));
  EXPECT_NEAR(p.displacements[1][2], theta, near(theta));
  EXPECT_NEAR(p.displacements[2][2], theta, near(theta));
  EXPECT_NEAR(p.end_forces[0][2], m_base, near(m_base));
  EXPECT_NEAR(p.end_forces[2][2], m_base, near(m_base));
  EXPECT_NEAR(p.end_forces[0][5], m_top, near(m_top));
  // Each base takes half the lateral load.
  EXPECT_NEAR(p.reactions[0].second[0], -hl / 2, 1e-2);
  EXPECT_NEAR(p.reactions[1].second[0], -hl / 2, 1e-2);
}

TEST_F(FrameAnalysis, RollerOnAnInclinedPlane) {
  // Pin at A, roller at B on a plane rising at 30 degrees, P down at
  // mid-span: moments about A give the roller's vertical part P/2; its
  // reaction is normal to the plane, so it pushes toward -x by (P/2) tan 30,
  // which the pin returns. Mid-span moment PL/4.
  const double l = 6, load = 10, beta = 30;
  const double t30 = std::tan(beta * std::acos(-1.0) / 180);
  ExactFrame f = beam(l, 2, 1e-4, 2e8);
  f.supports = {pinned(1), roller(3, beta)};
  f.nodal_loads = {{2, 0, -load, 0}};
  PrintedFrame p = analyse(f);
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_NEAR(p.reactions[0].second[0], load / 2 * t30, 1e-3);
  EXPECT_NEAR(p.reactions[0].second[1], load / 2, 1e-3);
  EXPECT_NEAR(p.reactions[1].second[0], -load / 2 * t30, 1e-3);
  EXPECT_NEAR(p.reactions[1].second[1], load / 2, 1e-3);
  EXPECT_NEAR(p.reactions[1].second[2], 0, 1e-6);
  EXPECT_NEAR(p.end_forces[0][5], load * l / 4, 1e-3);
  // B moves along its plane only.
  const double c = std::cos(beta * std::acos(-1.0) / 180);
  const double s = std::sin(beta * std::acos(-1.0) / 180);
  EXPECT_NEAR(-p.displacements[2][0] * s + p.displacements[2][1] * c, 0, 1e-9);
}

// The worked examples beside the program, by hand.
class WorkedExample : public FrameAnalysis {
 protected:
  PrintedFrame run_example(const std::string& name) {
    std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    write_file(name, bytes.str());
    RunResult r = run(frame_variant(), "a\n" + name + "\na\nr.res\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    return read_frame_report(read_file("r.res"));
  }
};

TEST_F(WorkedExample, ContinuousBeamByThreeMoments) {
  // Spans of 6 with 20 per metre on the first and 60 at the middle of the
  // second: 2 M_B (6 + 6) = -20 * 6^3 / 4 - 3 * 60 * 6^2 / 8, M_B = -78.75;
  // then R_A = 60 - 78.75 / 6, R_C = 30 - 78.75 / 6, R_B the rest of 180.
  const PrintedFrame p = run_example("1012.DAT");
  ASSERT_EQ(p.end_forces.size(), 2u);
  ASSERT_EQ(p.reactions.size(), 3u);
  EXPECT_NEAR(p.end_forces[0][5], -78.75, 1e-2);
  EXPECT_NEAR(p.end_forces[1][2], 78.75, 1e-2);
  EXPECT_NEAR(p.reactions[0].second[1], 46.875, 1e-2);
  EXPECT_NEAR(p.reactions[2].second[1], 16.875, 1e-2);
  EXPECT_NEAR(p.reactions[1].second[1], 116.25, 1e-2);
}

TEST_F(WorkedExample, InclinedRollerPushesNormalToItsPlane) {
  // 10 sideways at node 2, 12 per metre and 30 on the beam of 8.
  const PrintedFrame p = run_example("136.DAT");
  ASSERT_EQ(p.reactions.size(), 2u);
  const auto& roller = p.reactions[1].second;
  EXPECT_NEAR(roller[0] / roller[1], -std::tan(30 * std::acos(-1.0) / 180), 1e-4);
  EXPECT_NEAR(p.reactions[0].second[0] + roller[0] + 10, 0, 1e-2);
  EXPECT_NEAR(p.reactions[0].second[1] + roller[1] - 12 * 8 - 30, 0, 1e-2);
  EXPECT_NEAR(roller[2], 0, 1e-6);
}

// Frames against the independent solution: every printed number within a
// part in 1e4 of the largest of its table, plus its last printed digit.
struct Case {
  const char* name;
  ExactFrame (*make)();
};

// Cases print as their names.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

ExactFrame gable_frame() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 5}, {6, 8}, {12, 5}, {12, 0}};
  f.members = {{1, 2}, {2, 3}, {3, 4}, {4, 5}};
  f.section_of = {1, 2, 2, 1};
  f.sections = {{0.02, 3e-4, 2.1e8}, {0.015, 2e-4, 2.1e8}};
  f.supports = {fixed(1), pinned(5)};
  f.nodal_loads = {{2, 15, 0, 0}, {3, 0, -20, 5}};
  f.member_loads = {{2, 1, -8, 0}, {3, 1, -8, 0}, {3, 2, -25, 2.5}};
  return f;
}

ExactFrame inclined_roller_frame() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {7, 4}, {7, 1}};
  f.members = {{1, 2}, {3, 2}, {3, 4}};  // the beam runs right to left
  f.section_of = {1, 1, 1};
  f.sections = {{0.01, 1.2e-4, 2e8}};
  f.supports = {fixed(1), {4, {0, 1, 0}, -20}};
  f.nodal_loads = {{3, 10, 0, 0}};
  f.member_loads = {{2, 1, 6, 0}, {2, 2, 15, 0}, {2, 2, 15, 7}, {1, 2, -5, 1.5}};
  return f;
}

ExactFrame continuous_beam() {
  ExactFrame f;
  f.nodes = {{0, 0}, {5, 0}, {11, 0}, {15, 0}};
  f.members = {{1, 2}, {2, 3}, {3, 4}};
  f.section_of = {1, 2, 1};
  f.sections = {{0.01, 8e-5, 2e8}, {0.01, 1.6e-4, 2e8}};
  f.supports = {pinned(1), roller(2), roller(3), fixed(4)};
  f.member_loads = {{1, 1, -12, 0}, {2, 1, -12, 0}, {2, 2, -40, 2}, {3, 2, -30, 4}};
  f.nodal_loads = {{2, 0, 0, 10}};
  return f;
}

ExactFrame two_bay_frame() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 3.5}, {5, 3.5}, {5, 0}, {9, 3.5}, {9, 0}};
  f.members = {{1, 2}, {2, 3}, {4, 3}, {3, 5}, {6, 5}};
  f.section_of = {1, 2, 1, 2, 1};
  f.sections = {{0.008, 6e-5, 2e8}, {0.012, 2.2e-4, 2e8}};
  f.supports = {fixed(1), pinned(4), fixed(6)};
  f.nodal_loads = {{2, 12, 0, 0}, {5, 0, 0, -6}};
  f.member_loads = {{2, 1, -15, 0}, {4, 1, -10, 0}, {4, 2, -20, 1}};
  return f;
}

// Every further kind: a beam held along its axis at both ends under
// partial, triangular, axial loads and a moment.
ExactFrame beam_of_further_kinds() {
  ExactFrame f;
  f.nodes = {{0, 0}, {6, 0}, {10, 0}};
  f.members = {{1, 2}, {2, 3}};
  f.section_of = {1, 1};
  f.sections = {{0.01, 1.2e-4, 2e8}};
  f.supports = {fixed(1), roller(2), pinned(3)};
  f.member_loads = {{1, 3, -10, -20, 1, 4.5}, {1, 3, 0, -8, 0, 6},    {1, 4, 5},     {1, 5, -30, 2},
                    {2, 6, 25, 1.5},          {2, 3, -12, -12, 3, 4}, {2, 6, -10, 4}};
  return f;
}

// A gable frame under its own weight (global y per length), snow per
// horizontal length on the rafters, wind on a column and a rafter.
ExactFrame gable_under_weight_snow_and_wind() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {5, 6.5}, {10, 4}, {10, 0}};
  f.members = {{1, 2}, {2, 3}, {4, 3}, {5, 4}};  // one rafter runs right to left
  f.section_of = {1, 2, 2, 1};
  f.sections = {{0.02, 3e-4, 2e8}, {0.015, 2e-4, 2e8}};
  f.supports = {fixed(1), pinned(5)};
  f.member_loads = {{1, 7, 0, -1.2}, {2, 7, 0, -0.9}, {3, 7, 0, -0.9}, {4, 7, 0, -1.2},
                    {2, 8, -6},      {3, 8, -6},      {1, 7, 3, 0},    {2, 7, 1.5, -2}};
  return f;
}

// A Gerber beam: a cantilever from a fixed end, a hinge, and a span on two
// rollers; loads across the hinge.
ExactFrame gerber_beam() {
  ExactFrame f = beam(14, 1, 1.5e-4, 2e8);
  f.nodes = {{0, 0}, {5, 0}, {8, 0}, {14, 0}};
  f.members = {{1, 2}, {2, 3}, {3, 4}};
  f.section_of = {1, 1, 1};
  f.supports = {fixed(1), roller(3), roller(4)};
  f.member_loads = {{1, 1, -6, 0}, {2, 1, -6, 0}, {3, 1, -6, 0}, {3, 2, -20, 2}};
  f.nodal_loads = {{2, 0, -15, 0}};
  f.releases = {{1, 2}};
  return f;
}

// A three-hinged gable frame with a tie between the eaves (a two-force bar,
// released at both ends), wind and snow.
ExactFrame three_hinged_frame_with_a_tie() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {6, 6}, {12, 4}, {12, 0}};
  f.members = {{1, 2}, {2, 3}, {3, 4}, {5, 4}, {2, 4}};
  f.section_of = {1, 1, 1, 1, 2};
  f.sections = {{0.012, 1.6e-4, 2e8}, {0.002, 1e-6, 2e8}};
  f.supports = {pinned(1), pinned(5)};
  f.member_loads = {{2, 8, -5}, {3, 8, -5}, {1, 1, -2, 0}};
  f.nodal_loads = {{2, 4, 0, 0}};
  f.releases = {{2, 2}, {3, 1}, {5, 3}};
  return f;
}

// A portal frame heated: the beam on its lower face, a column uniformly,
// with a hinge at the foot of the other column.
ExactFrame heated_portal() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
  f.members = {{1, 2}, {2, 3}, {4, 3}};
  f.section_of = {1, 2, 1};
  f.sections = {{0.012, 1.6e-4, 2e8}, {0.015, 3.2e-4, 2e8}};
  f.supports = {fixed(1), fixed(4)};
  f.member_loads = {{2, 1, -10, 0}};
  f.releases = {{3, 1}};
  // The beam's local y points up: its lower face is at local -y.
  f.temperatures = {{2, 1.2e-5, 20, 15, 0.4}, {1, 1.2e-5, 10, 0, 0}};
  return f;
}

// A portal whose right foot stands on springs (across, along x, and
// against its rotation) and whose beam rests on a spring at mid-span.
ExactFrame portal_on_springs() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {3, 4}, {6, 4}, {6, 0}};
  f.members = {{1, 2}, {2, 3}, {3, 4}, {5, 4}};
  f.section_of = {1, 2, 2, 1};
  f.sections = {{0.012, 1.6e-4, 2e8}, {0.015, 3.2e-4, 2e8}};
  f.supports = {fixed(1), roller(5)};
  f.springs = {{5, 8000, 0, 3000}, {3, 0, 5000, 0}};
  f.nodal_loads = {{2, 12, 0, 0}};
  f.member_loads = {{2, 1, -10, 0}, {3, 1, -10, 0}};
  return f;
}

// A continuous beam whose middle support settles, its fixed end turning a
// little, and a roller on an inclined plane settling along its axis.
ExactFrame settled_supports() {
  ExactFrame f;
  f.nodes = {{0, 0}, {5, 0}, {11, 0}, {15, 2}};
  f.members = {{1, 2}, {2, 3}, {3, 4}};
  f.section_of = {1, 1, 1};
  f.sections = {{0.01, 1.2e-4, 2e8}};
  f.supports = {fixed(1), roller(2), pinned(3), {4, {0, 1, 0}, 25}};
  f.member_loads = {{1, 1, -10, 0}, {2, 2, -30, 2}, {3, 1, -4, 0}};
  f.settlements = {{2, 0, -0.012, 0}, {1, 0, 0, 0.001}, {4, 0, -0.005, 0}};
  return f;
}

class AgainstExact : public FrameAnalysis, public ::testing::WithParamInterface<Case> {};

TEST_P(AgainstExact, EveryPrintedValue) {
  const ExactFrame f = GetParam().make();
  const FrameSolution exact = solve_frame(f);
  const PrintedFrame p = analyse(f);
  auto largest = [](const auto& rows, std::size_t from, std::size_t to) {
    double m = 0;
    for (const auto& row : rows) {
      for (std::size_t j = from; j < to; ++j) m = std::max(m, std::fabs(row[j]));
    }
    return m;
  };
  ASSERT_EQ(p.displacements.size(), f.nodes.size());
  const double dmax = largest(exact.displacements, 0, 2);
  const double rmax = largest(exact.displacements, 2, 3);
  for (std::size_t n = 0; n < f.nodes.size(); ++n) {
    for (std::size_t j = 0; j < 3; ++j) {
      const double scale = j < 2 ? dmax : rmax;
      EXPECT_NEAR(p.displacements[n][j], exact.displacements[n][j], 2e-4 * scale + 1e-12)
          << "node " << n + 1 << " component " << j;
    }
  }
  // A restrained component shows its prescribed displacement (0, or its
  // settlement, as read), not what the support stiffness let through.
  for (const ExactFrame::Support& s : f.supports) {
    for (std::size_t j = 0; j < 3; ++j) {
      if (s.codes[j] == 0 || (j < 2 && s.inclination != 0)) continue;
      double prescribed = 0.0;
      for (const auto& d : f.settlements) {
        if (static_cast<int>(d[0]) == s.node) prescribed += d[j + 1];
      }
      EXPECT_EQ(p.displacements[static_cast<std::size_t>(s.node - 1)][j], prescribed)
          << "node " << s.node << " component " << j;
    }
  }
  std::vector<std::array<double, 3>> supported;
  for (std::size_t n = 0; n < f.nodes.size(); ++n) {
    if (exact.supported[n]) supported.push_back(exact.reactions[n]);
  }
  ASSERT_EQ(p.reactions.size(), supported.size());
  const double fmax = largest(supported, 0, 3);
  for (const auto& [node, values] : p.reactions) {
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_NEAR(values[j], exact.reactions[static_cast<std::size_t>(node - 1)][j], 2e-4 * fmax)
          << "reaction at node " << node << " component " << j;
    }
  }
  ASSERT_EQ(p.end_forces.size(), f.members.size());
  const double emax = largest(exact.end_forces, 0, 6);
  // The largest moment along each member: none larger anywhere along it
  // (a fine division and both sides of every load's place), and the
  // exact moment where the table puts it.
  const auto moments = read_largest_moments(read_file("r.res"));
  ASSERT_EQ(moments.size(), f.members.size());
  for (std::size_t e = 0; e < f.members.size(); ++e) {
    const auto& a = f.nodes[static_cast<std::size_t>(f.members[e][0] - 1)];
    const auto& b = f.nodes[static_cast<std::size_t>(f.members[e][1] - 1)];
    const double l = std::hypot(b[0] - a[0], b[1] - a[1]);
    std::vector<double> places;
    for (int k = 0; k <= 2000; ++k) places.push_back(l * k / 2000);
    for (const auto& load : f.member_loads) {
      if (static_cast<std::size_t>(load[0]) != e + 1) continue;
      for (double d : {load[3], load[4], load[5]}) {
        places.push_back(d);
        places.push_back(std::nextafter(d, 2 * l));
      }
    }
    double exact_largest = 0;
    const int member = static_cast<int>(e);
    for (double x : places) {
      if (x >= 0 && x <= l) {
        exact_largest = std::max(exact_largest, std::fabs(moment_along(f, exact, member, x)));
      }
    }
    EXPECT_NEAR(std::fabs(moments[e][0]), exact_largest, 2e-4 * emax) << "member " << e + 1;
    // The distance as printed, to five digits.
    ASSERT_GE(moments[e][1], 0) << "member " << e + 1;
    ASSERT_LE(moments[e][1], l * (1 + 1e-4)) << "member " << e + 1;
    const double x = std::min(moments[e][1], l);
    // At a jump the table's value is the one just past it.
    const double there = moment_along(f, exact, member, x);
    const double past = moment_along(f, exact, member, std::nextafter(x, 2 * l));
    EXPECT_NEAR(moments[e][0],
                std::fabs(there - moments[e][0]) < std::fabs(past - moments[e][0]) ? there : past,
                2e-4 * emax)
        << "member " << e + 1;
  }
  for (std::size_t e = 0; e < f.members.size(); ++e) {
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_NEAR(p.end_forces[e][j], exact.end_forces[e][j], 2e-4 * emax)
          << "member " << e + 1 << " force " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, AgainstExact,
    ::testing::Values(Case{"gable", gable_frame}, Case{"inclined_roller", inclined_roller_frame},
                      Case{"continuous_beam", continuous_beam}, Case{"two_bays", two_bay_frame},
                      Case{"further_kinds", beam_of_further_kinds},
                      Case{"weight_snow_wind", gable_under_weight_snow_and_wind},
                      Case{"gerber_beam", gerber_beam},
                      Case{"three_hinged_with_tie", three_hinged_frame_with_a_tie},
                      Case{"heated_portal", heated_portal}, Case{"on_springs", portal_on_springs},
                      Case{"settled_supports", settled_supports}),
    [](const auto& info) { return std::string(info.param.name); });

// A released end carries no moment: 0 exactly, at every hinge of a frame.
TEST_F(FrameAnalysis, AHingeCarriesNoMoment) {
  for (const ExactFrame& f : {gerber_beam(), three_hinged_frame_with_a_tie()}) {
    const PrintedFrame p = analyse(f);
    for (const auto& [member, end] : f.releases) {
      const auto& q = p.end_forces[static_cast<std::size_t>(member - 1)];
      if (end & 1) {
        EXPECT_EQ(q[2], 0.0) << "member " << member;
      }
      if (end & 2) {
        EXPECT_EQ(q[5], 0.0) << "member " << member;
      }
    }
  }
}

// Three hinges: a symmetric gable under q per horizontal length over the
// span L with the crown h above the supports has the thrust q L^2 / (8 h)
// and vertical reactions q L / 2; the joint at the crown has no rotation
// of its own and says so.
TEST_F(FrameAnalysis, ThreeHingedGableHasItsThrust) {
  const double q = 10, l = 6, h = 5;
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {l / 2, h}, {l, 4}, {l, 0}};
  f.members = {{1, 2}, {2, 3}, {3, 4}, {5, 4}};
  f.section_of = {1, 1, 1, 1};
  f.sections = {{0.01, 1e-4, 2e8}};
  f.supports = {pinned(1), pinned(5)};
  f.member_loads = {{2, 8, -q}, {3, 8, -q}};
  f.releases = {{2, 2}, {3, 1}};
  const PrintedFrame p = analyse(f);
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_NEAR(p.reactions[0].second[0], q * l * l / (8 * h), 1e-3);
  EXPECT_NEAR(p.reactions[1].second[0], -q * l * l / (8 * h), 1e-3);
  EXPECT_NEAR(p.reactions[0].second[1], q * l / 2, 1e-3);
  EXPECT_NEAR(p.reactions[1].second[1], q * l / 2, 1e-3);
  EXPECT_EQ(p.end_forces[1][5], 0.0);
  EXPECT_EQ(p.end_forces[2][2], 0.0);
  EXPECT_EQ(p.displacements[2][2], 0.0);
  const std::string report = read_file("r.res");
  EXPECT_NE(report.find("El nodo    3 no tiene giro propio"), std::string::npos) << report;
  EXPECT_NE(report.find("           2          2\r\n"), std::string::npos) << report;
}

// Hinges that let the structure move: a hinge in the span of a beam on a
// pin and a roller, and a moment on a joint where every member is hinged.
TEST_F(FrameAnalysis, HingesThatMakeAMechanismAreTold) {
  ExactFrame f = beam(6, 2, 1e-4, 2e8);
  f.supports = {pinned(1), roller(3)};
  f.member_loads = {{1, 1, -5, 0}};
  f.releases = {{1, 2}};
  write_file("d.dat", f.data_file("Tres articulaciones en linea"));
  RunResult r = run(frame_variant(), "a\nd.dat\na\nr.res\n");
  EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
  EXPECT_NE(r.screen.find("Nodo    2, dirección y"), std::string::npos) << r.screen;

  ExactFrame g = beam(6, 2, 1e-4, 2e8);
  g.supports = {fixed(1), fixed(3)};
  g.nodal_loads = {{2, 0, -5, 3}};
  g.releases = {{1, 2}, {2, 1}};
  write_file("d.dat", g.data_file("Momento en una articulacion"));
  r = run(frame_variant(), "a\nd.dat\na\nr.res\n");
  EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
  EXPECT_NE(r.screen.find("Nodo    2, giro"), std::string::npos) << r.screen;
  // Without the moment the same joint is no mechanism.
  g.nodal_loads = {{2, 0, -5, 0}};
  const PrintedFrame p = analyse(g);
  EXPECT_NEAR(p.reactions[0].second[1], 2.5, 1e-4);
  EXPECT_NEAR(p.reactions[0].second[2], 7.5, 1e-4);
}

// Held at both ends, a member heated by a uniform change takes the axial
// force -E A alpha dT and one heated on a face the moment E I alpha d / h
// all along, without any reaction across it.
TEST_F(FrameAnalysis, ATemperatureHeldAtBothEndsGivesTheForcesOfRestraint) {
  const double area = 0.01, inertia = 1e-4, modulus = 2e8, alpha = 1.2e-5;
  ExactFrame f = beam(5, 1, inertia, modulus);
  f.sections = {{area, inertia, modulus}};
  f.supports = {fixed(1), fixed(2)};
  f.temperatures = {{1, alpha, 30, 20, 0.5}};
  const PrintedFrame p = analyse(f);
  const double axial = -modulus * area * alpha * 30;
  const double moment = modulus * inertia * alpha * 20 / 0.5;
  EXPECT_NEAR(p.end_forces[0][0], axial, 1e-3 * std::fabs(axial));
  EXPECT_NEAR(p.end_forces[0][3], axial, 1e-3 * std::fabs(axial));
  EXPECT_NEAR(p.end_forces[0][1], 0, 1e-6);
  EXPECT_NEAR(p.end_forces[0][2], moment, 1e-4 * moment);
  EXPECT_NEAR(p.end_forces[0][5], -moment, 1e-4 * moment);
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_NEAR(p.reactions[0].second[1], 0, 1e-6);
  EXPECT_NEAR(p.reactions[0].second[2], moment, 1e-4 * moment);
  const std::string report = read_file("r.res");
  EXPECT_NE(report.find("Temperaturas (diferencia: cara en y negativa"), std::string::npos);
  EXPECT_NE(report.find("     Elemento     Coeficiente           Cambio       Diferencia"
                        "          Peralte\r\n\r\n"
                        "           1       .12000E-04       .30000E+02       .20000E+02"
                        "       .50000E+00\r\n"),
            std::string::npos)
      << report;
}

// A cantilever on a spring at its tip: the tip goes down P / (k + 3EI/L^3)
// and the spring pushes back with k times that; a spring's node is listed
// with the reactions and its component is no support (it moves).
TEST_F(FrameAnalysis, ASpringTakesItsShareOfTheLoad) {
  const double l = 4, p = 20, k = 1500, ei = 2e8 * 1e-4;
  ExactFrame f = beam(l, 1, 1e-4, 2e8);
  f.supports = {fixed(1)};
  f.springs = {{2, 0, k, 0}};
  f.nodal_loads = {{2, 0, -p, 0}};
  const PrintedFrame printed = analyse(f);
  const double tip = p / (k + 3 * ei / (l * l * l));
  EXPECT_NEAR(printed.displacements[1][1], -tip, 1e-4 * tip);
  ASSERT_EQ(printed.reactions.size(), 2u);
  EXPECT_EQ(printed.reactions[1].first, 2);
  EXPECT_NEAR(printed.reactions[1].second[1], k * tip, 1e-4 * p);
  EXPECT_NEAR(printed.reactions[0].second[1] + printed.reactions[1].second[1], p, 1e-4 * p);
  const std::string report = read_file("r.res");
  EXPECT_NE(report.find("     Nodo             En x             En y          De giro\r\n\r\n"
                        "        2       .00000E+00       .15000E+04       .00000E+00\r\n"),
            std::string::npos)
      << report;
}

// A beam fixed at both ends whose end settles by d: end moments 6EId/L^2
// and shears 12EId/L^3, the settled support's reaction its true force, and
// the report shows the settlement as its displacement.
TEST_F(FrameAnalysis, ASettlementGivesTheMomentsOfTheMovedEnd) {
  const double l = 6, d = -0.01, ei = 2e8 * 1e-4;
  ExactFrame f = beam(l, 1, 1e-4, 2e8);
  f.supports = {fixed(1), fixed(2)};
  f.settlements = {{2, 0, d, 0}};
  const PrintedFrame p = analyse(f);
  const double shear = 12 * ei * d / (l * l * l), moment = 6 * ei * d / (l * l);
  EXPECT_EQ(p.displacements[1][1], d);
  EXPECT_EQ(p.displacements[1][0], 0.0);
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_NEAR(p.reactions[1].second[1], shear, 1e-4 * std::fabs(shear));
  EXPECT_NEAR(p.reactions[0].second[1], -shear, 1e-4 * std::fabs(shear));
  EXPECT_NEAR(p.reactions[0].second[2], -moment, 1e-4 * std::fabs(moment));
  EXPECT_NEAR(p.end_forces[0][2], -moment, 1e-4 * std::fabs(moment));
  EXPECT_NEAR(p.end_forces[0][5], -moment, 1e-4 * std::fabs(moment));
  const std::string report = read_file("r.res");
  EXPECT_NE(report.find("     Asentamientos de los apoyos (en los ejes del nodo)\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("       2        .00000E+00      -.10000E-01       .00000E+00"),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace frame
