// Condensing a released end out of a member, against the textbook's
// propped members.
#include "deriz/member_releases.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "deriz/frame_stiffness.h"
#include "deriz/member_loads.h"

namespace frame {
namespace {

constexpr int at(int a, int b) { return (a - 1) + (b - 1) * 6; }

constexpr double kE = 2e8, kI = 1e-4, kA = 0.01, kL = 6, kW = 10;

// The member in double: k from the single-precision element's formula at
// these round values is exact enough for the checks below.
std::array<double, 36> member() {
  float k[36];
  frame_member_stiffness(static_cast<float>(kA), static_cast<float>(kI), static_cast<float>(kE),
                         static_cast<float>(kL), k);
  std::array<double, 36> d{};
  for (int m = 0; m < 36; ++m) d[static_cast<std::size_t>(m)] = k[m];
  return d;
}

TEST(Release, AtTheStartLeavesAProppedMember) {
  auto k = member();
  // A uniform load w down, held at both ends.
  std::array<double, 6> f = {0, kW * kL / 2, kW * kL * kL / 12, 0, kW * kL / 2, -kW * kL * kL / 12};
  condense_released<double>(kReleasedStart, k.data(), f.data());
  const double ei = kE * kI;
  // Propped at the start: 3EI/L at the far rotation, 3EI/L^3 across.
  EXPECT_NEAR(k[at(6, 6)], 3 * ei / kL, 1e-6 * ei);
  EXPECT_NEAR(k[at(2, 2)], 3 * ei / (kL * kL * kL), 1e-9 * ei);
  EXPECT_NEAR(k[at(1, 1)], kE * kA / kL, 1e-6 * kE * kA / kL);
  for (int m = 1; m <= 6; ++m) {
    EXPECT_EQ(k[at(3, m)], 0.0) << m;
    EXPECT_EQ(k[at(m, 3)], 0.0) << m;
  }
  // wL^2/8 at the held end, 3wL/8 and 5wL/8 across.
  EXPECT_EQ(f[2], 0.0);
  EXPECT_NEAR(f[5], -kW * kL * kL / 8, 1e-9);
  EXPECT_NEAR(f[1], 3 * kW * kL / 8, 1e-9);
  EXPECT_NEAR(f[4], 5 * kW * kL / 8, 1e-9);
}

TEST(Release, AtBothEndsLeavesATwoForceBar) {
  auto k = member();
  std::array<double, 6> f = {0, kW * kL / 2, kW * kL * kL / 12, 0, kW * kL / 2, -kW * kL * kL / 12};
  condense_released<double>(kReleasedStart | kReleasedEnd, k.data(), f.data());
  for (int a : {2, 3, 5, 6}) {
    for (int b : {2, 3, 5, 6}) EXPECT_EQ(k[at(a, b)], 0.0) << a << " " << b;
  }
  EXPECT_NEAR(k[at(4, 4)], kE * kA / kL, 1e-6 * kE * kA / kL);
  // A simple beam's reactions, no end moment.
  EXPECT_EQ(f[2], 0.0);
  EXPECT_EQ(f[5], 0.0);
  EXPECT_NEAR(f[1], kW * kL / 2, 1e-9);
  EXPECT_NEAR(f[4], kW * kL / 2, 1e-9);
}

}  // namespace
}  // namespace frame
