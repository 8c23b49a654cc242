// The worked solution of whole runs, read back from its text: each member's
// matrices against formulas of the test's own, the assembled matrix
// against the sum of the members', K u against the loads and reactions,
// and the solution against the exact solvers; its LaTeX form balanced,
// escaped and, where a LaTeX is installed, compiled.
#include "outputs/worked_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "deriz/frame_variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/exact_frame.h"
#include "testing/exact_truss.h"
#include "testing/report_tables.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

using frame::ExactFrame;

// A problem, what the test knows of it and its exact solution.
struct Problem {
  const Variant* variant;
  std::string data;
  int ndof;
  bool frame;
  std::vector<std::array<double, 3>> xyz;
  std::vector<double> theta;  // radians, per node
  std::vector<std::array<int, 2>> members;
  std::vector<std::array<double, 3>> section;  // per member: area, modulus, inertia
  std::vector<std::array<double, 3>> u;        // global, per node
  std::vector<std::array<double, 3>> reactions;
  std::vector<bool> supported;
  // Per member, in member axes as the worked solution gives them (force on
  // the member at each end).
  std::vector<std::vector<double>> end_forces;
  // Per node, the spring constants of its components (a frame's).
  std::vector<std::array<double, 3>> springs = {};
  // Per member, a frame's hinged ends: 1 the start, 2 the end, 3 both.
  std::vector<int> released = {};
};

Problem from_truss(const ExactTruss& t, const std::string& title = "Prueba") {
  Problem p{t.space ? &space_variant() : &plane_variant(),
            t.data_file(title),
            t.space ? 3 : 2,
            false,
            t.nodes,
            std::vector<double>(t.nodes.size(), 0.0),
            t.members,
            {},
            {},
            {},
            {},
            {}};
  for (const auto& s : t.supports) {
    p.theta[static_cast<std::size_t>(s.node - 1)] = s.inclination * std::numbers::pi / 180.0;
  }
  for (const int s : t.section_of) {
    const auto& sec = t.sections[static_cast<std::size_t>(s - 1)];
    p.section.push_back({sec[0], sec[1], 0.0});
  }
  const ExactSolution e = solve_exactly(t);
  p.u = e.displacements;
  p.reactions = e.reactions;
  p.supported = e.supported;
  for (const double n : e.axial) {
    std::vector<double> f(static_cast<std::size_t>(2 * p.ndof), 0.0);
    f[0] = -n;  // tension pulls the start end forward
    f[static_cast<std::size_t>(p.ndof)] = n;
    p.end_forces.push_back(f);
  }
  return p;
}

Problem from_frame(const ExactFrame& f) {
  Problem p{&frame::frame_variant(),
            f.data_file("Marco"),
            3,
            true,
            {},
            {},
            f.members,
            {},
            {},
            {},
            {},
            {}};
  for (const auto& n : f.nodes) p.xyz.push_back({n[0], n[1], 0.0});
  p.theta.assign(f.nodes.size(), 0.0);
  for (const auto& s : f.supports) {
    p.theta[static_cast<std::size_t>(s.node - 1)] = s.inclination * std::numbers::pi / 180.0;
  }
  for (const int s : f.section_of) {
    const auto& sec = f.sections[static_cast<std::size_t>(s - 1)];
    p.section.push_back({sec[0], sec[2], sec[1]});
  }
  const frame::FrameSolution e = frame::solve_frame(f);
  p.u = e.displacements;
  p.reactions = e.reactions;
  p.supported = e.supported;
  for (const auto& ends : e.end_forces) {
    // Axial tension positive at both ends: the start's force points back.
    p.end_forces.push_back({-ends[0], ends[1], ends[2], ends[3], ends[4], ends[5]});
  }
  p.released.assign(f.members.size(), 0);
  for (const auto& [member, ends] : f.releases)
    p.released[static_cast<std::size_t>(member - 1)] |= ends;
  p.springs.assign(f.nodes.size(), {0, 0, 0});
  for (const auto& k : f.springs) {
    for (std::size_t j = 0; j < 3; ++j)
      p.springs[static_cast<std::size_t>(k[0] - 1)][j] += k[j + 1];
  }
  return p;
}

// The README's three-node truss: a pin and a roller on a plane at 30 degrees.
ExactTruss inclined_roller() {
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {4000, 0, 0}, {2000, 2000, 0}};
  t.members = {{1, 3}, {3, 2}, {1, 2}};
  t.supports = {{1, {1, 1, 0}, 0}, {2, {0, 1, 0}, 30}};
  t.sections = {{1000, 200}};
  t.section_of = {1, 1, 1};
  t.loads = {{3, 0.0, -10.0, 0}};
  return t;
}

ExactTruss tripod() {
  ExactTruss t;
  t.space = true;
  t.nodes = {{3000, 0, 0}, {-1500, 2600, 0}, {-1500, -2600, 0}, {0, 0, 4000}};
  t.members = {{1, 4}, {2, 4}, {3, 4}};
  t.supports = {{1, {1, 1, 1}}, {2, {1, 1, 1}}, {3, {1, 1, 1}}};
  t.sections = {{2000, 210}, {1500, 210}};
  t.section_of = {1, 2, 1};
  t.loads = {{4, 10.0, -5.0, -50.0}};
  return t;
}

// A Warren girder numbered along its bottom chord, then its top chord: the
// programs renumber it (half-bandwidth 12 in the file's order, 6 in theirs).
ExactTruss chords_apart() {
  ExactTruss t;
  for (int k = 0; k <= 4; ++k) t.nodes.push_back({2000.0 * k, 0, 0});
  for (int k = 0; k < 4; ++k) t.nodes.push_back({2000.0 * k + 1000, 1500, 0});
  for (int k = 1; k <= 4; ++k) t.members.push_back({k, k + 1});
  for (int k = 6; k <= 8; ++k) t.members.push_back({k, k + 1});
  for (int k = 0; k < 4; ++k) {
    t.members.push_back({k + 1, k + 6});
    t.members.push_back({k + 6, k + 2});
  }
  t.supports = {{1, {1, 1, 0}, 0}, {5, {0, 1, 0}, 0}};
  t.sections = {{1000, 200}};
  t.section_of.assign(t.members.size(), 1);
  t.loads = {{7, 0.0, -10.0, 0}, {8, 5.0, -10.0, 0}};
  return t;
}

// Forced displacements: a support settles and another slides along its plane.
ExactTruss settling() {
  ExactTruss t = inclined_roller();
  t.nodes.push_back({4000, 3000, 0});
  t.members.push_back({3, 4});
  t.members.push_back({2, 4});
  t.supports = {{1, {1, 1, 0}, 0}, {2, {0, 1, 0}, 30}, {4, {1, 0, 0}, 0}};
  t.section_of = {1, 1, 1, 1, 1};
  t.load_type = 2;
  t.loads = {{1, 0.0, -2.0, 0}, {4, 1.5, 0.0, 0}};
  return t;
}

// A temperature change of one bar of a truss held once more than it needs.
ExactTruss heated() {
  ExactTruss t = settling();
  t.load_type = 3;
  t.loads = {{3, 1.2e-5, 40.0, 0}};
  return t;
}

