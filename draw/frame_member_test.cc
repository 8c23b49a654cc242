// Internal forces and bent shapes along frame members, against beams solved
// by hand.
#include "outputs/frame_member.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace draw {
namespace {

using namespace truss;

constexpr double kEI = 2.0e4;

FrameMember beam(double length, std::array<double, 6> forces, std::vector<LoadAlong> loads,
                 std::array<double, 6> motion = {}) {
  FrameMember member;
  member.length = length;
  member.flexural_rigidity = kEI;
  member.forces = forces;
  member.loads = std::move(loads);
  member.motion = motion;
  return member;
}

TEST(FrameMember, FixedFixedBeamUnderUniformLoad) {
  // q downward on a span L held at both ends: end forces on the member qL/2
  // up and qL²/12 counter-clockwise at the start, clockwise at the end.
  const double q = 12.0;
  const double l = 6.0;
  const auto member =
      beam(l, {0, q * l / 2, q * l * l / 12, 0, q * l / 2, -q * l * l / 12}, {{1, -q, 0.0}});
  EXPECT_NEAR(bending_moment(member, 0.0), -q * l * l / 12, 1e-9);
  EXPECT_NEAR(bending_moment(member, l / 2), q * l * l / 24, 1e-9);
  EXPECT_NEAR(bending_moment(member, l), -q * l * l / 12, 1e-9);
  EXPECT_NEAR(shear_force(member, 0.0), q * l / 2, 1e-9);
  EXPECT_NEAR(shear_force(member, l), -q * l / 2, 1e-9);
  const auto places = moment_extremes(member);
  ASSERT_EQ(places.size(), 3u);
  EXPECT_NEAR(places[1], l / 2, 1e-9);
  // Held ends: the bent shape is the particular solution alone.
  EXPECT_NEAR(bent_displacement(member, l / 2)[1], -q * std::pow(l, 4) / (384 * kEI), 1e-12);
}

TEST(FrameMember, PointLoadGivesTheMomentUnderItAndAShearJump) {
  // Simply supported, P down at a: reactions Pb/L and Pa/L, moment Pab/L
  // under the load.
  const double p = 10.0;
  const double l = 5.0;
  const double a = 2.0;
  const double b = l - a;
  const auto member = beam(l, {0, p * b / l, 0, 0, p * a / l, 0}, {{2, -p, a}});
  const auto places = moment_extremes(member);
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[1], a);
  EXPECT_NEAR(bending_moment(member, a), p * a * b / l, 1e-9);
  EXPECT_NEAR(bending_moment(member, l), 0.0, 1e-9);
  EXPECT_NEAR(shear_force(member, std::nextafter(a, 0.0)), p * b / l, 1e-9);
  EXPECT_NEAR(shear_force(member, a), -p * a / l, 1e-9);
  EXPECT_EQ(shear_breaks(member), (std::vector<double>{0.0, a, l}));
}

TEST(FrameMember, BentShapeIsTheElasticLineThroughTheEnds) {
  // Simply supported beams, their ends' rotations left out of the member:
  // the deflection between comes of the moment alone.
  const double l = 4.0;
  const double w = 3.0;
  const auto uniform = beam(l, {0, -w * l / 2, 0, 0, -w * l / 2, 0}, {{1, w, 0.0}});
  EXPECT_NEAR(bent_displacement(uniform, l / 2)[1], 5 * w * std::pow(l, 4) / (384 * kEI), 1e-12);
  EXPECT_NEAR(
      bent_displacement(uniform, l / 4)[1],
      w * (l / 4) * (l * l * l - 2 * l * (l / 4) * (l / 4) + std::pow(l / 4, 3)) / (24 * kEI),
      1e-12);

  const double p = 7.0;
  const double a = 1.0;
  const double b = l - a;
  const auto point = beam(l, {0, -p * b / l, 0, 0, -p * a / l, 0}, {{2, p, a}});
  auto exact = [&](double x) {
    if (x <= a) return p * b * x * (l * l - b * b - x * x) / (6 * l * kEI);
    const double r = l - x;
    return p * a * r * (l * l - a * a - r * r) / (6 * l * kEI);
  };
  for (double x : {0.5, a, 2.0, 3.5}) {
    EXPECT_NEAR(bent_displacement(point, x)[1], exact(x), 1e-12) << "at " << x;
  }
  // The chord carries the end displacements.
  const auto moved =
      beam(l, {0, -w * l / 2, 0, 0, -w * l / 2, 0}, {{1, w, 0.0}}, {0, 0.5, 0.1, 0, 1.5, -0.1});
  EXPECT_NEAR(bent_displacement(moved, l / 2)[1], 1.0 + 5 * w * std::pow(l, 4) / (384 * kEI),
              1e-12);
  // Axial motion is linear between the ends.
  const auto stretched = beam(l, {}, {}, {1.0, 0, 0, 3.0, 0, 0});
  EXPECT_NEAR(bent_displacement(stretched, l / 4)[0], 1.5, 1e-12);
}

