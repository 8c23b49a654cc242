// Tests of the member matrices, member records and band assembly, against
// the bar stiffness written out in double precision in the tests.
#include "analysis/stiffness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "channels/channel_numbers.h"
#include "channels/data_error.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/string_console.h"

namespace truss {
namespace {

// Inclinations in the tables are in degrees, while std::cos and std::sin take radians.
constexpr double kDegree = std::numbers::pi / 180.0;

// The tables of one problem, each in its own block of words; node rows hold
// x, y and the inclination (plane) or x, y, z (space).
struct Tables {
  // These four come before the vectors because members are initialised in order of declaration:
  // `equations` needs `nodes`, and the vector sizes need `equations` and `elements`.
  int ndof;
  int nodes;
  int elements;
  int equations;
  // `band` has room for as many columns as there are equations, so the widest possible
  // half-bandwidth fits. `rhs` and `band` start at zero because assembly adds into them.
  std::vector<Word> eq, coord, conn, sections, properties, loads, rhs, band;

  // Every member gets section 1, the single row {area, modulus}. `conn` and `sections` hold one
  // word more than needed, so that data() points at a real word even with no members.
  Tables(int dof, const std::vector<std::array<float, 3>>& xyz,
         const std::vector<std::array<int, 2>>& members, float area, float modulus,
         const std::vector<std::array<float, 3>>& load_rows = {})
      : ndof(dof),
        nodes(static_cast<int>(xyz.size())),
        elements(static_cast<int>(members.size())),
        equations(dof * nodes),
        eq(static_cast<std::size_t>(equations)),
        coord(static_cast<std::size_t>(3 * nodes)),
        conn(static_cast<std::size_t>(2 * elements + 1)),
        sections(static_cast<std::size_t>(elements + 1), Word{.i = 1}),
        properties{Word{.r = area}, Word{.r = modulus}},
        rhs(static_cast<std::size_t>(equations), Word{.r = 0.0f}),
        band(static_cast<std::size_t>(equations * equations), Word{.r = 0.0f}) {
    IntTable numbers(eq.data(), nodes);
    RealTable place(coord.data(), nodes);
    for (int i = 1; i <= nodes; ++i) {
      // Each component gets an equation of its own, as if there were no supports: with two per
      // node, node 2 has equations 3 and 4.
      for (int j = 1; j <= dof; ++j) numbers(i, j) = dof * (i - 1) + j;
      for (int j = 1; j <= 3; ++j) place(i, j) = xyz[static_cast<std::size_t>(i - 1)][j - 1];
    }
    IntTable ends(conn.data(), elements);
    for (int l = 1; l <= elements; ++l) {
      ends(l, 1) = members[static_cast<std::size_t>(l - 1)][0];
      ends(l, 2) = members[static_cast<std::size_t>(l - 1)][1];
    }
    for (const auto& row : load_rows) {
      // Loads lie record by record, three words each: the member number, then its two values.
      for (float v : row) loads.push_back(Word{.r = v});
    }
    loads.push_back(Word{.r = 0.0f});  // never empty, so data() is a real word
  }

  // Runs RIGEB once and returns the half-bandwidth it reached. Call it once per object: a second
  // call would add the same matrices and forces again. Under the default load type 1 the load rows
  // do not act on the members.
  std::int32_t assemble(int load_type = 1) {
    std::int32_t half_band = 0;
    // The record count is a whole division, which drops the closing extra word: three rows give 10
    // words, and 10 / 3 is 3.
    RIGEB(eq.data(), coord.data(), conn.data(), sections.data(), properties.data(), loads.data(),
          rhs.data(), band.data(), nodes, equations, 1, elements, half_band, load_type,
          static_cast<std::int32_t>(loads.size() / 3));
    return half_band;
  }