// A bar made too long, in the same truss.
ExactTruss lengthened() {
  ExactTruss t = settling();
  t.load_type = 4;
  t.loads = {{4, 1.5, 0, 0}};
  return t;
}

// A portal frame, fixed at one foot, on an inclined roller at the other,
// with a uniform load on the beam and a point load on a column.
ExactFrame portal() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
  f.members = {{1, 2}, {2, 3}, {4, 3}};
  f.supports = {{1, {1, 1, 1}, 0}, {4, {0, 1, 0}, 30}};
  f.sections = {{0.012, 1.6e-4, 2.0e8}, {0.02, 4e-4, 2.0e8}};
  f.section_of = {1, 2, 1};
  f.nodal_loads = {{2, 15, 0, 0}};
  f.member_loads = {{2, 1, -12, 0}, {1, 2, 8, 1.5}};
  return f;
}

// The plain text read back: matrices and tables by their heads.
class WorkedText {
 public:
  explicit WorkedText(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }

  // The first line at or after `from` that starts with `start`; fails
  // the test when there is none.
  std::size_t find(const std::string& start, std::size_t from = 0) const {
    for (std::size_t a = from; a < lines_.size(); ++a) {
      if (lines_[a].rfind(start, 0) == 0) return a;
    }
    ADD_FAILURE() << "no line starts with \"" << start << "\"";
    return lines_.size();
  }

  // The matrix `name` whose first block is the first after line `from`:
  // entries by their row and column heads.
  std::map<std::pair<int, int>, double> matrix(const std::string& name, std::size_t from) const {
    std::map<std::pair<int, int>, double> entries;
    std::size_t a = from;
    for (;;) {
      while (a < lines_.size() && !is_head(lines_[a], name)) ++a;
      if (a >= lines_.size()) break;
      const std::string& head = lines_[a];
      double scale = 1.0;
      if (const auto at = head.find(", por "); at != std::string::npos) {
        scale = std::stod(head.substr(at + 6));
      }
      const std::vector<std::string> columns = words(lines_[a + 1]);
      for (a += 2; a < lines_.size() && !lines_[a].empty(); ++a) {
        const std::vector<std::string> cells = words(lines_[a]);
        EXPECT_EQ(cells.size(), columns.size() + 1) << lines_[a];
        for (std::size_t c = 0; c + 1 < cells.size() && c < columns.size(); ++c) {
          entries[{std::stoi(cells[0]), std::stoi(columns[c])}] = std::stod(cells[c + 1]) * scale;
        }
      }
      // A further block of the same matrix follows after one empty line.
      if (a + 1 >= lines_.size() || !is_head(lines_[a + 1], name)) break;
      ++a;
    }
    EXPECT_FALSE(entries.empty()) << name;
    return entries;
  }

  // The rows of the table under the paragraph line that starts with
  // `paragraph` (at or after `from`), each split at blanks.
  std::vector<std::vector<std::string>> table(const std::string& paragraph,
                                              std::size_t from = 0) const {
    std::size_t a = find(paragraph, from);
    while (a < lines_.size() && !lines_[a].empty()) ++a;  // the paragraph's end
    std::vector<std::vector<std::string>> rows;
    for (a += 2; a < lines_.size() && !lines_[a].empty(); ++a) rows.push_back(words(lines_[a]));
    return rows;
  }

  // The paragraph that starts with `start`, its lines joined.
  std::string paragraph(const std::string& start, std::size_t from = 0) const {
    std::string text;
    for (std::size_t a = find(start, from); a < lines_.size() && !lines_[a].empty(); ++a) {
      text += lines_[a] + " ";
    }
    return text;
  }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static bool is_head(const std::string& line, const std::string& name) {
    if (line.rfind(name, 0) != 0) return false;
    const std::string rest = line.substr(name.size());
    return rest == ":" || rest.rfind(", columnas", 0) == 0 || rest.rfind(", por", 0) == 0;
  }
  static std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    return w;
  }
  std::vector<std::string> lines_;
};

using Matrix = std::vector<std::vector<double>>;

Matrix zeros(std::size_t n) { return Matrix(n, std::vector<double>(n, 0.0)); }

// The test's own member matrices: k' of a bar or a frame member, and T
// from the member's angle less each end's inclination (the plane) or its
// direction cosines (space, whose bar needs only rows 1 and 4).
void own_matrices(const Problem& p, std::size_t l, Matrix& k, Matrix& t) {
  const auto nd = static_cast<std::size_t>(p.ndof);
  const std::size_t n = 2 * nd;
  const auto& [i, j] = p.members[l];
  const auto& a = p.xyz[static_cast<std::size_t>(i - 1)];
  const auto& b = p.xyz[static_cast<std::size_t>(j - 1)];
  double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const auto& [area, modulus, inertia] = p.section[l];
  k = zeros(n);
  t = zeros(n);
  const double ea = area * modulus / length;
  k[0][0] = k[nd][nd] = ea;
  k[0][nd] = k[nd][0] = -ea;
  if (p.frame) {
    const double ei = modulus * inertia, l2 = length * length;
    const double v[4][4] = {
        {12 * ei / (l2 * length), 6 * ei / l2, -12 * ei / (l2 * length), 6 * ei / l2},
        {6 * ei / l2, 4 * ei / length, -6 * ei / l2, 2 * ei / length},
        {-12 * ei / (l2 * length), -6 * ei / l2, 12 * ei / (l2 * length), -6 * ei / l2},
        {6 * ei / l2, 2 * ei / length, -6 * ei / l2, 4 * ei / length}};
    const std::size_t at[4] = {1, 2, 4, 5};
    for (std::size_t r = 0; r < 4; ++r) {
      for (std::size_t c = 0; c < 4; ++c) k[at[r]][at[c]] = v[r][c];
    }
    // A hinged end's rotation condensed out: its moment is nothing.
    const int released = p.released.empty() ? 0 : p.released[l];
    for (const std::size_t r : {std::size_t{2}, std::size_t{5}}) {
      if ((released & (r == 2 ? 1 : 2)) == 0 || k[r][r] == 0.0) continue;
      const Matrix before = k;
      for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) k[a][b] -= before[a][r] * before[r][b] / before[r][r];
      }
    }
  }
  if (nd == 3 && !p.frame) {
    for (std::size_t c = 0; c < 3; ++c) t[0][c] = t[3][3 + c] = d[c] / length;
    return;
  }
  for (std::size_t end = 0; end < 2; ++end) {
    const double phi =
        std::atan2(d[1], d[0]) - p.theta[static_cast<std::size_t>(p.members[l][end] - 1)];
    const std::size_t o = end * nd;
    t[o][o] = t[o + 1][o + 1] = std::cos(phi);
    t[o][o + 1] = std::sin(phi);
    t[o + 1][o] = -std::sin(phi);
    if (p.frame) t[o + 2][o + 2] = 1.0;
  }
}

double largest(const Matrix& m) {
  double x = 0.0;
  for (const auto& row : m) {
    for (const double v : row) x = std::max(x, std::fabs(v));
  }
  return x;
}

// Six printed digits of the largest entry of a matrix block.
constexpr double kPrinted = 2e-5;

// A combination's terms: case and factor.
using Terms = std::vector<std::pair<int, double>>;

