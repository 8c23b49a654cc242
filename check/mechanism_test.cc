// Tests of the rigid-motion test on nodes of six components, as a space
// frame's would be: the motions come from the component table alone.
#include "check/mechanism.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "check/double_model.h"
#include "model/node_components.h"

namespace truss {
namespace {

constexpr NodeComponents kSixComponents{
    .count = 6,
    .of = {{{false, 1, "dirección x", "ux", "rx"},
            {false, 2, "dirección y", "uy", "ry"},
            {false, 3, "dirección z", "uz", "rz"},
            {true, 1, "giro en x", "gx", "mx"},
            {true, 2, "giro en y", "gy", "my"},
            {true, 3, "giro en z", "gz", "mz"}}},
};

// Nodes in space with the components each holds (1 restrained).
struct Case {
  const char* name;
  std::vector<std::array<float, 3>> nodes;
  std::vector<std::array<int, 6>> held;
  bool rigid_motion;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SixComponents : public ::testing::TestWithParam<Case> {};

TEST_P(SixComponents, LeaveARigidMotionWhereTheSupportsDo) {
  const Case& c = GetParam();
  const auto n = static_cast<std::int32_t>(c.nodes.size());
  std::vector<Word> coordinates(3 * c.nodes.size());
  RealTable xyz(coordinates.data(), n);
  DoubleModel m;
  m.ndof = kSixComponents.count;
  m.coordinates = 3;
  m.nodes = n;
  m.components = kSixComponents;
  m.tables.coord = coordinates.data();
  for (std::int32_t node = 1; node <= n; ++node) {
    for (int k = 1; k <= 3; ++k) xyz(node, k) = c.nodes[static_cast<std::size_t>(node - 1)][k - 1];
    for (int j = 0; j < 6; ++j) {
      const bool held =
          c.held[static_cast<std::size_t>(node - 1)][static_cast<std::size_t>(j)] != 0;
      m.free_of.push_back(held ? -1 - m.restrained++ : m.order++);
    }
  }
  EXPECT_EQ(supports_leave_rigid_motion(m), c.rigid_motion);
}

INSTANTIATE_TEST_SUITE_P(Mechanism, SixComponents,
                         ::testing::Values(
                             // One node held in all six components holds the whole body.
                             Case{"OneFixedNode",
                                  {{0, 0, 0}, {0, 0, 3}},
                                  {{1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
                                  false},
                             // Held only in its displacements, the body turns about the node.
                             Case{"OnePinnedNode",
                                  {{0, 0, 0}, {0, 0, 3}},
                                  {{1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
                                  true},
                             // Two pins leave the turning about the line through them.
                             Case{"TwoPins",
                                  {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}},
                                  {{1, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
                                  true},
                             // A third pin off that line holds it; so does holding the turning
                             // about the line at one of the two.
                             Case{"ThreePins",
                                  {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}},
                                  {{1, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}},
                                  false},
                             Case{"TwoPinsOneHeldAboutTheirLine",
                                  {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}},
                                  {{1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
                                  false},
                             // Held about every axis but free to move along z.
                             Case{"NoHoldAlongZ",
                                  {{0, 0, 0}, {0, 0, 3}},
                                  {{1, 1, 0, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
                                  true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace truss
