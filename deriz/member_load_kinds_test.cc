// The fixed-end forces of the further member loads against the textbook
// tables, in both precisions.
#include "deriz/member_load_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace frame {
namespace {

// On a member of length 6 held at both ends, member axes: I axial, I shear,
// I moment, J axial, J shear, J moment; w = 10 downward (-10 along local y).
struct KindCase {
  const char* name;
  int kind;
  std::array<double, 4> values;
  std::array<double, 6> expected;
};

constexpr double kL = 6, kW = 10;
// 30 degrees: the direction a rafter's kinds 7 and 8 keep.
const double kC = std::sqrt(3.0) / 2, kS = 0.5;

class FurtherKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(FurtherKind, HasTheTextbookFixedEndForces) {
  const KindCase& c = GetParam();
  double d[6] = {};
  add_fixed_end_forces_of_kind<double>(c.kind, c.values.data(), kL, d);
  float values[4];
  for (int v = 0; v < 4; ++v) values[v] = static_cast<float>(c.values[v]);
  float f[6] = {};
  add_fixed_end_forces_of_kind<float>(c.kind, values, static_cast<float>(kL), f);
  for (int a = 0; a < 6; ++a) {
    EXPECT_NEAR(d[a], c.expected[a], 1e-12 * (1 + std::fabs(c.expected[a]))) << a;
    EXPECT_NEAR(f[a], c.expected[a], 2e-6 * (1 + std::fabs(c.expected[a]))) << a;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FurtherKind,
    ::testing::Values(
        // Whole span as a linear load of w1 = w2 is the uniform load.
        KindCase{"linear_uniform",
                 kLinearLoad,
                 {-kW, -kW, 0, kL},
                 {0, kW* kL / 2, kW* kL* kL / 12, 0, kW* kL / 2, -kW* kL* kL / 12}},
        // Triangular, 0 at I to w at J: 3wL/20, wL^2/30; 7wL/20, wL^2/20.
        KindCase{"triangle_up_to_j",
                 kLinearLoad,
                 {0, -kW, 0, kL},
                 {0, 3 * kW* kL / 20, kW* kL* kL / 30, 0, 7 * kW* kL / 20, -kW* kL* kL / 20}},
        KindCase{"triangle_down_to_j",
                 kLinearLoad,
                 {-kW, 0, 0, kL},
                 {0, 7 * kW* kL / 20, kW* kL* kL / 20, 0, 3 * kW* kL / 20, -kW* kL* kL / 30}},
        // Uniform over the first half: 13wL/32, 11wL^2/192; 3wL/32, 5wL^2/192.
        KindCase{"uniform_first_half",
                 kLinearLoad,
                 {-kW, -kW, 0, kL / 2},
                 {0, 13 * kW* kL / 32, 11 * kW* kL* kL / 192, 0, 3 * kW* kL / 32,
                  -5 * kW* kL* kL / 192}},
        // Axial: half of pL at each end; P b / L and P a / L.
        KindCase{"axial_uniform", kAxialUniformLoad, {4, 0, 0, 0}, {-12, 0, 0, -12, 0, 0}},
        KindCase{"axial_at_2", kAxialConcentratedLoad, {9, 2, 0, 0}, {-6, 0, 0, -3, 0, 0}},
        // M counter-clockwise at a: shears -+6Mab/L^3, moments M b (2a - b) / L^2
        // and M a (2b - a) / L^2 (a = 2, b = 4, M = 12).
        KindCase{"moment_at_2",
                 kConcentratedMoment,
                 {12, 2, 0, 0},
                 {0, 6 * 12 * 2 * 4 / (kL * kL * kL), 0, 0, -6 * 12 * 2 * 4 / (kL * kL * kL),
                  12 * 2 * (2 * 4 - 2) / (kL * kL)}},
        KindCase{"moment_at_mid",
                 kConcentratedMoment,
                 {12, 3, 0, 0},
                 {0, 6 * 12 * 9 / (kL * kL * kL), 3, 0, -6 * 12 * 9 / (kL * kL * kL), 3}},
        // Self weight g per length on a 30-degree rafter: g s along it and
        // g c across it.
        KindCase{"own_weight_of_a_rafter",
                 kGlobalLoad,
                 {0, -kW, kC, kS},
                 {kW * kS * kL / 2, kW* kC* kL / 2, kW* kC* kL* kL / 12, kW* kS* kL / 2,
                  kW* kC* kL / 2, -kW* kC* kL* kL / 12}},
        // Snow q per horizontal length: q Lx^2 / 12 at the ends, Lx = L c.
        KindCase{"snow_on_a_rafter",
                 kProjectedLoad,
                 {-kW, 0, kC, kS},
                 {kW * kC * kS * kL / 2, kW* kC* kC* kL / 2, kW* kC* kC* kL* kL / 12,
                  kW* kC* kS* kL / 2, kW* kC* kC* kL / 2, -kW* kC* kC* kL* kL / 12}},
        // Wind in global x on a column going up: toward -y of the member.
        KindCase{"wind_on_a_column",
                 kGlobalLoad,
                 {kW, 0, 0, 1},
                 {0, kW* kL / 2, kW* kL* kL / 12, 0, kW* kL / 2, -kW* kL* kL / 12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FurtherKind, ValuesPerKind) {
  const int expected[] = {0, 2, 2, 4, 1, 2, 2, 2, 1, 4, 0};
  for (int kind = 0; kind <= 10; ++kind) EXPECT_EQ(load_values(kind), expected[kind]) << kind;
}

}  // namespace
}  // namespace frame
