// Tests of the mechanism warning: trusses that lack a support or a member
// are named by node and direction; stiff, large or slender ones are not.
#include "truss/stability.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "truss/driver.h"
#include "truss/io_system.h"
#include "truss/solver.h"
#include "truss/statements.h"
#include "truss/stiffness.h"
#include "truss/string_console.h"
#include "truss/supports_loads.h"
#include "truss/truss_problem_test_support.h"
#include "truss/variant.h"
#include "truss/work_array.h"

namespace truss {
namespace {

using Truss = TrussProblem;

// Cantilever truss of square panels, numbered from the held end: bottom
// node 2i+1 and top node 2i+2 at station i, chords, verticals, diagonals.
Truss cantilever(int panels, float depth) {
  Truss t;
  for (int i = 0; i <= panels; ++i) {
    t.nodes.push_back({static_cast<float>(i) * depth, 0, 0});
    t.nodes.push_back({static_cast<float>(i) * depth, depth, 0});
  }
  t.members.push_back({1, 2});
  for (int i = 0; i < panels; ++i) {
    const int b0 = 2 * i + 1, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    t.members.push_back({b0, b1});
    t.members.push_back({t0, t1});
    t.members.push_back({b1, t1});
    t.members.push_back({b0, t1});
  }
  t.supports = {{1, 1, 1, 0}, {2, 1, 1, 0}};
  return t;
}

// The unit square 1 (0,0), 2 (1,0), 3 (1,1), 4 (0,1), pinned at node 1.
Truss square(bool diagonal, bool roller) {
  Truss t;
  t.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  t.members = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  if (diagonal) t.members.push_back({1, 3});
  t.supports = {{1, 1, 1, 0}};
  if (roller) t.supports.push_back({2, 0, 1, 0});
  return t;
}

class Mechanism : public ::testing::Test {
 protected:
  void SetUp() override { open_scratch(kScratchUnit); }

  // Assembles as the driver does, reduces, and returns how many
  // equations the warning named.
  std::int32_t check(const Variant& v, const Truss& t) {
    VariantScope scope(v);
    const LaidOutProblem p = lay_out(t, *work_);
    const std::int32_t equations = p.equations;
    std::int32_t half_band = 0;
    RIGEB(p.eq, p.coord, p.conn, p.sections, p.properties, p.loads, p.rhs, p.band, p.nodes,
          equations, p.section_count, p.elements, half_band, 1, 0);
    Word* extents = p.band + static_cast<std::ptrdiff_t>(equations) * half_band;
    RESORT(p.codes, p.eq, p.band, equations, half_band, p.nodes);
    TRIA(equations, half_band, p.band, extents);
    return warn_if_unstable(equations, half_band, p.band);
  }

  const std::string& screen() {
    system_.screen().finish_line();
    return console_.screen();
  }

  StringConsole console_{""};
  IoSystem system_{console_, {}};
  IoScope io_{system_};
  std::unique_ptr<WorkArray> work_ = std::make_unique<WorkArray>();
};

TEST_F(Mechanism, MissingDiagonalNamesTheDirectionThatSways) {
  // Without its diagonal the square sways: once node 3 is eliminated,
  // node 4 has nothing left to hold it along x.
  EXPECT_EQ(check(plane_variant(), square(false, true)), 1);
  EXPECT_EQ(screen(),
            "\n"
            "    AVISO: la estructura es inestable (es un mecanismo);\n"
            "    los resultados no tienen sentido. No hay rigidez, o es\n"
            "    despreciable, en estas direcciones de los ejes del nodo:\n"
            "       Nodo    4, dirección x\n"
            "    Revise los apoyos y las barras de esos nodos.\n"
            "\n");
}

TEST_F(Mechanism, MissingSupportNamesWhereTheTrussTurns) {
  // Pinned at node 1 only, the braced square turns about it; nodes 1 to 3
  // stay held while node 4 is, so the turning shows at node 4 along x.
  EXPECT_EQ(check(plane_variant(), square(true, false)), 1);
  EXPECT_NE(screen().find("Nodo    4, dirección x\n"), std::string::npos) << screen();
}

TEST_F(Mechanism, FlatSpaceTrussHasNoStiffnessAcrossItsPlane) {
  Truss t;
  t.nodes = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 1, 0}};
  t.members = {{1, 4}, {2, 4}, {3, 4}};
  t.supports = {{1, 1, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}};
  EXPECT_EQ(check(space_variant(), t), 1);
  EXPECT_NE(screen().find("Nodo    4, dirección z\n"), std::string::npos) << screen();
}

TEST_F(Mechanism, UnconnectedNodeIsNamedInEveryDirection) {
  Truss t = square(true, true);
  t.nodes.push_back({3, 3, 0});
  EXPECT_EQ(check(plane_variant(), t), 2);
  EXPECT_NE(screen().find("Nodo    5, dirección x\n       Nodo    5, dirección y\n"),
            std::string::npos)
      << screen();
}

// Trusses whose pivots are small only because they are stiff, large or
// slender: no warning and nothing on the console.
struct SoundCase {
  const char* name;
  const Variant& (*variant)();
  Truss (*build)();
};

class SoundTruss : public Mechanism, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTruss, GivesNoWarning) {
  const SoundCase& c = GetParam();
  EXPECT_EQ(check(c.variant(), c.build()), 0);
  EXPECT_EQ(screen(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Stability, SoundTruss,
    ::testing::Values(
        SoundCase{"BracedSquare", plane_variant, [] { return square(true, true); }},
        // Twenty panels long and one deep, held at one end only.
        SoundCase{"SlenderCantilever", plane_variant, [] { return cantilever(20, 1.0f); }},
        // Thirty panels on two supports, member stiffnesses spread over
        // four orders of magnitude, in kN and m.
        SoundCase{"LongBridgeOfMixedMembers", plane_variant,
                  [] {
                    Truss t = cantilever(30, 3.0f);
                    t.supports = {{1, 1, 1, 0}, {61, 0, 1, 0}};
                    t.area = 0.01f;
                    t.moduli = {2.1e8f, 2.1e4f, 2.1e6f, 2.1e5f, 2.1e7f};
                    return t;
                  }},
        // A tower of braced square storeys on four pinned feet.
        SoundCase{"SpaceTower", space_variant,
                  [] {
                    Truss t;
                    const int storeys = 8;
                    const float corner[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
                    for (int s = 0; s <= storeys; ++s) {
                      for (const auto& c : corner) t.nodes.push_back({c[0], c[1], 3.0f * s});
                    }
                    for (int s = 0; s < storeys; ++s) {
                      const int b = 4 * s;
                      for (int k = 0; k < 4; ++k) {
                        const int below = b + k + 1, next = b + (k + 1) % 4 + 1;
                        t.members.push_back({below, below + 4});   // column
                        t.members.push_back({below + 4, next + 4});  // ring above
                        t.members.push_back({below, next + 4});    // face diagonal
                      }
                      t.members.push_back({b + 5, b + 7});  // plan diagonal above
                    }
                    for (int k = 1; k <= 4; ++k) {
                      t.supports.push_back({static_cast<float>(k), 1, 1, 1});
                    }
                    t.area = 0.002f;
                    t.moduli = {2.0e8f};
                    return t;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace truss