  // Global stiffness entry K(r, s) from the band, either triangle.
  float k(int r, int s) {
    // The matrix is symmetric and the band holds only its upper triangle, so the smaller index
    // must be the row. With 6 equations K(2, 5) is word 1 + 3 * 6 = 19, and K(5, 2) reads the same
    // word. An entry outside the half-bandwidth reads as the zero it was given.
    if (s < r) std::swap(r, s);
    return band[static_cast<std::size_t>(r - 1 + (s - r) * equations)].r;
  }
  float load(int e) { return rhs[static_cast<std::size_t>(e - 1)].r; }
};

// One plane member record as it lies on the scratch file.
struct PlaneRecord {
  // The order and sizes of these arrays are the layout of the record: 4 equations, 16 words of R,
  // 4 fixed-end forces.
  std::array<std::int32_t, 4> equations;
  std::array<float, 16> r;
  std::array<float, 4> fixed_end;

  // Takes the next record of the scratch file, so the file must be rewound after assembly, and
  // repeated calls give the members in assembly order.
  void read() {
    read_record(kScratchUnit,
                {std::as_writable_bytes(std::span(equations)), std::as_writable_bytes(std::span(r)),
                 std::as_writable_bytes(std::span(fixed_end))});
  }
  // R is column-major and the indices count from 1: at(3, 2) is word 2 + 1 * 4 = 6.
  float at(int a, int b) const { return r[static_cast<std::size_t>((a - 1) + (b - 1) * 4)]; }
};

// A run's channels, with the scratch file open.
class StiffnessStage : public ::testing::Test {
 protected:
  // RIGEB writes one record per member, so the file has to be open before any test assembles.
  void SetUp() override { open_scratch(kScratchUnit); }