class WorkedSolutionRun : public RunFixture {
 protected:
  template <typename Structure, typename To>
  void expect_cases(const std::vector<Structure>& cases, const std::vector<Terms>& combinations,
                    const std::vector<Terms>& merged, To to_problem, const std::string& alone_text,
                    std::string& text);

  RunResult solve(const Problem& p, const std::string& steps) {
    return solve(*p.variant, p.data, steps);
  }
  RunResult solve(const Variant& v, const std::string& data, const std::string& steps) {
    write_file("d.dat", data);
    return run(v, "", {"--pasos", steps, "d.dat", "r.res"});
  }

  // Every number of the worked solution of `p` against the test's own;
  // where `data` is given, the run is of it (`p` with further cases), and
  // the assembled K goes to `assembled`.
  void expect_worked(const Problem& p, const std::string& data = "",
                     Matrix* assembled_k = nullptr) {
    write_file("d.dat", data.empty() ? p.data : data);
    const RunResult r = run(*p.variant, "", {"--pasos", "pasos.txt", "d.dat", "r.res"});
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string text = read_file("pasos.txt");
    const WorkedText w(text);
    for (const std::string& line : w.lines()) {
      EXPECT_LE(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }),
                80)
          << line;
    }
    const auto nd = static_cast<std::size_t>(p.ndof);
    const std::size_t nodes = p.xyz.size();
    const std::size_t n = nd * nodes;

    // The numbering, from the table of nodes.
    std::vector<std::vector<int>> eq(nodes);
    const auto node_rows = w.table("Nodos (código 1");
    ASSERT_EQ(node_rows.size(), nodes);
    for (std::size_t a = 0; a < nodes; ++a) {
      for (std::size_t j = 0; j < nd; ++j) {
        eq[a].push_back(std::stoi(node_rows[a][node_rows[a].size() - nd + j]));
      }
    }

    // Each member: k' and T as the test forms them, k = T' k' T, and the
    // sum of the members' k over their equations.
    Matrix sum = zeros(n);
    std::size_t at = w.find("2. Matrices de los elementos");
    for (std::size_t l = 0; l < p.members.size(); ++l) {
      at = w.find(std::to_string(2) + "." + std::to_string(l + 1) + ". Elemento " +
                      std::to_string(l + 1) + " ",
                  at);
      Matrix k, t;
      own_matrices(p, l, k, t);
      const auto local = w.matrix("k' (ejes del elemento)", at);
      const auto turn = w.matrix("T (de los ejes de los nodos a los del elemento)", at);
      const auto nodal = w.matrix("k = T' k' T (ejes de los nodos)", at);
      std::vector<int> equations;
      for (const int end : p.members[l]) {
        for (const int e : eq[static_cast<std::size_t>(end - 1)]) equations.push_back(e);
      }
      Matrix g = zeros(2 * nd);
      for (std::size_t a = 0; a < 2 * nd; ++a) {
        for (std::size_t b = 0; b < 2 * nd; ++b) {
          for (std::size_t c = 0; c < 2 * nd; ++c) {
            for (std::size_t d = 0; d < 2 * nd; ++d) g[a][b] += t[c][a] * k[c][d] * t[d][b];
          }
        }
      }
      for (std::size_t a = 0; a < 2 * nd; ++a) {
        for (std::size_t b = 0; b < 2 * nd; ++b) {
          const auto ia = static_cast<int>(a + 1), ib = static_cast<int>(b + 1);
          EXPECT_NEAR(local.at({ia, ib}), k[a][b], kPrinted * largest(k))
              << "k' of member " << l + 1 << " at " << ia << ", " << ib;
          EXPECT_NEAR(turn.at({ia, ib}), t[a][b], kPrinted) << "T of member " << l + 1;
          const double printed = nodal.at({equations[a], equations[b]});
          EXPECT_NEAR(printed, g[a][b], kPrinted * largest(g))
              << "k of member " << l + 1 << " at " << equations[a] << ", " << equations[b];
          sum[static_cast<std::size_t>(equations[a] - 1)]
             [static_cast<std::size_t>(equations[b] - 1)] += printed;
        }
      }
    }
    // A spring adds its constant to its component's diagonal.
    for (std::size_t a = 0; a < p.springs.size(); ++a) {
      for (std::size_t j = 0; j < nd; ++j) {
        const auto e = static_cast<std::size_t>(eq[a][j] - 1);
        sum[e][e] += p.springs[a][j];
      }
    }
    const auto assembled = w.matrix("K", w.find("3. Matriz de la estructura"));
    ASSERT_EQ(assembled.size(), n * n);
    Matrix big = zeros(n);
    for (const auto& [place, value] : assembled) {
      big[static_cast<std::size_t>(place.first - 1)][static_cast<std::size_t>(place.second - 1)] =
          value;
    }
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = 0; b < n; ++b) {
        EXPECT_NEAR(big[a][b], sum[a][b], 2 * kPrinted * largest(big))
            << "K at " << a + 1 << ", " << b + 1;
        EXPECT_EQ(big[a][b], big[b][a]) << "K at " << a + 1 << ", " << b + 1 << " is not symmetric";
      }
    }
    expect_case(w, 0, "5.1. ", p, big);
    if (assembled_k != nullptr) *assembled_k = big;
  }

  // Combination `c` (its section starts at line `from`; `terms` each case
  // once) against the factored sum of the exact solutions of `cases` and
  // of the cases' own printed reactions (their sections start at `at`).
  void expect_combination(const WorkedText& w, std::size_t from,
                          const std::vector<std::pair<int, double>>& terms,
                          const std::vector<Problem>& cases, const std::vector<std::size_t>& at) {
    const Problem& first = cases.front();
    const auto nd = static_cast<std::size_t>(first.ndof);
    const std::size_t nodes = first.xyz.size();
    std::vector<std::array<double, 3>> u(nodes, {0, 0, 0}), reactions = u;
    std::vector<std::vector<double>> forces(first.members.size(), std::vector<double>(2 * nd, 0.0));
    std::map<int, double> printed_reaction;
    double scale_u = 0.0, scale_r = 0.0, scale_f = 0.0;
    for (const auto& [number, factor] : terms) {
      const Problem& p = cases[static_cast<std::size_t>(number - 1)];
      for (std::size_t a = 0; a < nodes; ++a) {
        for (std::size_t j = 0; j < nd; ++j) {
          u[a][j] += factor * p.u[a][j];
          reactions[a][j] += factor * p.reactions[a][j];
          scale_u = std::max(scale_u, std::fabs(factor * p.u[a][j]));
          scale_r = std::max(scale_r, std::fabs(factor * p.reactions[a][j]));
        }
      }
      for (std::size_t l = 0; l < forces.size(); ++l) {
        for (std::size_t c = 0; c < 2 * nd; ++c) {
          forces[l][c] += factor * p.end_forces[l][c];
          scale_f = std::max(scale_f, std::fabs(factor * p.end_forces[l][c]));
        }
      }
      for (const auto& row : w.table("R = K_rf u_f", at[static_cast<std::size_t>(number - 1)])) {
        printed_reaction[std::stoi(row[0])] += factor * std::stod(row.back());
      }
    }
    const auto shown_u = w.table("Desplazamientos en los ejes globales", from);
    ASSERT_EQ(shown_u.size(), nodes);
    for (std::size_t a = 0; a < nodes; ++a) {
      for (std::size_t j = 0; j < nd; ++j) {
        EXPECT_NEAR(std::stod(shown_u[a][j + 1]), u[a][j], 2e-5 * scale_u) << "node " << a + 1;
      }
    }
    const auto shown_r = w.table("Reacciones en los ejes globales", from);
    for (const auto& row : shown_r) {
      const auto a = static_cast<std::size_t>(std::stoi(row[0]) - 1);
      ASSERT_TRUE(first.supported[a]) << row[0];
      for (std::size_t j = 0; j < nd; ++j) {
        EXPECT_NEAR(std::stod(row[j + 1]), reactions[a][j], 2e-5 * scale_r) << "node " << a + 1;
      }
    }
    EXPECT_EQ(shown_r.size(), static_cast<std::size_t>(std::count(first.supported.begin(),
                                                                  first.supported.end(), true)));
    const auto shown_f = w.table("Fuerzas en los extremos de los elementos (ejes", from);
    ASSERT_EQ(shown_f.size(), forces.size() * 2 * nd);
    for (const auto& row : shown_f) {
      const auto l = static_cast<std::size_t>(std::stoi(row[0]) - 1);
      const auto c = static_cast<std::size_t>(std::stoi(row[1]) - 1);
      EXPECT_NEAR(std::stod(row[2]), forces[l][c], 2e-5 * scale_f)
          << "member " << l + 1 << " component " << c + 1;
    }
    expect_balanced(
        w.paragraph("Suma de las cargas y las reacciones (ejes globales), la de sus casos", from),
        first, scale_r);
    const auto shown_reactions = w.table("Reacciones R (ejes", from);
    ASSERT_EQ(shown_reactions.size(), printed_reaction.size());
    for (const auto& row : shown_reactions) {
      EXPECT_NEAR(std::stod(row.back()), printed_reaction.at(std::stoi(row[0])), 2e-5 * scale_r)
          << "equation " << row[0];
    }
  }

  // The case whose steps start at line `from` (case 1's: 0), its end forces
  // under the heading that starts with `forces`, against `p` (the
  // structure under that case's loads alone) and the assembled `big`.
  void expect_case(const WorkedText& w, std::size_t from, const std::string& forces,
                   const Problem& p, const Matrix& big) {
    const auto nd = static_cast<std::size_t>(p.ndof);
    const std::size_t nodes = p.xyz.size();
    const std::size_t n = nd * nodes;
    // K u - F: nothing at the free components, the reactions at the others.
    std::vector<double> u(n), f(n);
    std::vector<bool> held(n, false);
    for (const auto& row : w.table("Desplazamientos u (ejes", from)) {
      const auto e = static_cast<std::size_t>(std::stoi(row[0]) - 1);
      u[e] = std::stod(row[row.size() - 2]);
      held[e] = row.back() == "(r)";
    }
    for (const auto& row : w.table("Vector de cargas F", from)) {
      f[static_cast<std::size_t>(std::stoi(row[0]) - 1)] = std::stod(row.back());
    }
    std::map<int, double> reaction;
    for (const auto& row : w.table("R = K_rf u_f", from))
      reaction[std::stoi(row[0])] = std::stod(row.back());
    double scale = 0.0;
    for (const double x : f) scale = std::max(scale, std::fabs(x));
    for (const auto& [e, r] : reaction) scale = std::max(scale, std::fabs(r));
    // Each printed entry of K is off by up to its last digit.
    double largest_u = 0.0;
    for (const double x : u) largest_u = std::max(largest_u, std::fabs(x));
    const double slack =
        1e-5 * scale + static_cast<double>(n) * kPrinted * largest(big) * largest_u;
    for (std::size_t a = 0; a < n; ++a) {
      double ku = 0.0;
      for (std::size_t b = 0; b < n; ++b) ku += big[a][b] * u[b];
      const double expected = held[a] ? reaction.at(static_cast<int>(a + 1)) : 0.0;
      EXPECT_NEAR(ku - f[a], expected, slack) << "K u - F at equation " << a + 1;
    }
    // The reduced system's right-hand side: F_f less K_fr times the
    // restrained components' displacements.
    for (const auto& row : w.table("Sistema reducido K_ff u_f", from)) {
      const auto e = static_cast<std::size_t>(std::stoi(row[0]) - 1);
      double rhs = f[e];
      for (std::size_t b = 0; b < n; ++b) {
        if (held[b]) rhs -= big[e][b] * u[b];
      }
      EXPECT_FALSE(held[e]) << "equation " << e + 1;
      EXPECT_NEAR(std::stod(row[row.size() - 2]), f[e], 1e-5 * scale) << "F_f at " << e + 1;
      EXPECT_NEAR(std::stod(row.back()), rhs, slack) << "F_f - K_fr u_r at " << e + 1;
    }

    // The solution against the exact solver's.
    double umax = 0.0, rmax = 0.0;
    for (const auto& d : p.u)
      umax = std::max({umax, std::fabs(d[0]), std::fabs(d[1]), std::fabs(d[2])});
    for (const auto& r : p.reactions)
      rmax = std::max({rmax, std::fabs(r[0]), std::fabs(r[1]), std::fabs(r[2])});
    const auto shown_u = w.table("Desplazamientos en los ejes globales", from);
    ASSERT_EQ(shown_u.size(), nodes);
    for (std::size_t a = 0; a < nodes; ++a) {
      for (std::size_t j = 0; j < nd; ++j) {
        EXPECT_NEAR(std::stod(shown_u[a][j + 1]), p.u[a][j], 1e-5 * umax) << "node " << a + 1;
      }
    }
    const auto shown_r = w.table("Reacciones en los ejes globales", from);
    std::size_t supported = 0;
    for (std::size_t a = 0; a < nodes; ++a) {
      if (!p.supported[a]) continue;
      ASSERT_LT(supported, shown_r.size());
      const auto& row = shown_r[supported++];
      EXPECT_EQ(std::stoi(row[0]), static_cast<int>(a + 1));
      for (std::size_t j = 0; j < nd; ++j) {
        EXPECT_NEAR(std::stod(row[j + 1]), p.reactions[a][j], 1e-5 * rmax) << "node " << a + 1;
      }
    }
    EXPECT_EQ(supported, shown_r.size());
    std::size_t at = w.find(forces + "Fuerzas en los extremos", from);
    double fmax = 0.0;
    for (const auto& forces : p.end_forces) {
      for (const double x : forces) fmax = std::max(fmax, std::fabs(x));
    }
    for (std::size_t l = 0; l < p.members.size(); ++l) {
      const std::string head = "Elemento " + std::to_string(l + 1) + ":";
      const auto rows = w.table(head, at);
      at = w.find(head, at);
      ASSERT_EQ(rows.size(), 2 * nd);
      for (std::size_t a = 0; a < 2 * nd; ++a) {
        EXPECT_NEAR(std::stod(rows[a].back()), p.end_forces[l][a], 1e-5 * fmax)
            << "member " << l + 1 << " component " << a + 1;
      }
    }

    expect_balanced(w.paragraph("Suma de las cargas y las reacciones", from), p, scale);
  }

  // The printed sums of the equilibrium in `sums`: nothing against the
  // largest force `scale` and, for the moments, its arm.
  static void expect_balanced(const std::string& sums, const Problem& p, double scale) {
    double extent = 0.0;
    for (const auto& x : p.xyz)
      extent = std::max({extent, std::fabs(x[0]), std::fabs(x[1]), std::fabs(x[2])});
    std::istringstream in(sums.substr(0, sums.find(". La mayor")));
    int values = 0;
    for (std::string word; in >> word;) {
      if (word.find_first_of("0123456789") != 0 && word[0] != '-') continue;
      ++values;
      EXPECT_LT(std::fabs(std::stod(word)), 1e-9 * scale * (1.0 + extent)) << sums;
    }
    EXPECT_EQ(values, p.ndof == 3 && !p.frame ? 6 : 3) << sums;
  }
};

