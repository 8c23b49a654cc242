// Whole analyses from the stiffness stage to the report, checked against
// trusses solved by hand (method of joints and compatibility) and against
// the report's layout, byte for byte, on a result file.
#include "analysis/results.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/solver.h"
#include "analysis/stiffness.h"
#include "analysis/supports_loads.h"
#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "model/variant.h"
#include "model/work_array.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/string_console.h"
#include "testing/truss_problem.h"

namespace truss {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

using Problem = TrussProblem;

// Lays the problem out in the work array, then runs the stages as the driver
// does, the report going to unit 6.
void analyse(const Problem& p, WorkArray& work) {
  const LaidOutProblem t = lay_out(p, work);
  const std::int32_t n = t.nodes, e = t.elements, l = t.load_records, equations = t.equations;
  check_member_lengths(t.coord, t.conn, n, e);
  std::int32_t half_band = 0;
  RIGEB(t.eq, t.coord, t.conn, t.sections, t.properties, t.loads, t.rhs, t.band, n, equations,
        t.section_count, e, half_band, t.load_type, l);
  Word* extents = t.band + static_cast<std::ptrdiff_t>(equations) * half_band;
  RESORT(t.codes, t.eq, t.band, equations, half_band, n);
  if (!variant().has_load_types || t.load_type == 1 || t.load_type == 2) {
    CARGAS(t.eq, t.loads, t.rhs, equations, n, l);
  }
  TRIA(equations, half_band, t.band, extents);
  BACKS(equations, half_band, t.band, extents, t.rhs);
  write_results(single_results(t.eq, t.coord, t.rhs, n, e, t.codes, t.loads, t.load_type, l));
}

// The numbers of the three tables, by node or member number.
struct Tables {
  std::map<int, std::vector<double>> displacements;
  std::map<int, std::vector<double>> reactions;
  std::map<int, double> forces;
};

Tables parse(const std::string& report) {
  Tables t;
  std::map<int, std::vector<double>>* rows = nullptr;
  bool in_forces = false;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("Desplazamientos nodales") != std::string::npos) rows = &t.displacements;
    if (line.find("Reacciones") != std::string::npos) rows = &t.reactions;
    if (line.find("Fuerzas en l") != std::string::npos) {
      rows = nullptr;
      in_forces = true;
    }
    std::istringstream words(line);
    int number;
    if (!(words >> number)) continue;
    std::vector<double> values;
    double value;
    while (words >> value) values.push_back(value);
    if (values.empty()) continue;
    if (in_forces) {
      t.forces[number] = values[0];
    } else if (rows != nullptr) {
      (*rows)[number] = values;
    }
  }
  return t;
}

