// Internal forces and bent shapes along frame members, against beams solved
// by hand.
#include "draw/frame_member.h"

#include <gtest/gtest.h>

#include <cmath>

namespace draw {
namespace {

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

TEST(FrameMember, BentShapeIsTheEndCubicPlusTheLoadsOwn) {
  // Simply supported beams: the end rotations of the load and the
  // deflection between, by the elastic line.
  const double l = 4.0;
  const double w = 3.0;
  const double end_rotation = w * l * l * l / (24 * kEI);
  const auto uniform = beam(l, {}, {{1, w, 0.0}}, {0, 0, end_rotation, 0, 0, -end_rotation});
  EXPECT_NEAR(bent_displacement(uniform, l / 2)[1], 5 * w * std::pow(l, 4) / (384 * kEI), 1e-12);
  EXPECT_NEAR(
      bent_displacement(uniform, l / 4)[1],
      w * (l / 4) * (l * l * l - 2 * l * (l / 4) * (l / 4) + std::pow(l / 4, 3)) / (24 * kEI),
      1e-12);

  const double p = 7.0;
  const double a = 1.0;
  const double b = l - a;
  const auto point =
      beam(l, {}, {{2, p, a}},
           {0, 0, p * a * b * (l + b) / (6 * l * kEI), 0, 0, -p * a * b * (l + a) / (6 * l * kEI)});
  auto exact = [&](double x) {
    if (x <= a) return p * b * x * (l * l - b * b - x * x) / (6 * l * kEI);
    const double r = l - x;
    return p * a * r * (l * l - a * a - r * r) / (6 * l * kEI);
  };
  for (double x : {0.5, a, 2.0, 3.5}) {
    EXPECT_NEAR(bent_displacement(point, x)[1], exact(x), 1e-12) << "at " << x;
  }
  // Axial motion is linear between the ends.
  const auto stretched = beam(l, {}, {}, {1.0, 0, 0, 3.0, 0, 0});
  EXPECT_NEAR(bent_displacement(stretched, l / 4)[0], 1.5, 1e-12);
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

}  // namespace
}  // namespace draw