TEST_F(WorkedSolutionRun, TrussWithAnInclinedRoller) {
  expect_worked(from_truss(inclined_roller()));
}
TEST_F(WorkedSolutionRun, SpaceTripod) { expect_worked(from_truss(tripod())); }
TEST_F(WorkedSolutionRun, AStructureTheProgramRenumbersShowsBothProfiles) {
  // Worked in the nodes' own order, every number checked as for the others.
  expect_worked(from_truss(chords_apart()));
  const std::string text = read_file("pasos.txt");
  EXPECT_NE(text.find("con el medio ancho de banda 12:"), std::string::npos) << text;
  EXPECT_NE(text.find("El programa no resolvió el sistema en esta numeración:"), std::string::npos)
      << text;
  EXPECT_NE(text.find("con el medio ancho de banda 6;"), std::string::npos) << text;
  // The band the report prints is the one of the program's numbering.
  EXPECT_NE(read_file("r.res").find("MEDIO ANCHO DE BANDA :   6"), std::string::npos);
}

TEST_F(WorkedSolutionRun, ForcedDisplacements) { expect_worked(from_truss(settling())); }
TEST_F(WorkedSolutionRun, TemperatureChange) { expect_worked(from_truss(heated())); }
TEST_F(WorkedSolutionRun, ABarOfTheWrongLength) { expect_worked(from_truss(lengthened())); }
TEST_F(WorkedSolutionRun, PortalFrameWithMemberLoads) { expect_worked(from_frame(portal())); }