// The channels of one run; the report goes to a result file of its own.
class Analysis : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ =
        ::testing::TempDir() + "truss_results_" + std::to_string(::getpid()) + "_" + name + ".res";
    open_scratch(kScratchUnit);
    open_output(kOutputUnit, path_);
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // The result file's bytes.
  std::string run(const Variant& v, const Problem& p) {
    VariantScope scope(v);
    analyse(p, *work_);
    close(kOutputUnit);
    std::ifstream in(path_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  static void expect_near(const std::vector<double>& printed, const std::vector<double>& expected,
                          double tolerance, const std::string& what) {
    ASSERT_EQ(printed.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(printed[i], expected[i], tolerance) << what << ", value " << i + 1;
    }
  }

  StringConsole console_{""};
  IoSystem system_{console_, {}};
  IoScope io_{system_};
  std::unique_ptr<WorkArray> work_ = std::make_unique<WorkArray>();
  std::string path_;
};

// Printed precision: 3 decimals for displacements and reactions, 4 for
// forces, plus what single precision loses.
constexpr double kPlaces3 = 1.5e-3;
constexpr double kPlaces4 = 2e-4;

// The triangle (0,0) - (6,0) - (3,4), pinned at node 1 and on rollers at
// node 2, whose rolling plane rises at beta. By hand: reactions from the
// moments about node 1, member forces from the joints, node 2 moving along
// its plane and node 3 from the two member elongations.
struct Triangle {
  std::array<double, 2> u2, u3;
  std::array<double, 2> r1, r2;
  double n12, n13, n23;
};

Triangle solve_triangle(double px, double py, double beta_degrees, double ea,
                        double free_elongation_12 = 0.0) {
  const double beta = beta_degrees * kDegree;
  Triangle t;
  const double rho = (4.0 * px - 3.0 * py) / (6.0 * std::cos(beta));
  t.r2 = {-rho * std::sin(beta), rho * std::cos(beta)};
  t.r1 = {-px - t.r2[0], -py - t.r2[1]};
  t.n23 = -t.r2[1] / 0.8;
  t.n12 = t.r2[0] - 0.6 * t.n23;
  t.n13 = -t.r1[1] / 0.8;
  const double e12 = t.n12 * 6.0 / ea + free_elongation_12;
  const double e13 = t.n13 * 5.0 / ea;
  const double e23 = t.n23 * 5.0 / ea;
  const double along = e12 / std::cos(beta);
  t.u2 = {along * std::cos(beta), along * std::sin(beta)};
  const double v = (e13 + e23 - 0.6 * t.u2[0] + 0.8 * t.u2[1]) / 1.6;
  t.u3 = {(e13 - 0.8 * v) / 0.6, v};
  return t;
}

struct TriangleCase {
  const char* name;
  double beta;    // rolling plane at node 2
  bool turned;    // nodes 2 and 3 given in axes turned by 90 degrees
  bool reversed;  // members given end node first
};

// Cases print as their names.
void PrintTo(const TriangleCase& c, std::ostream* os) { *os << c.name; }

class TriangleUnderLoad : public Analysis, public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(TriangleUnderLoad, MatchesTheMethodOfJoints) {
  const TriangleCase& c = GetParam();
  const float px = 6.0f, py = -12.0f;
  Problem p;
  p.area = 2.0f;
  p.moduli = {5.0f};
  p.nodes = {{0, 0, 0}, {6, 0, static_cast<float>(c.beta)}, {3, 4, 0}};
  p.supports = {{1, 1, 1, 0}, {2, 0, 1, 0}};
  p.loads = {{3, px, py, 0}};
  if (c.turned) {
    // First axis along global y, second along global -x: a roller on a
    // horizontal plane is held along the first axis, and the load is given
    // in the turned axes.
    p.nodes[1][2] = 90;
    p.nodes[2][2] = 90;
    p.supports[1] = {2, 1, 0, 0};
    p.loads = {{3, py, -px, 0}};
  }
  p.members = {{1, 2}, {1, 3}, {2, 3}};
  if (c.reversed) p.members = {{2, 1}, {3, 1}, {3, 2}};

  const Tables t = parse(run(plane_variant(), p));
  const Triangle hand = solve_triangle(px, py, c.beta, 10.0);
  expect_near(t.displacements.at(1), {0, 0}, kPlaces3, "node 1");
  expect_near(t.displacements.at(2), {hand.u2[0], hand.u2[1]}, kPlaces3, "node 2");
  expect_near(t.displacements.at(3), {hand.u3[0], hand.u3[1]}, kPlaces3, "node 3");
  ASSERT_EQ(t.reactions.size(), 2u) << "only supported nodes get a reaction line";
  expect_near(t.reactions.at(1), {hand.r1[0], hand.r1[1]}, kPlaces3, "reaction 1");
  expect_near(t.reactions.at(2), {hand.r2[0], hand.r2[1]}, kPlaces3, "reaction 2");
  ASSERT_EQ(t.forces.size(), 3u);
  EXPECT_NEAR(t.forces.at(1), hand.n12, kPlaces4);
  EXPECT_NEAR(t.forces.at(2), hand.n13, kPlaces4);
  EXPECT_NEAR(t.forces.at(3), hand.n23, kPlaces4);
}

INSTANTIATE_TEST_SUITE_P(Results, TriangleUnderLoad,
                         ::testing::Values(TriangleCase{"Roller", 0, false, false},
                                           TriangleCase{"MembersReversed", 0, false, true},
                                           TriangleCase{"RollerOnPlaneAt30", 30, false, false},
                                           TriangleCase{"NodesTurned90", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Analysis, LengthErrorInADeterminateTrussMovesNodesWithoutForces) {
  Problem p;
  p.area = 2.0f;
  p.moduli = {5.0f};
  p.nodes = {{0, 0, 0}, {6, 0, 0}, {3, 4, 0}};
  p.members = {{1, 2}, {1, 3}, {2, 3}};
  p.supports = {{1, 1, 1, 0}, {2, 0, 1, 0}};
  p.load_type = 4;
  p.loads = {{1, 0.6f, 0, 0}};
  const Tables t = parse(run(plane_variant(), p));
  const Triangle hand = solve_triangle(0, 0, 0, 10.0, 0.6);
  expect_near(t.displacements.at(2), {hand.u2[0], hand.u2[1]}, kPlaces3, "node 2");
  expect_near(t.displacements.at(3), {hand.u3[0], hand.u3[1]}, kPlaces3, "node 3");
  expect_near(t.reactions.at(1), {0, 0}, kPlaces3, "reaction 1");
  expect_near(t.reactions.at(2), {0, 0}, kPlaces3, "reaction 2");
  for (int m = 1; m <= 3; ++m) EXPECT_NEAR(t.forces.at(m), 0.0, kPlaces4) << "member " << m;
}

TEST_F(Analysis, TemperatureRiseBetweenFixedSupportsCompresses) {
  // N = -E A alpha dT; the supports push back along the member. Node 2 is
  // held in axes turned by 30 degrees, which must not change the answer.
  const float area = 0.005f, modulus = 2.0e8f, alpha = 1.2e-5f, rise = 30.0f;
  Problem p;
  p.area = area;
  p.moduli = {modulus};
  p.nodes = {{0, 0, 0}, {3, 4, 30}};
  p.members = {{1, 2}};
  p.supports = {{1, 1, 1, 0}, {2, 1, 1, 0}};
  p.load_type = 3;
  p.loads = {{1, alpha, rise, 0}};
  const Tables t = parse(run(plane_variant(), p));
  const double n = -double{modulus} * area * alpha * rise;
  EXPECT_NEAR(t.forces.at(1), n, kPlaces4);
  expect_near(t.displacements.at(1), {0, 0}, kPlaces3, "node 1");
  expect_near(t.displacements.at(2), {0, 0}, kPlaces3, "node 2");
  expect_near(t.reactions.at(1), {-n * 0.6, -n * 0.8}, kPlaces3, "reaction 1");
  expect_near(t.reactions.at(2), {n * 0.6, n * 0.8}, kPlaces3, "reaction 2");
}

// Three bars from supports 1, 2, 3 meet at node 4; support 2 is moved by a
// forced displacement given in its own axes, turned by `beta`, and in the
// second case supports 1 and 3 are moved too, each reaction then from its
// own members. The compatibility of node 4 is solved in the test (2 x 2,
// double precision).
class SupportSettlement : public Analysis,
                          public ::testing::WithParamInterface<std::tuple<double, int>> {};

TEST_P(SupportSettlement, ReactionsComeFromEquilibrium) {
  const double beta = std::get<0>(GetParam());
  // Along and across each support's axes, by support; support 2 in both cases.
  const std::array<std::array<double, 2>, 3> moved[2] = {
      {{{0, 0}, {0.05, -0.3}, {0, 0}}},
      {{{-0.02, 0.1}, {0.05, -0.3}, {0.0, -0.15}}},
  };
  const auto& forced = moved[std::get<1>(GetParam())];
  const double ea = 1000.0;
  const std::array<std::array<double, 2>, 4> at = {{{-3, 4}, {0, 4}, {3, 4}, {0, 0}}};
  Problem p;
  p.area = 10.0f;
  p.moduli = {100.0f};
  for (const auto& a : at)
    p.nodes.push_back({static_cast<float>(a[0]), static_cast<float>(a[1]), 0});
  p.nodes[1][2] = static_cast<float>(beta);
  p.members = {{1, 4}, {4, 2}, {3, 4}};
  p.supports = {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}};
  p.load_type = 2;
  std::array<std::array<double, 2>, 3> u = {};
  for (int i = 0; i < 3; ++i) {
    const auto& f = forced[static_cast<std::size_t>(i)];
    if (i != 1 && f == std::array<double, 2>{}) continue;
    p.loads.push_back(
        {static_cast<float>(i + 1), static_cast<float>(f[0]), static_cast<float>(f[1]), 0});
    const double b = i == 1 ? beta * kDegree : 0.0;
    u[static_cast<std::size_t>(i)] = {f[0] * std::cos(b) - f[1] * std::sin(b),
                                      f[0] * std::sin(b) + f[1] * std::cos(b)};
  }
  // Node 4: sum of k n n^T (u4 - u_i) = 0, n the unit vector from support i.
  double k11 = 0, k12 = 0, k22 = 0, f1 = 0, f2 = 0;
  std::array<std::array<double, 2>, 3> unit;
  std::array<double, 3> stiffness;
  for (int i = 0; i < 3; ++i) {
    const double dx = at[3][0] - at[static_cast<std::size_t>(i)][0];
    const double dy = at[3][1] - at[static_cast<std::size_t>(i)][1];
    const double length = std::hypot(dx, dy);
    unit[static_cast<std::size_t>(i)] = {dx / length, dy / length};
    stiffness[static_cast<std::size_t>(i)] = ea / length;
    const auto& n = unit[static_cast<std::size_t>(i)];
    const double k = stiffness[static_cast<std::size_t>(i)];
    const double along =
        n[0] * u[static_cast<std::size_t>(i)][0] + n[1] * u[static_cast<std::size_t>(i)][1];
    k11 += k * n[0] * n[0];
    k12 += k * n[0] * n[1];
    k22 += k * n[1] * n[1];
    f1 += k * n[0] * along;
    f2 += k * n[1] * along;
  }
  const double det = k11 * k22 - k12 * k12;
  const std::array<double, 2> u4 = {(f1 * k22 - f2 * k12) / det, (k11 * f2 - k12 * f1) / det};
  std::array<double, 3> tension;
  for (int i = 0; i < 3; ++i) {
    const auto& n = unit[static_cast<std::size_t>(i)];
    const auto& ui = u[static_cast<std::size_t>(i)];
    tension[static_cast<std::size_t>(i)] =
        stiffness[static_cast<std::size_t>(i)] * ((u4[0] - ui[0]) * n[0] + (u4[1] - ui[1]) * n[1]);
  }

  const Tables t = parse(run(plane_variant(), p));
  for (int i = 0; i < 3; ++i) {
    const auto& ui = u[static_cast<std::size_t>(i)];
    expect_near(t.displacements.at(i + 1), {ui[0], ui[1]}, kPlaces3,
                "node " + std::to_string(i + 1));
  }
  expect_near(t.displacements.at(4), {u4[0], u4[1]}, kPlaces3, "node 4");
  const int member_of_support[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    const auto& n = unit[static_cast<std::size_t>(i)];
    const double s = tension[static_cast<std::size_t>(i)];
    // A bar in tension pulls its support towards node 4; the support pulls back.
    expect_near(t.reactions.at(i + 1), {-s * n[0], -s * n[1]}, kPlaces3,
                "reaction " + std::to_string(i + 1));
    EXPECT_NEAR(t.forces.at(member_of_support[i]), s, kPlaces4) << "member " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Results, SupportSettlement,
                         ::testing::Combine(::testing::Values(0.0, 30.0), ::testing::Values(0, 1)));

TEST_F(Analysis, SpaceTripodMatchesTheJointEquations) {
  // Supports 1 to 3 on the ground, apex 4 loaded; members given both ways.
  const std::array<std::array<double, 3>, 4> at = {{{0, 0, 0}, {6, 0, 0}, {3, 6, 0}, {3, 2, 4}}};
  const std::array<double, 3> load = {5, -4, -20};
  const double ea = 100.0;
  Problem p;
  p.area = 4.0f;
  p.moduli = {25.0f};
  for (const auto& a : at) {
    p.nodes.push_back(
        {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])});
  }
  p.members = {{4, 1}, {2, 4}, {4, 3}};
  p.supports = {{1, 1, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}};
  p.loads = {
      {4, static_cast<float>(load[0]), static_cast<float>(load[1]), static_cast<float>(load[2])}};

  // m_i: unit vector from the apex to support i; the apex balances
  // sum N_i m_i + load = 0, and each bar stretches by N L / EA =
  // -u4 . m_i. Both 3 x 3 systems by Cramer's rule.
  double m[3][3], length[3];
  for (int i = 0; i < 3; ++i) {
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
      m[i][c] = at[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] -
                at[3][static_cast<std::size_t>(c)];
      sum += m[i][c] * m[i][c];
    }
    length[i] = std::sqrt(sum);
    for (int c = 0; c < 3; ++c) m[i][c] /= length[i];
  }
  auto det3 = [](const double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  // Columns of the equilibrium matrix are the m_i.
  double a[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) a[r][c] = m[c][r];
  }
  const double d = det3(a);
  double n[3];
  for (int i = 0; i < 3; ++i) {
    double ai[3][3];
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) ai[r][c] = c == i ? -load[static_cast<std::size_t>(r)] : a[r][c];
    }
    n[i] = det3(ai) / d;
  }
  // Rows of the compatibility matrix are -m_i.
  double b[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) b[r][c] = -m[r][c];
  }
  const double db = det3(b);
  double u4[3];
  for (int c = 0; c < 3; ++c) {
    double bc[3][3];
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 3; ++k) bc[r][k] = k == c ? n[r] * length[r] / ea : b[r][k];
    }
    u4[c] = det3(bc) / db;
  }

  const Tables t = parse(run(space_variant(), p));
  expect_near(t.displacements.at(4), {u4[0], u4[1], u4[2]}, kPlaces3, "apex");
  for (int i = 0; i < 3; ++i) {
    expect_near(t.displacements.at(i + 1), {0, 0, 0}, kPlaces3, "support");
    // The support holds the bar's end: N_i m_i on the structure.
    expect_near(t.reactions.at(i + 1), {n[i] * m[i][0], n[i] * m[i][1], n[i] * m[i][2]}, kPlaces3,
                "reaction " + std::to_string(i + 1));
    EXPECT_NEAR(t.forces.at(i + 1), n[i], kPlaces4) << "member " << i + 1;
  }
}

