// The frame member matrix and the fixed-end forces of member loads, against
// hand results.
#include "deriz/frame_stiffness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <ostream>
#include <random>

#include "analysis/stiffness.h"
#include "deriz/frame_variant.h"
#include "deriz/member_loads.h"
#include "model/variant.h"
#include "testing/dense_double_products.h"

namespace frame {
namespace {

using namespace truss;

constexpr float kArea = 0.01f, kInertia = 2e-4f, kModulus = 2e8f, kLength = 5.0f;

std::array<double, 6> end_forces(const std::array<double, 6>& u) {
  float k[36];
  frame_member_stiffness(kArea, kInertia, kModulus, kLength, k);
  std::array<double, 6> f{};
  for (int a = 0; a < 6; ++a) {
    for (int b = 0; b < 6; ++b) f[a] += k[a + 6 * b] * u[b];
  }
  return f;
}

// Moving the member as a rigid body strains nothing.
class RigidBody : public ::testing::TestWithParam<std::array<double, 6>> {};

TEST_P(RigidBody, GivesNoEndForces) {
  const auto f = end_forces(GetParam());
  for (int a = 0; a < 6; ++a) EXPECT_NEAR(f[a], 0, 1e-6 * kModulus * kInertia) << a;
}

INSTANTIATE_TEST_SUITE_P(Motions, RigidBody,
                         ::testing::Values(std::array<double, 6>{1, 0, 0, 1, 0, 0},
                                           std::array<double, 6>{0, 1, 0, 0, 1, 0},
                                           // a turn about the start node
                                           std::array<double, 6>{0, 0, 1e-3, 0, 5e-3, 1e-3}));

TEST(FrameMemberStiffness, IsSymmetric) {
  float k[36];
  frame_member_stiffness(kArea, kInertia, kModulus, kLength, k);
  for (int a = 0; a < 6; ++a) {
    for (int b = 0; b < 6; ++b) EXPECT_EQ(k[a + 6 * b], k[b + 6 * a]) << a << "," << b;
  }
}

TEST(FrameMemberStiffness, CantileverTipUnderLoad) {
  // Start held; the end's across and rotation stiffness (rows 5, 6) solved
  // for a tip load P: deflection PL^3/3EI, rotation PL^2/2EI.
  float k[36];
  frame_member_stiffness(kArea, kInertia, kModulus, kLength, k);
  const double a = k[4 + 6 * 4], b = k[4 + 6 * 5], c = k[5 + 6 * 4], d = k[5 + 6 * 5];
  const double p = 10, ei = double{kModulus} * kInertia, l = kLength;
  const double det = a * d - b * c;
  EXPECT_NEAR(d * p / det, p * l * l * l / (3 * ei), 1e-6 * p * l * l * l / ei);
  EXPECT_NEAR(-c * p / det, p * l * l / (2 * ei), 1e-6 * p * l * l / ei);
  EXPECT_NEAR(k[0], kModulus * kArea / kLength, 1e-2);
}

// End forces on a member held at both ends, member axes: I axial, I shear,
// I moment, J axial, J shear, J moment. Loads of 10 downward (-10 along
// local y) on a member of length 6, worked by hand.
struct FixedEndCase {
  const char* name;
  int kind;
  float distance;
  std::array<double, 6> expected;
};

// Cases print as their names.
void PrintTo(const FixedEndCase& c, std::ostream* os) { *os << c.name; }

class FixedEnd : public ::testing::TestWithParam<FixedEndCase> {};

TEST_P(FixedEnd, ByHand) {
  const FixedEndCase& c = GetParam();
  float f[6] = {};
  add_fixed_end_forces(c.kind, -10.0f, c.distance, 6.0f, f);
  for (int a = 0; a < 6; ++a) EXPECT_NEAR(f[a], c.expected[a], 1e-4) << a;
}

INSTANTIATE_TEST_SUITE_P(
    Loads, FixedEnd,
    ::testing::Values(
        // wL/2 = 30 up at each end; wL^2/12 = 30, counter-clockwise at I.
        FixedEndCase{"uniform", kUniformLoad, 0.0f, {0, 30, 30, 0, 30, -30}},
        // a = 2, b = 4: Pb^2(3a+b)/L^3 = 7.4074, Pab^2/L^2 = 8.8889,
        // Pa^2(a+3b)/L^3 = 2.5926, Pa^2b/L^2 = 4.4444.
        FixedEndCase{
            "point_at_2", kConcentratedLoad, 2.0f, {0, 7.407407, 8.888889, 0, 2.592593, -4.444444}},
        FixedEndCase{"point_at_mid", kConcentratedLoad, 3.0f, {0, 5, 7.5, 0, 5, -7.5}},
        // On a node the support there takes it all.
        FixedEndCase{"point_at_start", kConcentratedLoad, 0.0f, {0, 10, 0, 0, 0, 0}},
        FixedEndCase{"point_at_end", kConcentratedLoad, 6.0f, {0, 0, 0, 0, 10, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedEnd, LoadsOnOneMemberAddUp) {
  float f[6] = {};
  add_fixed_end_forces(kUniformLoad, -10.0f, 0.0f, 6.0f, f);
  add_fixed_end_forces(kConcentratedLoad, -10.0f, 3.0f, 6.0f, f);
  EXPECT_NEAR(f[1], 35, 1e-4);
  EXPECT_NEAR(f[2], 37.5, 1e-4);
  EXPECT_NEAR(f[5], -37.5, 1e-4);
}

// The frame's nodal matrices are member_matrices' own to the last bit, for
// members in every direction, with inclined ends or not, of sections from
// tiny to huge: its k and T keep to the patterns its product takes.
TEST(FrameElement, NodalMatricesAreThoseOfAnyMember) {
  const Element& element = frame_element();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
  std::uniform_real_distribution<float> degrees(-180.0f, 180.0f);
  std::uniform_real_distribution<float> exponent(-15.0f, 15.0f);
  const float pi = 4.0f * std::atan(1.0f);
  for (int trial = 0; trial < 2000; ++trial) {
    // Two nodes: x, y and the inclination, column by column.
    Word nodes[6];
    for (int w = 0; w < 4; ++w) nodes[w].r = coordinate(random);
    for (int w = 4; w < 6; ++w) nodes[w].r = trial % 2 == 0 ? 0.0f : degrees(random);
    const RealTable xyz(nodes, 2);
    Word section[3];
    for (Word& w : section) w.r = std::pow(10.0f, exponent(random));
    const float length = member_length(xyz, 2, 1, 2);
    if (length == 0.0f) continue;
    const Member member{1, 1, 2, xyz, section, length, pi};
    float k[36];
    float t[36] = {};
    element.stiffness(member, k);
    element.transformation(member, t);
    float r1[36], g1[36], r2[36], g2[36];
    member_matrices<6>(k, t, r1, g1);
    element.nodal_matrices(k, t, r2, g2);
    ASSERT_EQ(std::memcmp(r1, r2, sizeof r1), 0) << "trial " << trial;
    ASSERT_EQ(std::memcmp(g1, g2, sizeof g1), 0) << "trial " << trial;
  }
}

// The frame's products in double are the dense sums to the last bit, for
// the same range of members, at any displacements and fixed-end forces.
TEST(FrameElement, DoubleProductsAreTheDenseSums) {
  expect_element_products_as_dense(frame_element(), 2, 4000);
}

}  // namespace
}  // namespace frame