// A settled support: its settlement reaches the members as fixed-end
// forces, and the node's displacement shown is the settlement, as the
// exact solver has it.
TEST_F(WorkedSolutionRun, ASettledSupport) {
  ExactFrame f = portal();
  f.settlements = {{1, 0.002, -0.01, 0.001}};
  expect_worked(from_frame(f));
  EXPECT_NE(read_file("pasos.txt").find("- asentamiento del apoyo en el extremo inicial"),
            std::string::npos);
}

// Springs at a support's free rotation and at a node without a support:
// stiffness in K where the system has it, their forces among the
// reactions, so that K u - F vanishes where free and the sums balance.
TEST_F(WorkedSolutionRun, SpringsAreStiffnessAndTheirForcesReactions) {
  ExactFrame f = portal();
  f.springs = {{4, 0, 0, 500}, {3, 0, 2000, 0}};
  expect_worked(from_frame(f));
  const WorkedText w(read_file("pasos.txt"));
  const auto forces = w.table("Fuerza de cada resorte, -k u");
  ASSERT_EQ(forces.size(), 2u);
}

// The numbers after "= " in `text`, in order.
std::vector<double> values_after_equals(const std::string& text) {
  std::vector<double> values;
  for (std::size_t at = text.find("= "); at != std::string::npos; at = text.find("= ", at + 2)) {
    const std::string word = text.substr(at + 2, text.find_first_of(" ,;", at + 2) - at - 2);
    const bool number =
        !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) != 0 || word[0] == '-');
    if (number && word.find('E') != std::string::npos) values.push_back(std::stod(word));
  }
  return values;
}

Problem with_data(Problem p, const std::string& data) {
  p.data = data;
  return p;
}

// The last `count` lines of `text`: a data file's loads, which end it.
std::string last_lines(const std::string& text, std::size_t count) {
  std::size_t at = text.size() - 1;
  for (std::size_t k = 0; k < count && at != std::string::npos && at > 0; ++k) {
    at = text.rfind('\n', at - 1);
  }
  return text.substr(at == std::string::npos ? 0 : at + 1);
}

std::string case_block(const ExactTruss& t) {
  return last_lines(t.data_file(""), (t.space ? 1 : 2) + t.loads.size());
}

// A frame's loads, without the blocks of the structure that follow them.
std::string case_block(ExactFrame f) {
  f.releases.clear();
  f.springs.clear();
  f.settlements.clear();
  f.temperatures.clear();
  return last_lines(f.data_file(""), 2 + f.nodal_loads.size() + f.member_loads.size());
}

// Case 1's file with its further cases (titled "Caso 2" and on) and its
// combinations (titled "Combinación 1" and on).
template <typename Structure>
std::string with_cases(const std::vector<Structure>& cases,
                       const std::vector<Terms>& combinations) {
  std::string data = cases.front().data_file("Casos");
  data += "CASOS " + std::to_string(cases.size() - 1) + "\n";
  for (std::size_t k = 1; k < cases.size(); ++k) {
    data += "Caso " + std::to_string(k + 1) + "\n" + case_block(cases[k]);
  }
  if (combinations.empty()) return data;
  data += "COMBINACIONES " + std::to_string(combinations.size()) + "\n";
  for (std::size_t k = 0; k < combinations.size(); ++k) {
    std::ostringstream terms;
    for (const auto& [number, factor] : combinations[k]) terms << number << " " << factor << "\n";
    data += "Combinación " + std::to_string(k + 1) + "\n" + std::to_string(combinations[k].size()) +
            "\n" + terms.str();
  }
  return data;
}

// The structure of `settling` under each load type, and combinations, one
// of which names case 1 twice.
std::vector<ExactTruss> truss_cases() {
  ExactTruss nodal = settling();
  nodal.load_type = 1;
  nodal.loads = {{3, 0.0, -10.0, 0}, {4, 2.0, 0.0, 0}};
  return {nodal, settling(), heated(), lengthened()};
}