std::string crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

TEST_F(Analysis, PlaneReportLayout) {
  // The triangle with EA = 10 and a load (6, -12) at node 3; by hand:
  // node 2 moves 4.5, node 3 (6.41667, -6.375); reactions (-6, 2) and
  // (0, 10); forces 7.5, -2.5, -12.5.
  Problem p;
  p.area = 2.0f;
  p.moduli = {5.0f};
  p.nodes = {{0, 0, 0}, {6, 0, 0}, {3, 4, 0}};
  p.members = {{1, 2}, {1, 3}, {2, 3}};
  p.supports = {{1, 1, 1, 0}, {2, 0, 1, 0}};
  p.loads = {{3, 6, -12, 0}};
  EXPECT_EQ(run(plane_variant(), p),
            crlf({"",
                  "",
                  "",
                  "     DESPLAZAMIENTOS RESULTANTES, REACCIONES Y FUERZAS EN LAS BARRAS",
                  "",
                  "     Desplazamientos nodales: ",
                  "",
                  "     Nodo        Desp. en x      Desp. en y",
                  "",
                  "       1              .000           .000",
                  "       2             4.500           .000",
                  "       3             6.417         -6.375",
                  "",
                  "",
                  "     Reacciones: ",
                  "",
                  "     Nodo          Fuerza en X           Fuerza en Y  ",
                  "",
                  "       1                  -6.000                 2.000",
                  "       2                    .000                10.000",
                  "",
                  "",
                  "     Fuerzas en los elementos:",
                  "",
                  "     Elemento     Axial",
                  "",
                  "       1                7.5000",
                  "       2               -2.5000",
                  "       3              -12.5000",
                  "  ",
                  "    ***** FIN DEL PROGRAMA *****",
                  "  "}));
}

