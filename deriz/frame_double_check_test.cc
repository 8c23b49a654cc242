// Frames that are mechanisms are told so, naming what moves, in the report
// too and by the exit status; long, slender or stiffly mixed frames are not,
// and get their five printed digits right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "testing/exact_frame.h"
#include "testing/run_fixture.h"

namespace frame {
namespace {

using namespace truss;

// A cantilever along x, fixed at node 1, cut into `parts` members, loaded
// across at its tip.
ExactFrame cantilever(double length, int parts) {
  ExactFrame f;
  // Each place is worked out from i instead of by adding steps, so rounding does not pile up along
  // the chain: with 10 and 100 parts the last node lies at 1000 / 100 = 10. `parts` must be at
  // least 1.
  for (int i = 0; i <= parts; ++i) f.nodes.push_back({length * i / parts, 0});
  for (int i = 1; i <= parts; ++i) {
    // Nodes count from 1 while the vectors index from 0, so the tip is node parts + 1.
    f.members.push_back({i, i + 1});
    f.section_of.push_back(1);
  }
  f.sections = {{0.01, 1e-4, 2e8}};
  f.supports = {{1, {1, 1, 1}, 0}};
  f.nodal_loads = {{double(parts + 1), 0, -10, 0}};
  return f;
}

// Columns 1-2 and 4-3 of 4 m, beam 2-3 of 6 m, swayed at node 2 and loaded
// along the beam.
ExactFrame portal(std::array<int, 3> base, double beam_area, double beam_inertia) {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
  f.members = {{1, 2}, {2, 3}, {4, 3}};
  // A code of 1 holds x, y or rotation and 0 frees it: {1, 1, 0} gives pinned bases and {1, 1, 1}
  // fixed ones.
  f.supports = {{1, base, 0}, {4, base, 0}};
  f.sections = {{0.01, 1e-4, 2e8}, {beam_area, beam_inertia, 2e8}};
  f.section_of = {1, 2, 1};
  f.nodal_loads = {{2, 10, 0, 0}};
  // Kind 1 is uniform over the member, so the last value, a distance, has no effect. The beam runs
  // left to right, which makes -5 act downward.
  f.member_loads = {{2, 1, -5, 0}};
  return f;
}

class FrameDoubleCheck : public RunFixture {
 protected:
  RunResult analyse(const ExactFrame& f) {
    write_file("d.dat", f.data_file("Marco"));
    // The answers ask for a data file, name it, then ask for a report file and name it; the tests
    // read the results back from r.res.
    return run(frame_variant(), "a\nd.dat\na\nr.res\n");
  }
};

struct MechanismCase {
  const char* name;
  ExactFrame (*build)();
  MechanismWarning warning;
};

// Cases print as their names.
void PrintTo(const MechanismCase& c, std::ostream* os) { *os << c.name; }

class FrameMechanism : public FrameDoubleCheck,
                       public ::testing::WithParamInterface<MechanismCase> {};

TEST_P(FrameMechanism, IsWarnedOfInTheReportAndEndsWithStatusTwo) {
  const MechanismCase& c = GetParam();
  expect_mechanism(analyse(c.build()), "r.res", c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Warned, FrameMechanism,
    ::testing::Values(
        // With no bending stiffness in the beam, two pinned columns sway.
        MechanismCase{"PinnedPortalWhoseBeamHasNoInertia",
                      [] {
                        // EI is 2e8 * 0 = 0, which leaves the beam its axial stiffness alone. That
                        // ties nodes 2 and 3 together along x, so both are named as moving.
                        return portal({1, 1, 0}, 0.01, 0);
                      },
                      {{"Nodo    2, dirección x\n", "Nodo    3, dirección x\n"}, nullptr, false}},
        // Nothing holds the beam along x.
        MechanismCase{"BeamOnTwoRollers",
                      [] {
                        ExactFrame f = cantilever(5, 1);
                        // Replacing the supports drops the fixed end; the tip load of -10 stays,
                        // and the roller at node 2 takes it.
                        f.supports = {{1, {0, 1, 0}, 0}, {2, {0, 1, 0}, 0}};
                        return f;
                      },
                      {{"Nodo    1, dirección x\n", "Nodo    2, dirección x\n"}, nullptr, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Half a unit of the fifth significant digit, and a millionth of the
// table's largest value, which single precision may have lost.
double printed(double exact, double largest) {
  // For 20 the floor of the logarithm is 1, so the power is 1 + 1 - 5 = -3 and the unit 0.0005,
  // half the last digit of .20000E+02. A zero rests on the second term alone.
  const double unit =
      exact == 0 ? 0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(exact))) + 1 - 5);
  return unit * (1 + 1e-9) + 1e-6 * largest;
}

template <std::size_t N>
double largest(const std::vector<std::array<double, N>>& rows) {
  double m = 0;
  for (const auto& row : rows) {
    for (const double x : row) m = std::max(m, std::fabs(x));
  }
  return m;
}

struct StableCase {
  const char* name;
  ExactFrame (*build)();
};

// Cases print as their names.
void PrintTo(const StableCase& c, std::ostream* os) { *os << c.name; }

class StableFrame : public FrameDoubleCheck, public ::testing::WithParamInterface<StableCase> {};

TEST_P(StableFrame, GetsNoWarningAndItsPrintedDigitsRight) {
  const ExactFrame f = GetParam().build();
  const RunResult r = analyse(f);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.screen.find("AVISO"), std::string::npos) << r.screen;
  const std::string file = read_file("r.res");
  EXPECT_EQ(file.find("AVISO"), std::string::npos);
  const FrameSolution exact = solve_frame(f);
  const PrintedFrame p = read_frame_report(file);
  // The loops below index by node, so a table of another size has to stop the test here.
  ASSERT_EQ(p.displacements.size(), f.nodes.size());
  // Translations and rotations apart: they have other units.
  double dmax[2] = {0, 0};
  for (const auto& d : exact.displacements) {
    dmax[0] = std::max({dmax[0], std::fabs(d[0]), std::fabs(d[1])});
    dmax[1] = std::max(dmax[1], std::fabs(d[2]));
  }
  for (std::size_t n = 0; n < f.nodes.size(); ++n) {
    for (std::size_t j = 0; j < 3; ++j) {
      const double e = exact.displacements[n][j];
      EXPECT_NEAR(p.displacements[n][j], e, printed(e, dmax[j == 2 ? 1 : 0]))
          << "node " << n + 1 << " component " << j;
    }
  }
  const double rmax = largest(exact.reactions);
  for (const auto& [node, values] : p.reactions) {
    for (std::size_t j = 0; j < 3; ++j) {
      // Printed reactions come with their node number; the solved ones lie in node order from
      // index 0.
      const double e = exact.reactions[static_cast<std::size_t>(node - 1)][j];
      EXPECT_NEAR(values[j], e, printed(e, rmax)) << "reaction at node " << node << " " << j;
    }
  }
  ASSERT_EQ(p.end_forces.size(), f.members.size());
  const double fmax = largest(exact.end_forces);
  for (std::size_t m = 0; m < f.members.size(); ++m) {
    for (std::size_t j = 0; j < 6; ++j) {
      const double e = exact.end_forces[m][j];
      EXPECT_NEAR(p.end_forces[m][j], e, printed(e, fmax)) << "member " << m + 1 << " " << j;
    }
  }
}

// Short members in a long chain cost digits: with 100 parts each has 12EI/L^3 = 12 * 2e4 / 0.1^3 =
// 2.4e8, while the whole cantilever resists its tip load with 3EI/L^3 = 60. The small figure comes
// out of differences between large ones.
INSTANTIATE_TEST_SUITE_P(Stable, StableFrame,
                         ::testing::Values(StableCase{"CantileverOfOneHundredMembers",
                                                      [] { return cantilever(10, 100); }},
                                           StableCase{"CantileverOfSixtyMembers",
                                                      [] { return cantilever(10, 60); }},
                                           StableCase{"SlenderCantileverOfOneHundredMembers",
                                                      [] {
                                                        ExactFrame f = cantilever(10, 100);
                                                        // EI falls from 2e4 to 200 and EA rises from 2e6 to
                                                        // 2e7, so the tip sags 10 * 10^3 / (3 * 200) = 16.7
                                                        // in place of 0.167.
                                                        f.sections = {{0.1, 1e-6, 2e8}};
                                                        return f;
                                                      }},
                                           StableCase{"PortalWhoseBeamHasTenThousandTimesTheArea",
                                                      [] {
                                                        // The beam's EA/L is 2e10 / 6 = 3.3e9 against a
                                                        // column's 12EI/L^3 = 3750, a spread that must not
                                                        // be taken for a mechanism.
                                                        return portal({1, 1, 1}, 100, 1e-4);
                                                      }},
                                           StableCase{"PinnedPortal",
                                                      [] {
                                                        // The bases are those of the mechanism above; the
                                                        // beam's inertia is what now holds the frame against
                                                        // sway.
                                                        return portal({1, 1, 0}, 0.01, 1e-4);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frame