// Every case and combination of `cases` worked in one run: case 1 as
// alone, K_ff's factors L D L' once, each further case and combination
// against the exact solutions; combination `combinations[k]` with each
// case once is `merged[k]`.
template <typename Structure, typename To>
void WorkedSolutionRun::expect_cases(const std::vector<Structure>& cases,
                                     const std::vector<Terms>& combinations,
                                     const std::vector<Terms>& merged, To to_problem,
                                     const std::string& alone_text, std::string& text) {
  std::vector<Problem> problems;
  for (const Structure& c : cases) problems.push_back(to_problem(c));
  Matrix big;
  expect_worked(problems.front(), with_cases(cases, combinations), &big);
  text = read_file("pasos.txt");
  // Case 1's steps are those of a run of case 1 alone, word for word.
  EXPECT_EQ(text.rfind(alone_text, 0), 0u) << "case 1's steps changed";
  const WorkedText w(text);

  // K_ff = L D L', L unit lower in the order of the pivots' table.
  const std::size_t factors = w.find("6. Casos de carga: una sola factorización");
  const auto k_ff = w.matrix("K_ff", w.find("4. Apoyos"));
  const auto lower = w.matrix("L", factors);
  const auto pivots = w.table("Pivotes D:", factors);
  std::vector<int> order;
  std::vector<double> d;
  for (const auto& row : pivots) {
    order.push_back(std::stoi(row[0]));
    d.push_back(std::stod(row.back()));
  }
  double largest_k = 0.0;
  for (const auto& [place, value] : k_ff) largest_k = std::max(largest_k, std::fabs(value));
  ASSERT_EQ(k_ff.size(), order.size() * order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::size_t j = 0; j < order.size(); ++j) {
      const double l_ij = lower.at({order[i], order[j]});
      if (j == i) {
        EXPECT_EQ(l_ij, 1.0);
      } else if (j > i) {
        EXPECT_EQ(l_ij, 0.0) << "L above its diagonal";
      }
      double ldl = 0.0;
      for (std::size_t k = 0; k <= std::min(i, j); ++k) {
        ldl += lower.at({order[i], order[k]}) * d[k] * lower.at({order[j], order[k]});
      }
      EXPECT_NEAR(ldl, k_ff.at({order[i], order[j]}), 1e-4 * largest_k)
          << "L D L' at " << order[i] << ", " << order[j];
    }
  }

  std::vector<std::size_t> at = {0};
  for (std::size_t k = 1; k < cases.size(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k + 1));
    const std::string section = std::to_string(6 + k) + ".";
    at.push_back(w.find(section + " Caso de carga " + std::to_string(k + 1) + ": Caso "));
    expect_case(w, at.back(), section + "5. ", problems[k], big);
  }
  for (std::size_t k = 0; k < combinations.size(); ++k) {
    SCOPED_TRACE("combination " + std::to_string(k + 1));
    const std::size_t from = w.find(std::to_string(6 + cases.size() + k) + ". Combinación " +
                                    std::to_string(k + 1) + ": Combinación");
    std::string sum;
    for (const auto& [number, factor] : merged[k]) {
      std::ostringstream term;
      term << (sum.empty() ? "" : " + ") << factor << " x (caso " << number << ")";
      sum += term.str();
    }
    EXPECT_NE(w.paragraph("Cada resultado de la combinación", from).find(sum), std::string::npos)
        << sum;
    expect_combination(w, from, merged[k], problems, at);
  }
}

TEST_F(WorkedSolutionRun, TrussCasesOfEveryLoadTypeAndTheirCombinations) {
  const std::vector<ExactTruss> cases = truss_cases();
  expect_worked(from_truss(cases.front(), "Casos"));
  const std::string alone = read_file("pasos.txt");
  std::string text;
  expect_cases(
      cases, {{{1, 1.2}, {2, 1.0}, {3, -0.5}}, {{1, 1.0}, {4, 2.0}, {1, 0.5}}},
      {{{1, 1.2}, {2, 1.0}, {3, -0.5}}, {{1, 1.5}, {4, 2.0}}},
      [](const ExactTruss& t) { return from_truss(t, "Casos"); }, alone, text);
  // The temperature's and the length change's fixed-end forces are shown
  // in their own cases.
  EXPECT_NE(text.find("- cambio de temperatura dT = 40"), std::string::npos);
  EXPECT_NE(text.find("- cambio de longitud e = 1.5"), std::string::npos);
}

TEST_F(WorkedSolutionRun, ASpaceTrussCase) {
  ExactTruss wind = tripod();
  wind.loads = {{4, -20.0, 8.0, 5.0}};
  expect_worked(from_truss(tripod(), "Casos"));
  const std::string alone = read_file("pasos.txt");
  std::string text;
  expect_cases(
      std::vector<ExactTruss>{tripod(), wind}, {{{1, 1.0}, {2, -2.0}}}, {{{1, 1.0}, {2, -2.0}}},
      [](const ExactTruss& t) { return from_truss(t, "Casos"); }, alone, text);
}

TEST_F(WorkedSolutionRun, FrameCasesWithTheirOwnMemberLoads) {
  // A spring, so that K_ff and its factors hold its stiffness too.
  ExactFrame dead = portal();
  dead.springs = {{4, 0, 0, 500}};
  ExactFrame live = dead;
  live.nodal_loads = {{3, 0, 0, 5}};
  live.member_loads = {{2, 2, -40, 2}, {3, 1, 3, 0}};
  const std::vector<ExactFrame> cases = {dead, live};
  auto to_problem = [](const ExactFrame& f) {
    return with_data(from_frame(f), f.data_file("Casos"));
  };
  expect_worked(to_problem(dead));
  const std::string alone = read_file("pasos.txt");
  std::string text;
  expect_cases(cases, {{{1, 1.2}, {2, 1.6}}}, {{{1, 1.2}, {2, 1.6}}}, to_problem, alone, text);
  // The point load of case 2 with its fixed-end forces, in case 2's steps.
  const WorkedText w(text);
  const std::size_t from = w.find("7. Caso de carga 2");
  const double p = -40.0, a = 2.0, b = 4.0, l = 6.0;
  const std::vector<double> point =
      values_after_equals(w.paragraph("- carga concentrada P = -40", from));
  const std::vector<double> expected = {
      -p * b * b * (3 * a + b) / (l * l * l), -p * a * b * b / (l * l),
      -p * a * a * (a + 3 * b) / (l * l * l), p * a * a * b / (l * l)};
  ASSERT_EQ(point.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(point[k], expected[k], 1e-5 * std::fabs(expected[k]));
  }
}

// Each load along a frame member with its own fixed-end forces, against
// the textbook formulas worked out here.
TEST_F(WorkedSolutionRun, EachMemberLoadShowsItsFixedEndForces) {
  ASSERT_EQ(solve(from_frame(portal()), "pasos.txt").status, 0);
  const WorkedText w(read_file("pasos.txt"));
  const double wl = -12.0, l = 6.0;
  const std::vector<double> uniform = values_after_equals(w.paragraph("- carga uniforme w = -12:"));
  const std::vector<double> expected_uniform = {-wl * l / 2, -wl * l * l / 12, -wl * l / 2,
                                                wl * l * l / 12};
  ASSERT_EQ(uniform.size(), 4u) << w.paragraph("- carga uniforme");
  const double p = 8.0, a = 1.5, b = 4.0 - 1.5, h = 4.0;
  const std::vector<double> point = values_after_equals(w.paragraph("- carga concentrada P = 8"));
  const std::vector<double> expected_point = {
      -p * b * b * (3 * a + b) / (h * h * h), -p * a * b * b / (h * h),
      -p * a * a * (a + 3 * b) / (h * h * h), p * a * a * b / (h * h)};
  ASSERT_EQ(point.size(), 4u) << w.paragraph("- carga concentrada");
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(uniform[k], expected_uniform[k], 1e-5 * std::fabs(expected_uniform[k]));
    EXPECT_NEAR(point[k], expected_point[k], 1e-5 * std::fabs(expected_point[k]));
  }
}