TEST_F(Analysis, SpaceReportLayout) {
  // Three bars along the axes from the loaded apex 4 at the origin, EA / L
  // = 5: N = -P along each axis, u4 = P / 5.
  Problem p;
  p.area = 2.0f;
  p.moduli = {5.0f};
  p.nodes = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0, 0, 0}};
  p.members = {{1, 4}, {4, 2}, {3, 4}};
  p.supports = {{1, 1, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}};
  p.loads = {{4, 3, -6, 9}};
  EXPECT_EQ(run(space_variant(), p),
            crlf({"",
                  "",
                  "",
                  "     DESPLAZAMIENTOS RESULTANTES, REACCIONES Y FUERZAS EN LAS BARRAS",
                  "",
                  "     Desplazamientos nodales: ",
                  "",
                  "     Nodo         Desp. x         Desp. y         Desp. z",
                  "",
                  "       1              .000           .000           .000",
                  "       2              .000           .000           .000",
                  "       3              .000           .000           .000",
                  "       4              .600         -1.200          1.800",
                  "",
                  "",
                  "     Reacciones: ",
                  "",
                  "     Nodo     Fuerza en X     Fuerza en Y     Fuerza en Z",
                  "",
                  "       1            -3.000            .000            .000",
                  "       2              .000           6.000            .000",
                  "       3              .000            .000          -9.000",
                  "",
                  "",
                  "     Fuerzas en las barras:",
                  "",
                  "     Elemento     Axial",
                  "",
                  "       1         -3.0000",
                  "       2          6.0000",
                  "       3         -9.0000",
                  "  ",
                  "    ***** FIN DEL PROGRAMA *****",
                  "  "}));
}

}  // namespace
}  // namespace truss