// Simply supported beams under the further kinds, against the elastic line
// by Macaulay's brackets: E I v'''' = q, v and M zero at both ends. The
// reaction at the start is the slope A of the moment there.
TEST(FrameMember, BentShapeUnderAPartialLinearLoadAndAConcentratedMoment) {
  const double l = 6.0;
  auto bracket = [](double x, double at, int power) {
    return x > at ? std::pow(x - at, power) : 0.0;
  };
  struct Case {
    const char* what;
    LoadAlong load;
  };
  const Case cases[] = {
      {"lineal de 2 a 5 en [1, 4.5]", {3, 2.0, 1.0, 5.0, 4.5}},
      {"triangular de -4 a 0 en [0, 3]", {3, -4.0, 0.0, 0.0, 3.0}},
      {"uniforme de -3 en [2, 6]", {3, -3.0, 2.0, -3.0, 6.0}},
  };
  for (const Case& c : cases) {
    const LoadAlong& q = c.load;
    const double k = (q.end_value - q.value) / (q.end_distance - q.distance);
    auto q2 = [&](double x) {  // the load integrated twice
      return q.value * bracket(x, q.distance, 2) / 2 + k * bracket(x, q.distance, 3) / 6 -
             q.end_value * bracket(x, q.end_distance, 2) / 2 -
             k * bracket(x, q.end_distance, 3) / 6;
    };
    auto q4 = [&](double x) {  // and four times
      return q.value * bracket(x, q.distance, 4) / 24 + k * bracket(x, q.distance, 5) / 120 -
             q.end_value * bracket(x, q.end_distance, 4) / 24 -
             k * bracket(x, q.end_distance, 5) / 120;
    };
    const double slope = -q2(l) / l;
    const double c1 = -(q4(l) + slope * l * l * l / 6) / l;
    const double total = (q.value + q.end_value) / 2 * (q.end_distance - q.distance);
    const auto member = beam(l, {0, slope, 0, 0, -total - slope, 0}, {q});
    for (double x : {0.5, 1.0, 2.5, 3.0, 4.5, 5.2}) {
      const double v = (q4(x) + slope * x * x * x / 6 + c1 * x) / kEI;
      EXPECT_NEAR(bent_displacement(member, x)[1], v, 1e-12 + 1e-10 * std::fabs(v))
          << c.what << " at " << x;
    }
    EXPECT_NEAR(bending_moment(member, l), 0.0, 1e-9) << c.what;
  }
  // M counter-clockwise at a: the moment falls by M there.
  const double m = 12.0, a = 2.0;
  const auto member = beam(l, {0, m / l, 0, 0, -m / l, 0}, {{6, m, a}});
  const double c1 = -(m / l * l * l * l / 6 - m * (l - a) * (l - a) / 2) / l;
  for (double x : {1.0, a, 3.0, 5.0}) {
    const double v = (m / l * x * x * x / 6 - m * bracket(x, a, 2) / 2 + c1 * x) / kEI;
    EXPECT_NEAR(bent_displacement(member, x)[1], v, 1e-12) << "momento, at " << x;
  }
}