// The numbers the worked solution shows are the report's: its displacement
// table against the result file, digit for digit as printed.
// A case's title of 80 characters: its heading in lines of 80 at most.
TEST_F(WorkedSolutionRun, ALongCaseTitleKeepsTheLinesShort) {
  const std::string title =
      "Viento desde la izquierda sobre la cubierta y el muro, con presión de la norma 2";
  ASSERT_EQ(title.size(), 80u + 1);  // one character of two bytes
  write_file("d.dat",
             inclined_roller().data_file("Corta") + "CASOS 1\n" + title + "\n1\n1\n3 5 0\n");
  ASSERT_EQ(run(plane_variant(), "", {"--pasos", "pasos.txt", "d.dat", "r.res"}).status, 0);
  const WorkedText w(read_file("pasos.txt"));
  for (const std::string& line : w.lines()) {
    EXPECT_LE(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }),
              80)
        << line;
  }
  const std::size_t at = w.find("7. Caso de carga 2: Viento");
  EXPECT_EQ(w.lines()[at] + " " + w.lines()[at + 1], "7. Caso de carga 2: " + title);
  EXPECT_EQ(w.lines()[at + 2].find_first_not_of('='), std::string::npos);
}

TEST_F(WorkedSolutionRun, DisplacementsAgreeWithTheReport) {
  // Case 1, each further case and each combination, each part of the
  // report against the worked solution's step of the same name.
  const std::vector<ExactTruss> cases = truss_cases();
  write_file("d.dat", with_cases(cases, {{{1, 1.2}, {2, 1.0}, {3, -0.5}}}));
  ASSERT_EQ(run(plane_variant(), "", {"--pasos", "pasos.txt", "d.dat", "r.res"}).status, 0);
  const std::vector<std::string> parts = report_parts(read_file("r.res"));
  ASSERT_EQ(parts.size(), cases.size() + 1 + 1);  // and the envelopes
  const WorkedText w(read_file("pasos.txt"));
  const std::vector<std::size_t> starts = {
      0, w.find("7. Caso de carga 2"), w.find("8. Caso de carga 3"), w.find("9. Caso de carga 4"),
      w.find("10. Combinación 1")};
  for (std::size_t k = 0; k < starts.size(); ++k) {
    SCOPED_TRACE("part " + std::to_string(k + 1));
    const PrintedResults report = read_report(parts[k], false);
    const auto shown = w.table("Desplazamientos en los ejes globales", starts[k]);
    ASSERT_EQ(shown.size(), report.displacements.size());
    for (std::size_t a = 0; a < shown.size(); ++a) {
      for (std::size_t j = 0; j < 2; ++j) {
        EXPECT_NEAR(std::stod(shown[a][j + 1]), report.displacements[a][j], 5e-4);
      }
    }
  }
}

// Each frame member's loads of kinds beyond the textbook's two, its
// temperature and the loads on a hinged member: the fixed-end forces of
// each row, the element's own, add up to the member's f, and every case
// is solved as the exact solver solves it.
TEST_F(WorkedSolutionRun, FrameLoadsOfEveryKindOnAHingedMember) {
  ExactFrame dead = portal();
  dead.releases = {{2, 2}};
  dead.temperatures = {{1, 1.2e-5, 20, 10, 0.3}};
  dead.member_loads = {{2, 3, -10, -4, 1, 5}, {1, 6, 3, 2}, {2, 1, -6, 0}};
  ExactFrame live = portal();
  live.releases = dead.releases;
  live.nodal_loads.clear();
  live.member_loads = {{3, 4, 2}, {3, 5, 6, 1.5}, {1, 7, 1, -2}, {2, 8, -3}};
  auto to_problem = [](const ExactFrame& f) {
    return with_data(from_frame(f), f.data_file("Casos"));
  };
  expect_worked(to_problem(dead));
  const std::string alone = read_file("pasos.txt");
  std::string text;
  expect_cases(std::vector<ExactFrame>{dead, live}, {{{1, 1.0}, {2, 1.5}}}, {{{1, 1.0}, {2, 1.5}}},
               to_problem, alone, text);
  const WorkedText w(text);
  const std::vector<std::string>& lines = w.lines();
  // Case 1 loads two members, case 2 all three.
  const std::pair<const char*, int> parts[] = {{"3.1. De dónde viene cada carga", 2},
                                               {"7.2. De dónde viene cada carga", 3}};
  for (const auto& [start, loaded] : parts) {
    SCOPED_TRACE(start);
    std::size_t a = w.find(start);
    const std::size_t end = w.find("Vector de cargas F", a);
    std::vector<double> sum(6, 0.0);
    int rows = 0, members = 0;
    for (; a < end; ++a) {
      const std::string& line = lines[a];
      if (line.rfind("Elemento ", 0) == 0 && line.find("(L = ") != std::string::npos) {
        sum.assign(6, 0.0);
        rows = 0;
      } else if (line.rfind("- ", 0) == 0) {
        std::string paragraph;
        for (std::size_t b = a; b < end && !lines[b].empty(); ++b) paragraph += lines[b] + " ";
        // Each end force by its name, after the load's own values.
        std::size_t at = paragraph.find(": N_i = ");
        ASSERT_NE(at, std::string::npos) << paragraph;
        for (std::size_t k = 0; k < 6; ++k) {
          const char* names[] = {"N_i", "V_i", "M_i", "N_j", "V_j", "M_j"};
          at = paragraph.find(std::string(names[k]) + " = ", at);
          ASSERT_NE(at, std::string::npos) << paragraph;
          sum[k] += std::stod(paragraph.substr(at + 6));
        }
        ++rows;
      } else if (line.rfind("Sus fuerzas de empotramiento f", 0) == 0) {
        const auto table = w.table("Sus fuerzas de empotramiento f", a);
        ASSERT_EQ(table.size(), 6u);
        ASSERT_GT(rows, 0);
        double largest = 0.0;
        for (const double x : sum) largest = std::max(largest, std::fabs(x));
        for (std::size_t k = 0; k < 6; ++k) {
          EXPECT_NEAR(std::stod(table[k][1]), sum[k], 1e-5 * largest) << line << " " << k + 1;
        }
        ++members;
      }
    }
    EXPECT_EQ(members, loaded);
  }
  EXPECT_NE(text.find("empotrado en sus dos extremos salvo su extremo\nfinal, articulado:"),
            std::string::npos);
  EXPECT_NE(text.find("- temperatura: coeficiente alfa = 1.2e-05"), std::string::npos);
}

// Whether `tex` opens and closes its environments in order.
std::string unbalanced(const std::string& tex) {
  std::vector<std::string> open;
  for (std::size_t at = tex.find('\\'); at != std::string::npos; at = tex.find('\\', at + 1)) {
    for (const char* word : {"begin{", "end{"}) {
      const std::string w = word;
      if (tex.compare(at + 1, w.size(), w) != 0) continue;
      const std::size_t start = at + 1 + w.size();
      const std::string name = tex.substr(start, tex.find('}', start) - start);
      if (w == "begin{") {
        open.push_back(name);
      } else if (open.empty() || open.back() != name) {
        return "\\end{" + name + "} without its \\begin";
      } else {
        open.pop_back();
      }
    }
  }
  return open.empty() ? "" : "\\begin{" + open.back() + "} never ended";
}