  // The order of these three matters: each is built from the one before it, and they are destroyed
  // in reverse.
  StringConsole console_{""};
  IoSystem system_{console_, {}};
  IoScope io_{system_};
};

// The member's direction in a node's axes (turned by `theta` degrees).
std::array<double, 2> in_node_axes(double dx, double dy, double theta) {
  const double t = theta * kDegree;
  const double length = std::hypot(dx, dy);
  // Projects the direction on the turned axes and divides by the length, which gives a unit
  // vector. For (3, 4) in axes turned by 30 degrees this is about (0.920, 0.393).
  return {(dx * std::cos(t) + dy * std::sin(t)) / length,
          (-dx * std::sin(t) + dy * std::cos(t)) / length};
}

// The two ends of one member, each with its coordinates and the inclination of its node in
// degrees.
struct PlaneMember {
  const char* name;
  float xi, yi, theta_i;
  float xj, yj, theta_j;
};

// Cases print as their names.
void PrintTo(const PlaneMember& c, std::ostream* os) { *os << c.name; }

class PlaneMemberMatrix : public StiffnessStage,
                          public ::testing::WithParamInterface<PlaneMember> {};

// Assembles a single member, so that the band holds its matrix alone, and compares this and the
// recorded R with ka * b * b^T and ka * b worked out in double precision.
TEST_P(PlaneMemberMatrix, IsTheBarStiffnessInNodalAxes) {
  // The variant has to be set before assembling, because RIGEB takes the element and the number of
  // equations per node from variant().
  VariantScope plane(plane_variant());
  const PlaneMember& m = GetParam();
  const float area = 2.0f, modulus = 300.0f;
  Tables t(2, {{m.xi, m.yi, m.theta_i}, {m.xj, m.yj, m.theta_j}}, {{1, 2}}, area, modulus);
  // The member's equations run from 1 to 4, so the half-bandwidth is 4 - 1 + 1 = 4.
  EXPECT_EQ(t.assemble(), 4);

  const double dx = m.xj - m.xi, dy = m.yj - m.yi;
  // Axial stiffness, area times modulus over length: 2 * 300 / 5 = 120 for the 3-4-5 cases. The
  // tolerances are fractions of it, since single entries may be zero and give no scale of their
  // own.
  const double ka = double{area} * modulus / std::hypot(dx, dy);
  const auto ei = in_node_axes(dx, dy, m.theta_i);
  const auto ej = in_node_axes(dx, dy, m.theta_j);
  // Shortening along the member per unit nodal displacement.
  const double b[4] = {-ei[0], -ei[1], ej[0], ej[1]};
  for (int r = 1; r <= 4; ++r) {
    for (int s = r; s <= 4; ++s) {
      EXPECT_NEAR(t.k(r, s), ka * b[r - 1] * b[s - 1], 2e-6 * ka) << "K(" << r << "," << s << ")";
    }
  }

  // Assembly leaves the file behind the last record written, so it is rewound before reading.
  rewind(kScratchUnit);
  PlaneRecord record;
  record.read();
  EXPECT_EQ(record.equations, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
  for (int s = 1; s <= 4; ++s) {
    // Rows 1 and 3: the axial end forces; rows 2 and 4 carry nothing.
    EXPECT_NEAR(record.at(1, s), -ka * b[s - 1], 2e-6 * ka) << "R(1," << s << ")";
    EXPECT_NEAR(record.at(3, s), ka * b[s - 1], 2e-6 * ka) << "R(3," << s << ")";
    EXPECT_EQ(record.at(2, s), 0.0f);
    EXPECT_EQ(record.at(4, s), 0.0f);
  }
  // Load type 1 brings no element loads, so the forces stay as RIGEB cleared them.
  EXPECT_EQ(record.fixed_end, (std::array<float, 4>{}));
}

// The directions cover what member_angle tells apart: a zero dx both ways (pi/2 upward, 3*pi/2
// downward), a zero dy both ways, and one slope in each quadrant. The inclined cases turn the
// start node, the end node or both.
INSTANTIATE_TEST_SUITE_P(Stiffness, PlaneMemberMatrix,
                         ::testing::Values(PlaneMember{"TowardMinusX", 0, 0, 0, -3, 0, 0},
                                           PlaneMember{"TowardPlusX", -3, 0, 0, 0, 0, 0},
                                           PlaneMember{"VerticalUp", 1, 0, 0, 1, 2, 0},
                                           PlaneMember{"VerticalDown", 1, 2, 0, 1, 0, 0},
                                           PlaneMember{"FirstQuadrant", 0, 0, 0, 3, 4, 0},
                                           PlaneMember{"SecondQuadrant", 0, 0, 0, -3, 4, 0},
                                           PlaneMember{"ThirdQuadrant", 0, 0, 0, -3, -4, 0},
                                           PlaneMember{"FourthQuadrant", 0, 0, 0, 3, -4, 0},
                                           PlaneMember{"StartInclined30", 0, 0, 30, 4, 0, 0},
                                           PlaneMember{"EndInclined90", 0, 0, 0, 4, 0, 90},
                                           PlaneMember{"BothInclined", 1, 1, 30, 4, 5, -45},
                                           PlaneMember{"VerticalDownInclined", 0, 3, 90, 0, 0, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StiffnessStage, NodeInclinedNinetyDegreesHasItsFirstAxisAlongY) {
  VariantScope plane(plane_variant());
  // Member along +x; node 1 turned by 90: the member runs along node 1's
  // second axis backwards (global -x), and not at all along its first.
  Tables t(2, {{0, 0, 90}, {4, 0, 0}}, {{1, 2}}, 1.0f, 8.0f);
  t.assemble();
  // ka is 1 * 8 / 4 = 2. The direction is (0, -1) in node 1's axes and (1, 0) in node 2's, so b is
  // (0, 1, 1, 0) and only K(2, 2), K(2, 3) and K(3, 3) differ from zero.
  const float ka = 2.0f;
  const float expected[4][4] = {{0, 0, 0, 0}, {0, ka, ka, 0}, {0, ka, ka, 0}, {0, 0, 0, 0}};
  for (int r = 1; r <= 4; ++r) {
    for (int s = r; s <= 4; ++s) {
      EXPECT_NEAR(t.k(r, s), expected[r - 1][s - 1], 1e-6f) << "K(" << r << "," << s << ")";
    }
  }
}

TEST_F(StiffnessStage, SpaceMemberUsesDirectionCosines) {
  VariantScope space(space_variant());
  const float area = 0.5f, modulus = 700.0f;
  // The differences are 2, 3 and 6, which make the length exactly 7 and ka = 0.5 * 700 / 7 = 50.
  // Three unequal components would show up any two axes being swapped.
  const std::array<float, 3> from{1, -2, 0.5f}, to{3, 1, 6.5f};
  Tables t(3, {from, to}, {{1, 2}}, area, modulus);
  EXPECT_EQ(t.assemble(0), 6);
  double d[3], length = 0.0;
  for (int m = 0; m < 3; ++m) {
    d[m] = double{to[static_cast<std::size_t>(m)]} - from[static_cast<std::size_t>(m)];
    length += d[m] * d[m];
  }
  length = std::sqrt(length);
  const double ka = double{area} * modulus / length;
  const double b[6] = {-d[0] / length, -d[1] / length, -d[2] / length,
                       d[0] / length,  d[1] / length,  d[2] / length};
  for (int r = 1; r <= 6; ++r) {
    for (int s = r; s <= 6; ++s) {
      EXPECT_NEAR(t.k(r, s), ka * b[r - 1] * b[s - 1], 2e-6 * ka) << "K(" << r << "," << s << ")";
    }
  }
  rewind(kScratchUnit);
  std::array<std::int32_t, 6> equations;
  std::array<float, 36> r;
  read_record(kScratchUnit,
              {std::as_writable_bytes(std::span(equations)), std::as_writable_bytes(std::span(r))});
  EXPECT_EQ(equations, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
  for (int s = 1; s <= 6; ++s) {
    // R is 6 by 6 and column-major, so these are rows 1 and 4 of column s: the first row of each
    // end, carrying equal and opposite axial forces.
    EXPECT_NEAR(r[static_cast<std::size_t>((s - 1) * 6)], -ka * b[s - 1], 2e-6 * ka);
    EXPECT_NEAR(r[static_cast<std::size_t>(3 + (s - 1) * 6)], ka * b[s - 1], 2e-6 * ka);
  }
}

// Members 1-2 and 1-5: 2 * 4 + 2 in the plane, 3 * 4 + 3 in space.
struct BandCase {
  // The variant is held as a function, called wherever the case needs its variant or its program
  // name.
  const Variant& (*variant)();
  int dof;
  std::int32_t half_band;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.variant().program; }

class HalfBandwidth : public StiffnessStage, public ::testing::WithParamInterface<BandCase> {};

// Two separate ways to the half-bandwidth must agree: the one predicted from node numbers before
// assembly, and the one reached from the equations while members are added. Too small a prediction
// would let assembly write past the space checked for the band.
TEST_P(HalfBandwidth, FollowsTheWidestNodeSpan) {
  const BandCase& c = GetParam();
  VariantScope scope(c.variant());
  // The wide member is given as 5 to 1, so the span must not depend on the order of its ends. In
  // the plane its equations are 9, 10, 1 and 2, hence 10 - 1 + 1 = 10; member 1-2 alone would give
  // 4.
  Tables t(c.dof, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 1}}, {{1, 2}, {5, 1}}, 1.0f,
           1.0f);
  EXPECT_EQ(connectivity_half_bandwidth(t.conn.data(), t.elements), c.half_band);
  EXPECT_EQ(t.assemble(0), c.half_band);
  EXPECT_NE(t.k(1, c.dof * 4 + 1), 0.0f) << "node 1 x couples with node 5 x";
}

INSTANTIATE_TEST_SUITE_P(Stiffness, HalfBandwidth,
                         ::testing::Values(BandCase{plane_variant, 2, 10},
                                           BandCase{space_variant, 3, 15}),
                         [](const auto& info) {
                           return std::string(info.param.variant().program);
                         });

// The member loop does not run, so `half_band` would stay at its starting 0 if RIGEB did not raise
// it to 1 at the end.
TEST_F(StiffnessStage, WithoutMembersTheBandKeepsItsDiagonalColumn) {
  VariantScope plane(plane_variant());
  Tables t(2, {{0, 0, 0}, {1, 0, 0}}, {}, 1.0f, 1.0f);
  EXPECT_EQ(connectivity_half_bandwidth(t.conn.data(), 0), 1);
  EXPECT_EQ(t.assemble(), 1);
}

// Element loads: one member in three left alone, one named by 3.9, one
// named twice; the later record wins.
struct ElementLoad {
  // Decides how the element reads the two values of a record, and so which `elongation` applies.
  int load_type;
  // The free elongation of a member of `length` under a record's values.
  double (*elongation)(double length, double second, double third);
};

void PrintTo(const ElementLoad& c, std::ostream* os) { *os << "load type " << c.load_type; }

class ElementLoads : public StiffnessStage, public ::testing::WithParamInterface<ElementLoad> {};

// The expected forces come from holding both ends of each member: the axial force is then ka times
// the free elongation. They are checked twice, as sums in the load vector and member by member in
// the records.
TEST_P(ElementLoads, BecomeFixedEndAndNodalForces) {
  VariantScope plane(plane_variant());
  const ElementLoad& c = GetParam();
  const float area = 0.01f, modulus = 2.0e7f;
  // Node 2 is turned by 30 degrees: its nodal forces come out in its axes.
  const std::vector<std::array<float, 3>> xyz = {{0, 0, 0}, {3, 4, 30}, {6, 0, 0}, {9, 4, 0}};
  // Each member has length 5, so ka is 0.01 * 2e7 / 5 = 40000 throughout.
  const std::vector<std::array<int, 2>> members = {{1, 2}, {2, 3}, {4, 3}};
  // 3.9 must be cut to member 3, not rounded to 4. For member 1 the two records differ clearly:
  // under load type 3 the first would give a force of 100, while the last gives 40000 * 1.2e-5 *
  // 0.03 * 5 = 0.072.
  const std::vector<std::array<float, 3>> rows = {
      {1.0f, 1.0e-5f, 50.0f}, {3.9f, 2.0e-3f, -20.0f}, {1.0f, 1.2e-5f, 0.03f}};
  Tables t(2, xyz, members, area, modulus, rows);
  t.assemble(c.load_type);

  // Member L's axial fixed-end force at its start node.
  auto fixed = [&](int l, const std::array<float, 3>& row) {
    const auto& from =
        xyz[static_cast<std::size_t>(members[static_cast<std::size_t>(l - 1)][0] - 1)];
    const auto& to = xyz[static_cast<std::size_t>(members[static_cast<std::size_t>(l - 1)][1] - 1)];
    const double length = std::hypot(to[0] - from[0], to[1] - from[1]);
    return double{area} * modulus / length * c.elongation(length, row[1], row[2]);
  };
  // One force per member: member 1 takes the last row, member 2 has no record, and member 3 takes
  // the row numbered 3.9.
  const double fl[3] = {fixed(1, rows[2]), 0.0, fixed(3, rows[1])};
  // Errors are measured against the larger force, because under load type 3 member 1's force is
  // tiny beside member 3's 8000.
  const double scale = std::max(std::fabs(fl[0]), std::fabs(fl[2]));

  std::vector<double> expected(8, 0.0);
  for (int l = 1; l <= 3; ++l) {
    const int i = members[static_cast<std::size_t>(l - 1)][0];
    const int j = members[static_cast<std::size_t>(l - 1)][1];
    const auto& a = xyz[static_cast<std::size_t>(i - 1)];
    const auto& b = xyz[static_cast<std::size_t>(j - 1)];
    // Each end is projected with its own node's inclination, as equations at a node are written in
    // that node's axes.
    const auto ei = in_node_axes(b[0] - a[0], b[1] - a[1], a[2]);
    const auto ej = in_node_axes(b[0] - a[0], b[1] - a[1], b[2]);
    // A member held at both ends pushes them apart by FL1 when too long.
    for (int m = 0; m < 2; ++m) {
      // Added up rather than assigned, because members share nodes: nodes 2 and 3 each belong to
      // two of them.
      expected[static_cast<std::size_t>(2 * (i - 1) + m)] -=
          fl[l - 1] * ei[static_cast<std::size_t>(m)];
      expected[static_cast<std::size_t>(2 * (j - 1) + m)] +=
          fl[l - 1] * ej[static_cast<std::size_t>(m)];
    }
  }
  for (int e = 1; e <= 8; ++e) {
    EXPECT_NEAR(t.load(e), expected[static_cast<std::size_t>(e - 1)], 2e-6 * scale)
        << "equation " << e;
  }

  rewind(kScratchUnit);
  // Records come in member order. Member 2's must be all zero although member 1 was loaded just
  // before it, which holds because RIGEB clears the fixed-end forces on every pass.
  for (int l = 1; l <= 3; ++l) {
    PlaneRecord record;
    record.read();
    EXPECT_NEAR(record.fixed_end[0], fl[l - 1], 1e-6 * scale) << "member " << l;
    EXPECT_EQ(record.fixed_end[1], 0.0f);
    EXPECT_NEAR(record.fixed_end[2], -fl[l - 1], 1e-6 * scale) << "member " << l;
    EXPECT_EQ(record.fixed_end[3], 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stiffness, ElementLoads,
    ::testing::Values(
        // Coefficient times temperature change times length.
        ElementLoad{3, [](double length, double coefficient,
                          double change) { return coefficient * change * length; }},
        // The length error itself.
        ElementLoad{4, [](double, double error, double) { return error; }}),
    [](const auto& info) { return "LoadType" + std::to_string(info.param.load_type); });

// The record would name member 1 if it were read as an element load, so a zero load vector shows
// that types 1 and 2 leave it alone. Fresh tables for each type keep one run's sums out of the
// next.
TEST_F(StiffnessStage, NodalLoadRecordsAreNotElementLoads) {
  VariantScope plane(plane_variant());
  for (int load_type : {1, 2}) {
    Tables t(2, {{0, 0, 0}, {3, 4, 0}}, {{1, 2}}, 1.0f, 1.0f, {{1.0f, 5.0f, 5.0f}});
    t.assemble(load_type);
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(t.load(e), 0.0f) << "load type " << load_type;
  }
}

// Calls ENSAM directly with a made-up matrix, so that each value found in the band tells which
// entry of G it came from.
TEST(Assembly, PlacesTheUpperTriangleAndSkipsComponentsWithoutEquation) {
  VariantScope plane(plane_variant());
  // G(i, j) = 10 i + j, column-major; equations out of order, one missing.
  float g[16];
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) g[(i - 1) + (j - 1) * 4] = 10.0f * i + j;
  }
  const std::int32_t equations[4] = {5, 6, 0, 2};
  const float forces[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  const int n = 6;
  // Both arrays have one word past their proper size, and the checks below include it, so a write
  // just beyond the end is noticed.
  std::vector<Word> band(n * n + 1, Word{.r = 0.0f});
  std::vector<Word> rhs(n + 1, Word{.r = 0.0f});
  // Starts above zero to show that ENSAM raises an earlier value: the equations present run from 2
  // to 6, so it becomes 6 - 2 + 1 = 5. The 0 takes no part in this.
  std::int32_t half_band = 2;
  ENSAM(band.data(), g, equations, n, half_band, rhs.data(), forces);
  // `c` is a band column, not a matrix column: K(p, q) with p <= q lies at row p, column q - p +
  // 1. So K(5, 6) is at(5, 2), and column 1 holds the diagonal.
  auto at = [&](int r, int c) { return band[static_cast<std::size_t>(r - 1 + (c - 1) * n)].r; };
  EXPECT_EQ(half_band, 5);
  EXPECT_EQ(at(5, 1), 11.0f);
  EXPECT_EQ(at(5, 2), 12.0f);
  EXPECT_EQ(at(6, 1), 22.0f);
  EXPECT_EQ(at(2, 4), 14.0f);  // K(2, 5) from G(1, 4)
  EXPECT_EQ(at(2, 5), 24.0f);  // K(2, 6) from G(2, 4)
  EXPECT_EQ(at(2, 1), 44.0f);
  // All values of G are positive, so a stray addition anywhere could not cancel out and would push
  // the sum above 127.
  float placed = 0.0f;
  for (const Word& w : band) placed += w.r;
  EXPECT_EQ(placed, 11.0f + 12.0f + 22.0f + 14.0f + 24.0f + 44.0f) << "nothing else touched";
  // Forces follow their equations: the fourth goes to equation 2, the first two to 5 and 6, and
  // the third is dropped because its component has no equation.
  const float loads[] = {0, 4.0f, 0, 0, 1.0f, 2.0f, 0};
  for (int e = 1; e <= n + 1; ++e) EXPECT_EQ(rhs[static_cast<std::size_t>(e - 1)].r, loads[e - 1]);
}

// A member whose nodes coincide is refused before any stiffness is formed.
struct LengthCase {
  const char* name;
  const Variant& (*variant)();
  // The third number of a node is its inclination in the plane cases and its z in the space ones.
  std::array<float, 3> node3;
  std::array<float, 3> node4;
  std::array<int, 2> member2;
  // Only a part of the message, looked for inside the full text.
  const char* refusal;  // nullptr: accepted
};

// Cases print as their names.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

// Needs no scratch file, since check_member_lengths writes no records.
class MemberLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(MemberLengths, RefuseCoincidentOrMissingNodes) {
  const LengthCase& c = GetParam();
  VariantScope scope(c.variant());
  // The case's member stands second, between two sound ones, so the message has to name element 2
  // and not merely the first.
  Tables t(c.variant().ndof(), {{0, 0, 0}, {2, 0, 0}, c.node3, c.node4},
           {{1, 2}, c.member2, {2, 3}}, 1.0f, 1.0f);
  if (c.refusal == nullptr) {
    EXPECT_NO_THROW(check_member_lengths(t.coord.data(), t.conn.data(), t.nodes, t.elements));
    return;
  }
  try {
    check_member_lengths(t.coord.data(), t.conn.data(), t.nodes, t.elements);
    // Reached only if the check returns without throwing; FAIL then ends the test.
    FAIL() << "not refused";
  } catch (const DataError& error) {
    EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
  }
}

// The space pair that differs only in z is accepted with length 1, which shows that the third
// coordinate counts there. Nodes 0 and 0 must be refused as missing, not as zero length, so the
// range check has to come before any coordinate is read.
INSTANTIATE_TEST_SUITE_P(
    Stiffness, MemberLengths,
    ::testing::Values(
        // Column 3 of a plane node is its inclination, not a coordinate.
        LengthCase{"PlaneSamePoint",
                   plane_variant,
                   {5, 5, 0},
                   {5, 5, 30},
                   {3, 4},
                   "el elemento 2 (nodos 3 y 4) tiene longitud cero"},
        LengthCase{"PlaneOneNode",
                   plane_variant,
                   {5, 5, 0},
                   {6, 5, 0},
                   {4, 4},
                   "el elemento 2 (nodos 4 y 4) tiene longitud cero"},
        LengthCase{"SpaceApartInZ", space_variant, {5, 5, 0}, {5, 5, 1}, {3, 4}, nullptr},
        LengthCase{"SpaceSamePoint",
                   space_variant,
                   {5, 5, 1},
                   {5, 5, 1},
                   {4, 3},
                   "el elemento 2 (nodos 4 y 3) tiene longitud cero"},
        LengthCase{"NodeNeverGiven",
                   plane_variant,
                   {5, 5, 0},
                   {6, 5, 0},
                   {0, 0},
                   "el elemento 2 (nodos 0 y 0) tiene un nodo que no existe"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace truss