// A propped cantilever: held at the start, hinged at the end, where the
// joint's own rotation (held here) is not the member's. And a bar held at
// its start under an axial load along it stretches as p (L x - x^2 / 2) / EA.
TEST(FrameMember, AReleasedEndTurnsOnItsOwnAndAxialLoadsStretch) {
  const double l = 5.0, q = 4.0;
  const auto propped =
      beam(l, {0, -5 * q * l / 8, -q * l * l / 8, 0, -3 * q * l / 8, 0}, {{1, q, 0.0}});
  for (double x : {1.0, 2.5, 4.0}) {
    EXPECT_NEAR(bent_displacement(propped, x)[1],
                q * x * x * (3 * l * l - 5 * l * x + 2 * x * x) / (48 * kEI), 1e-12)
        << "at " << x;
  }
  const double ea = 3.0e5, p = 6.0;
  FrameMember bar =
      beam(l, {p * l, 0, 0, 0, 0, 0}, {{4, p}}, {0, 0, 0, p * l * l / (2 * ea), 0, 0});
  bar.axial_rigidity = ea;
  for (double x : {1.0, 2.5, 4.0}) {
    EXPECT_NEAR(bent_displacement(bar, x)[0], p * (l * x - x * x / 2) / ea, 1e-15) << "at " << x;
  }
}

// A temperature difference bends a simply supported member free of
// moment by alpha difference / depth, toward the warmer face; held at both
// ends its moment of restraint (as a run gives it) takes all of it back: it
// stays straight.
TEST(FrameMember, ATemperatureDifferenceBendsTheFreeMemberOnly) {
  truss::SolvedStructure s;
  s.nodes = {{{0, 0, 0}, {}, 0.0}, {{4, 0, 0}, {}, 0.0}};
  s.sections = {{0.01, 2e8, 1e-4}};
  s.members = {{1, 2, 1}};
  s.member_forces = {{0, 0, 0, 0, 0, 0}};
  s.member_loads = {{1, 9, 1e-5, 0.0, {1e-5, 10.0, 20.0, 0.5}}};
  const double curvature = 1e-5 * 20.0 / 0.5;
  const auto free = frame_member(s, 0, {{0, 0, 0}, {0, 0, 0}}, true);
  EXPECT_NEAR(free.thermal_curvature, curvature, 1e-18);
  EXPECT_NEAR(bent_displacement(free, 1.0)[1], curvature * 1.0 * (1.0 - 4.0) / 2, 1e-15);
  const double restraint = 2e8 * 1e-4 * curvature;
  s.member_forces = {{0, 0, restraint, 0, 0, -restraint}};
  const auto held = frame_member(s, 0, {{0, 0, 0}, {0, 0, 0}}, true);
  EXPECT_NEAR(bending_moment(held, 2.0), -restraint, 1e-12);
  EXPECT_NEAR(bent_displacement(held, 1.0)[1], 0.0, 1e-15);
}

TEST(FrameMember, EndMotionTurnsIntoMemberAxes) {
  truss::SolvedStructure s;
  s.nodes = {{{0, 0, 0}, {}, 0.0}, {{0, 3, 0}, {}, 0.0}};  // a column, local x up
  s.sections = {{1.0, 2.0, 3.0}};
  s.members = {{1, 2, 1}};
  s.member_forces = {{1, 2, 3, 4, 5, 6}};
  s.member_loads = {{1, 1, -2.0, 0.0}};
  const auto member = frame_member(s, 0, {{0, 0, 0}, {0.5, 0.25, 0.1}}, true);
  EXPECT_NEAR(member.length, 3.0, 1e-12);
  EXPECT_NEAR(member.flexural_rigidity, 6.0, 1e-12);
  EXPECT_NEAR(member.motion[3], 0.25, 1e-12);  // along: global y
  EXPECT_NEAR(member.motion[4], -0.5, 1e-12);  // across: local y is global -x
  EXPECT_NEAR(member.motion[5], 0.1, 1e-12);
  ASSERT_EQ(member.loads.size(), 1u);
  EXPECT_EQ(frame_member(s, 0, {}, false).loads.size(), 0u);
}