TEST(LatexBalance, FindsAnEnvironmentLeftOpenOrClosedOutOfOrder) {
  EXPECT_EQ(unbalanced("\\begin{a}\\begin{b}\\end{b}\\end{a}"), "");
  EXPECT_NE(unbalanced("\\begin{a}\\begin{b}\\end{a}\\end{b}"), "");
  EXPECT_NE(unbalanced("\\begin{a}"), "");
}

// A title with every character special to LaTeX, and one not in UTF-8.
TEST_F(WorkedSolutionRun, LatexIsBalancedEscapedAndCompiles) {
  struct Case {
    Problem problem;
    const char* name;
  };
  const Case cases[] = {
      {from_truss(inclined_roller(), "Armadura #1: 50% & {x_y} ~^\\ $ a\xf1o <>|"), "truss"},
      {from_frame(portal()), "frame"},
      {from_truss(tripod()), "space"},
      {with_data(from_truss(truss_cases().front()),
                 with_cases(truss_cases(), {{{1, 1.2}, {2, 1.0}, {3, -0.5}}})),
       "cases"},
  };
  const bool latex = std::system("command -v latex > /dev/null 2>&1") == 0;
  for (const Case& c : cases) {
    const std::string tex = std::string(c.name) + ".tex";
    const RunResult r = solve(c.problem, tex);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string text = read_file(tex);
    EXPECT_EQ(unbalanced(text), "") << c.name;
    EXPECT_NE(text.find("\\begin{bmatrix}"), std::string::npos);
    EXPECT_NE(text.find("\\section{Matriz de la estructura y vector de cargas}"),
              std::string::npos);
    if (std::string(c.name) == "cases") {
      // One section per further case and per combination.
      EXPECT_NE(text.find("\\section{Casos de carga: una sola factorización}"), std::string::npos);
      for (const char* section :
           {"Caso de carga 2: Caso 2", "Caso de carga 4: Caso 4", "Combinación 1: Combinación 1"}) {
        EXPECT_NE(text.find("\\section{" + std::string(section) + "}"), std::string::npos)
            << section;
      }
    }
    if (std::string(c.name) == "truss") {
      EXPECT_NE(text.find("\\author{PLANTR: Armadura \\#1: 50\\% \\& \\{x\\_y\\} "
                          "\\textasciitilde{}\\textasciicircum{}\\textbackslash{} \\$ a\xc3\xb1o "
                          "\\textless{}\\textgreater{}\\textbar{}}"),
                std::string::npos)
          << text.substr(0, 400);
    }
    if (!latex) continue;
    const std::string command = "latex -interaction=nonstopmode -halt-on-error " + tex + " > " +
                                c.name + ".out 2>&1 < /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << c.name << ":\n"
                                               << read_file(std::string(c.name) + ".log");
  }
  if (!latex) GTEST_SKIP() << "sin LaTeX (texlive-latex-base) no se compila el documento";
}

TEST_F(WorkedSolutionRun, RefusesAboveTheLimitAfterWritingTheReport) {
  ExactTruss t;
  for (int a = 0; a < 16; ++a) t.nodes.push_back({1000.0 * (a / 2), 1000.0 * (a % 2), 0});
  for (int a = 1; a < 16; ++a) t.members.push_back({a, a + 1});
  for (int a = 1; a + 2 <= 16; ++a) t.members.push_back({a, a + 2});
  t.supports = {{1, {1, 1, 0}}, {2, {1, 0, 0}}};
  t.sections = {{100, 200}};
  t.section_of.assign(t.members.size(), 1);
  t.loads = {{16, 0, -1, 0}};
  const RunResult r = solve(plane_variant(), t.data_file("Escalera"), "pasos.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("PLANTR: la solución paso a paso se escribe para 30 ecuaciones a lo más, "
                          "y esta estructura tiene 32; no se ha escrito"),
            std::string::npos)
      << r.errors;
  EXPECT_NE(read_file("r.res").find("FIN DEL PROGRAMA"), std::string::npos);
  EXPECT_FALSE(exists("pasos.txt"));
}

TEST_F(WorkedSolutionRun, AMechanismKeepsItsStatusAndGetsNoWorkedSolution) {
  const RunResult r = solve(plane_variant(), swaying_square().data_file("Cuadro"), "pasos.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(
      r.errors.find("la estructura es un mecanismo; no se ha escrito la solución paso a paso"),
      std::string::npos)
      << r.errors;
  EXPECT_FALSE(exists("pasos.txt"));
}

std::string source_file(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << path;
  return text.str();
}

// The lines of `text` from the one after `start` (a line that starts so)
// to the one before `stop`.
std::vector<std::string> lines_between(const std::string& text, const std::string& start,
                                       const std::string& stop) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (inside && line.rfind(stop, 0) == 0) break;
    if (inside) lines.push_back(line);
    if (line.rfind(start, 0) == 0) inside = true;
  }
  EXPECT_FALSE(lines.empty()) << start;
  return lines;
}

// Each run of consecutive lines of `shown` must be consecutive lines of
// `written`, the runs in order.
void expect_shown(const std::vector<std::string>& shown, const std::string& written) {
  const std::vector<std::string> lines = WorkedText(written).lines();
  auto at = lines.begin();
  for (auto run = shown.begin(); run != shown.end();) {
    auto end = std::find(run, shown.end(), std::string());
    const auto found = std::search(at, lines.end(), run, end);
    EXPECT_NE(found, lines.end()) << "not written as shown:\n" << *run;
    if (found == lines.end()) return;
    at = found + (end - run);
    run = end == shown.end() ? end : end + 1;
  }
}

// The README's three-node truss and what its section on the worked
// solution, and the manual page, show of it.
TEST_F(WorkedSolutionRun, TheReadmeAndThePageShowWhatTheProgramWrites) {
  const std::string readme = source_file(KOVA_README);
  std::string data;
  for (const std::string& line :
       lines_between(readme, "### Armaduras planas", "El tipo de carga")) {
    if (line.rfind("    ", 0) == 0) data += line.substr(4) + "\n";
  }
  ASSERT_EQ(solve(plane_variant(), data, "pasos.txt").status, 0);
  const std::string written = read_file("pasos.txt");
  std::vector<std::string> shown;
  for (const std::string& line :
       lines_between(readme, "da, entre otras cosas", "(las ecuaciones")) {
    if (line.empty() || line.rfind("    ", 0) == 0)
      shown.push_back(line.empty() ? line : line.substr(4));
  }
  while (!shown.empty() && shown.front().empty()) shown.erase(shown.begin());
  expect_shown(shown, written);
  shown.clear();
  for (std::string line : lines_between(source_file(KOVA_PLANTR_PAGE), ".ft CR", ".ft")) {
    for (std::size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-")) {
      line.erase(at, 1);
    }
    shown.push_back(line);
  }
  expect_shown(shown, written);
}

TEST(WorkedSolutionRefusal, NamesTheLimitOnlyAboveIt) {
  EXPECT_EQ(worked_solution_refusal(kMostWorkedEquations), "");
  EXPECT_NE(worked_solution_refusal(kMostWorkedEquations + 1).find("30"), std::string::npos);
  EXPECT_TRUE(wants_latex("a.tex"));
  EXPECT_FALSE(wants_latex("a.txt"));
  EXPECT_FALSE(wants_latex("tex"));
}

}  // namespace
}  // namespace truss