TEST(FrameMember, TriangularLoadHasItsLargestMomentAtLOverRootThree) {
  // Simply supported, 0 at the start to w down at the end: reactions wL/6
  // and wL/3, largest moment wL^2/(9 sqrt 3) at L/sqrt 3.
  const double w = 9.0, l = 6.0;
  const auto member = beam(l, {0, w * l / 6, 0, 0, w * l / 3, 0}, {{3, 0.0, 0.0, -w, l}});
  const auto places = moment_extremes(member);
  ASSERT_EQ(places.size(), 3u);
  EXPECT_NEAR(places[1], l / std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(bending_moment(member, places[1]), w * l * l / (9 * std::sqrt(3.0)), 1e-9);
  EXPECT_NEAR(bending_moment(member, l), 0.0, 1e-9);
  EXPECT_NEAR(shear_force(member, l), -w * l / 3, 1e-9);
}

TEST(FrameMember, PartialLoadMomentAndAxialLoadsJump) {
  // Simply supported, M counter-clockwise at a: reactions M/L up and M/L
  // down; the moment jumps by -M under it, from M a / L to -M b / L.
  const double m = 12.0, l = 6.0, a = 2.0, b = l - a;
  const auto member = beam(l, {5, m / l, 0, 2, -m / l, 0}, {{6, m, a}, {5, 3.0, a}});
  EXPECT_NEAR(bending_moment(member, a), m * a / l, 1e-9);
  EXPECT_NEAR(bending_moment(member, std::nextafter(a, l)), -m * b / l, 1e-9);
  EXPECT_NEAR(bending_moment(member, l), 0.0, 1e-9);
  EXPECT_EQ(jumps(member, true), std::vector<double>{a});
  // Tension 5 at the start less the 3 along the axis at a.
  EXPECT_NEAR(axial_force(member, 1.0), 5.0, 1e-12);
  EXPECT_NEAR(axial_force(member, 3.0), 2.0, 1e-12);
  // Uniform over [1, 3] of 4 down, simply supported: reactions 16/3 and 8/3.
  const auto part = beam(l, {0, 16.0 / 3, 0, 0, 8.0 / 3, 0}, {{3, -4.0, 1.0, -4.0, 3.0}});
  EXPECT_NEAR(shear_force(part, l), -8.0 / 3, 1e-9);
  EXPECT_NEAR(bending_moment(part, l), 0.0, 1e-9);
  // Zero shear at 1 + (16/3) / 4.
  const auto places = moment_extremes(part);
  EXPECT_NE(std::find_if(places.begin(), places.end(),
                         [](double x) { return std::abs(x - (1 + 4.0 / 3)) < 1e-9; }),
            places.end());
}

TEST(FrameMember, LoadsInGlobalAxesTurnIntoMemberAxes) {
  truss::SolvedStructure s;
  s.nodes = {{{0, 0, 0}, {}, 0.0}, {{4, 3, 0}, {}, 0.0}};  // a rafter, cos 0.8, sin 0.6
  s.sections = {{1.0, 2.0, 3.0}};
  s.members = {{1, 2, 1}};
  s.member_forces = {{0, 0, 0, 0, 0, 0}};
  s.member_loads = {{1, 8, -10.0, 0.0, {-10.0, 0, 0, 0}}, {1, 7, 0.0, 0.0, {0.0, -5.0, 0, 0}}};
  const auto member = frame_member(s, 0, {{0, 0, 0}, {0, 0, 0}}, true);
  ASSERT_EQ(member.loads.size(), 4u);
  // Snow: -10 * 0.8 per length in y; across -8 * 0.8, along -8 * 0.6.
  EXPECT_NEAR(member.loads[0].value, -6.4, 1e-12);
  EXPECT_NEAR(member.loads[0].end_distance, 5.0, 1e-12);
  EXPECT_NEAR(member.loads[1].value, -4.8, 1e-12);
  EXPECT_NEAR(member.loads[2].value, -4.0, 1e-12);
  EXPECT_NEAR(member.loads[3].value, -3.0, 1e-12);
}

}  // namespace
}  // namespace draw
