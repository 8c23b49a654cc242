// Double-precision truss solutions and the reading of printed reports.
#include "testing/exact_truss.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "testing/report_tables.h"

namespace truss {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Nine significant digits leave whole numbers of up to nine digits intact, so the node and member
// numbers held as doubles in the load rows come out as plain integers, 3.0 as "3".
std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

}  // namespace

// The record order is fixed: title, units, counts, nodes, members, supports, sections, loads.
// Plane data differ from space data in having two coordinates, an inclination per support and a
// load type line.
std::string ExactTruss::data_file(const std::string& title) const {
  std::ostringstream out;
  const int d = space ? 3 : 2;
  out << title << "\nm\nkN\n" << nodes.size() << "\n" << members.size() << "\n";
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    out << i + 1;
    for (int j = 0; j < d; ++j) out << " " << number(nodes[i][j]);
    out << "\n";
  }
  for (std::size_t e = 0; e < members.size(); ++e) {
    out << e + 1 << " " << members[e][0] << " " << members[e][1] << "\n";
  }
  out << supports.size() << "\n";
  for (const Support& s : supports) {
    out << s.node;
    for (int j = 0; j < d; ++j) out << " " << s.codes[j];
    if (!space) out << " " << number(s.inclination);
    out << "\n";
  }
  out << sections.size() << "\n";
  for (std::size_t k = 0; k < sections.size(); ++k) {
    out << number(sections[k][0]) << " " << number(sections[k][1]) << "\n";
    std::vector<int> list;
    // section_of goes from member to section, but the data list members under their section, so
    // the map is inverted here. For warren_truss, section 1 lists 1 to 11 and section 2 lists 12
    // to 23. A section without members writes a count of 0 and a blank line.
    for (std::size_t e = 0; e < section_of.size(); ++e) {
      if (section_of[e] == static_cast<int>(k) + 1) list.push_back(static_cast<int>(e) + 1);
    }
    out << list.size() << "\n";
    for (std::size_t i = 0; i < list.size(); ++i) out << (i ? " " : "") << list[i];
    out << "\n";
  }
  if (!space) out << load_type << "\n";
  out << loads.size() << "\n";
  // Loads are stored four wide, and this cuts the unused tail: node and three components in space,
  // three values for plane types 1 to 3, member and length change for type 4.
  const int words = space ? 4 : (load_type == 4 ? 2 : 3);
  for (const auto& row : loads) {
    for (int w = 0; w < words; ++w) out << (w ? " " : "") << number(row[w]);
    out << "\n";
  }
  return out.str();
}

// Unknowns are numbered d * node + j along each node's own axes, so an inclined support fixes a
// single unknown instead of coupling two. Node and section numbers must be in range and members
// need a length above zero, because it is divided by. A singular system throws.
ExactSolution solve_exactly(const ExactTruss& t) {
  const int d = t.space ? 3 : 2;
  const int n = static_cast<int>(t.nodes.size());
  const int size = d * n;
  // Rotation of each node's axes: global = rotation * nodal.
  std::vector<std::array<double, 9>> rotation(static_cast<std::size_t>(n));
  std::vector<std::array<int, 3>> restrained(static_cast<std::size_t>(n), {0, 0, 0});
  std::vector<bool> supported(static_cast<std::size_t>(n), false);
  for (auto& r : rotation) r = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const auto& s : t.supports) {
    auto& r = rotation[static_cast<std::size_t>(s.node - 1)];
    double b = s.inclination * kPi / 180.0;
    // The columns are the nodal axes seen in global axes. At 10 degrees nodal y is (-0.174,
    // 0.985), so restraining it leaves the node free to slide along (0.985, 0.174). Space nodes
    // keep the identity.
    if (!t.space) r = {std::cos(b), -std::sin(b), 0, std::sin(b), std::cos(b), 0, 0, 0, 1};
    restrained[static_cast<std::size_t>(s.node - 1)] = s.codes;
    bool any = false;
    for (int j = 0; j < d; ++j) any = any || s.codes[static_cast<std::size_t>(j)] != 0;
    supported[static_cast<std::size_t>(s.node - 1)] = any;
  }

  // Global stiffness in nodal axes and the load vector.
  std::vector<double> k(static_cast<std::size_t>(size * size), 0.0);
  std::vector<double> f(static_cast<std::size_t>(size), 0.0);
  std::vector<double> forced(static_cast<std::size_t>(size), 0.0);
  auto K = [&](int i, int j) -> double& { return k[static_cast<std::size_t>(i * size + j)]; };
  struct Geometry {
    std::array<double, 3> e;
    double stiffness, delta;
  };
  std::vector<Geometry> geometry;
  for (std::size_t m = 0; m < t.members.size(); ++m) {
    int a = t.members[m][0] - 1;
    int b = t.members[m][1] - 1;
    std::array<double, 3> e{};
    double length = 0;
    for (int j = 0; j < d; ++j) {
      e[j] = t.nodes[b][j] - t.nodes[a][j];
      length += e[j] * e[j];
    }
    length = std::sqrt(length);
    for (int j = 0; j < d; ++j) e[j] /= length;
    const auto& section = t.sections[static_cast<std::size_t>(t.section_of[m] - 1)];
    double ka = section[0] * section[1] / length;
    double delta = 0;
    for (const auto& row : t.loads) {
      // Under load types 1 and 2 row[0] is a node, and a chance match with a member number does no
      // harm because delta is then left at 0.
      if (static_cast<int>(row[0]) != static_cast<int>(m) + 1) continue;
      // delta is the elongation the member would take if nothing held it. A coefficient of 1.2e-5,
      // a rise of 40 and a length of 4 give 0.00192.
      if (t.load_type == 3) delta = row[1] * row[2] * length;
      if (t.load_type == 4) delta = row[1];
    }
    geometry.push_back({e, ka, delta});
    // Direction in each end's nodal axes: nodal = rotationᵀ * global.
    std::array<double, 3> ea{}, eb{};
    for (int i = 0; i < d; ++i) {
      for (int j = 0; j < d; ++j) {
        ea[i] += rotation[a][j * 3 + i] * e[j];
        eb[i] += rotation[b][j * 3 + i] * e[j];
      }
    }
    for (int i = 0; i < d; ++i) {
      for (int j = 0; j < d; ++j) {
        K(d * a + i, d * a + j) += ka * ea[i] * ea[j];
        K(d * b + i, d * b + j) += ka * eb[i] * eb[j];
        // The two ends may have differently turned axes, so the coupling terms pair ea with eb.
        // Using one direction for both would spoil the member at an inclined support.
        K(d * a + i, d * b + j) -= ka * ea[i] * eb[j];
        K(d * b + i, d * a + j) -= ka * eb[i] * ea[j];
      }
      if (t.load_type == 3 || t.load_type == 4) {
        // A member that wants to grow by delta pushes its start back and its end forward with ka *
        // delta. The same amount is taken off again when the axial force is computed.
        f[static_cast<std::size_t>(d * a + i)] -= ka * delta * ea[i];
        f[static_cast<std::size_t>(d * b + i)] += ka * delta * eb[i];
      }
    }
  }
  std::vector<double> element_loads = f;
  for (const auto& row : t.loads) {
    int node = static_cast<int>(row[0]) - 1;
    for (int j = 0; j < d; ++j) {
      if (t.load_type == 1) f[static_cast<std::size_t>(d * node + j)] += row[j + 1];
      // Forced displacements of one node add, as in the programs.
      if (t.load_type == 2) forced[static_cast<std::size_t>(d * node + j)] += row[j + 1];
    }
  }
  std::vector<double> external(f);
  for (std::size_t i = 0; i < external.size(); ++i) external[i] -= element_loads[i];

  // Restrained components take their forced value; the others are solved.
  std::vector<int> free;
  std::vector<double> u(static_cast<std::size_t>(size), 0.0);
  for (int node = 0; node < n; ++node) {
    for (int j = 0; j < d; ++j) {
      int p = d * node + j;
      if (restrained[node][j]) {
        // Zero unless load type 2 prescribes a value. A prescribed value on a free component is
        // not used.
        u[p] = forced[p];
      } else {
        free.push_back(p);
      }
    }
  }
  const int m = static_cast<int>(free.size());
  std::vector<double> a(static_cast<std::size_t>(m * (m + 1)), 0.0);
  auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i * (m + 1) + j)]; };
  for (int i = 0; i < m; ++i) {
    double rhs = f[free[i]];
    // Known displacements move to the right-hand side as K * u. With node 7 settling by 0.01, this
    // is what loads the otherwise unloaded truss.
    for (int p = 0; p < size; ++p) rhs -= K(free[i], p) * (restrained[p / d][p % d] ? u[p] : 0.0);
    for (int j = 0; j < m; ++j) A(i, j) = K(free[i], free[j]);
    A(i, m) = rhs;
  }
  for (int c = 0; c < m; ++c) {
    int pivot = c;
    for (int r = c + 1; r < m; ++r) {
      if (std::fabs(A(r, c)) > std::fabs(A(pivot, c))) pivot = r;
    }
    // No usable pivot is left in this column, so some displacement is resisted by no member. The
    // limit is absolute, in the units of the stiffness.
    if (std::fabs(A(pivot, c)) < 1e-12) throw std::runtime_error("a mechanism");
    for (int j = 0; j <= m; ++j) std::swap(A(c, j), A(pivot, j));
    // Rows above the pivot are cleared as well as those below, which leaves a diagonal matrix and
    // makes back substitution unnecessary.
    for (int r = 0; r < m; ++r) {
      if (r == c) continue;
      double factor = A(r, c) / A(c, c);
      for (int j = c; j <= m; ++j) A(r, j) -= factor * A(c, j);
    }
  }
  for (int i = 0; i < m; ++i) u[free[i]] = A(i, m) / A(i, i);

  ExactSolution s;
  s.supported = supported;
  for (int node = 0; node < n; ++node) {
    std::array<double, 3> global{}, reaction{};
    std::array<double, 3> nodal_reaction{};
    for (int j = 0; j < d; ++j) {
      int p = d * node + j;
      if (!restrained[node][j]) continue;
      // The reaction is what the members demand, K * u, less what is already applied. f includes
      // the temperature and misfit loads, so those must not be subtracted again.
      double r = -f[p];
      for (int q = 0; q < size; ++q) r += K(p, q) * u[q];
      nodal_reaction[j] = r;
    }
    for (int i = 0; i < d; ++i) {
      for (int j = 0; j < d; ++j) {
        // Read by rows, the same matrix turns nodal values back to global ones. Reactions at free
        // components are still 0 here.
        global[i] += rotation[node][i * 3 + j] * u[d * node + j];
        reaction[i] += rotation[node][i * 3 + j] * nodal_reaction[j];
      }
    }
    (void)external;
    s.displacements.push_back(global);
    s.reactions.push_back(reaction);
  }
  for (std::size_t e = 0; e < t.members.size(); ++e) {
    int a2 = t.members[e][0] - 1;
    int b2 = t.members[e][1] - 1;
    double stretch = 0;
    for (int j = 0; j < d; ++j) {
      stretch += (s.displacements[b2][j] - s.displacements[a2][j]) * geometry[e].e[j];
    }
    // Only the stretch beyond delta causes force. A member with stiffness 2e5 and delta 0.00192,
    // held at both ends, has stretch 0 and carries -384, compression.
    s.axial.push_back(geometry[e].stiffness * (stretch - geometry[e].delta));
  }
  return s;
}

PrintedResults read_report(const std::string& file, bool space) {
  PrintedResults out;
  const int d = space ? 3 : 2;
  const ReportMarkers markers{"Desplazamientos nodales:", "Fuerzas en l", "Nodo", "Elemento"};
  for_each_table_row(file, markers, [&](ReportTable table, const std::string& line) {
    std::istringstream fields(line);
    int number = 0;
    // Lines that do not begin with an integer, such as headings, are passed over.
    if (!(fields >> number)) return;
    std::array<double, 3> v{};
    if (table == ReportTable::kMembers) {
      double axial = 0;
      fields >> axial;
      out.axial.push_back(axial);
      return;
    }
    for (int j = 0; j < d; ++j) fields >> v[j];
    // The node number is dropped here, so displacements rely on the rows coming in node order.
    // Reactions keep theirs because unsupported nodes may have no row.
    if (table == ReportTable::kDisplacements) out.displacements.push_back(v);
    if (table == ReportTable::kReactions) out.reactions.push_back({number, v});
  });
  return out;
}

ExactTruss warren_girder(int panels) {
  ExactTruss t;
  // Bottom and top nodes alternate, so bottom nodes are odd and top nodes even. Three panels give
  // bottom 1, 3, 5, 7 and top 2, 4, 6.
  for (int p = 0; p <= panels; ++p) {
    t.nodes.push_back({4.0 * p, 0, 0});
    if (p < panels) t.nodes.push_back({4.0 * p + 2, 3, 0});
  }
  for (int p = 0; p < panels; ++p) {
    const int bottom = 2 * p + 1, top = 2 * p + 2, next = 2 * p + 3;
    t.members.push_back({bottom, next});
    t.members.push_back({bottom, top});
    t.members.push_back({top, next});
    // The last panel has no top node to its right, so the total is 4 * panels - 1 members.
    if (p + 1 < panels) t.members.push_back({top, top + 2});
  }
  t.supports = {{1, {1, 1, 0}}, {2 * panels + 1, {0, 1, 0}}};
  t.sections = {{0.01, 2.0e8}};
  t.section_of.assign(t.members.size(), 1);
  // The loads grow along the span and skip both supports: three panels give -10 at node 3 and -20
  // at node 5. A single panel has no load.
  for (int p = 1; p < panels; ++p) t.loads.push_back({2.0 * p + 1, 0, -10.0 * p, 0});
  return t;
}

ExactTruss warren_truss(int load_type) {
  ExactTruss t;
  for (int i = 0; i <= 6; ++i) {
    t.nodes.push_back({4.0 * i, 0, 0});
    if (i < 6) t.nodes.push_back({4.0 * i + 2, 3, 0});
  }
  auto bottom = [](int i) { return 2 * i + 1; };
  auto top = [](int i) { return 2 * i + 2; };
  for (int i = 0; i < 6; ++i) t.members.push_back({bottom(i), bottom(i + 1)});
  for (int i = 0; i < 5; ++i) t.members.push_back({top(i), top(i + 1)});
  for (int i = 0; i < 6; ++i) {
    t.members.push_back({bottom(i), top(i)});
    t.members.push_back({top(i), bottom(i + 1)});
  }
  // Four restraints and 23 members face 26 equations, one more than needed, so temperature, misfit
  // and settlement do produce forces.
  t.supports = {{bottom(0), {1, 1, 0}}, {bottom(3), {0, 1, 0}}, {bottom(6), {0, 1, 0}, 10}};
  t.sections = {{0.004, 2.0e8}, {0.0025, 2.0e8}};
  // The first 11 members are the chords and the other 12 the diagonals, so this depends on the
  // order in which they were added above.
  for (std::size_t e = 0; e < t.members.size(); ++e) t.section_of.push_back(e < 11 ? 1 : 2);
  t.load_type = load_type;
  if (load_type == 1) {
    for (int i = 0; i < 6; ++i) t.loads.push_back({double(top(i)), 0, -40, 0});
    // A second row for node 2, which also tests that loads on one node add up.
    t.loads.push_back({double(top(0)), 8, 0, 0});
  } else if (load_type == 2) {
    t.loads = {{double(bottom(3)), 0, -0.01, 0}};  // the middle support settles 1 cm
  } else if (load_type == 3) {
    t.loads = {{3, 1.2e-5, 40, 0}, {8, 1.2e-5, -25, 0}};
  } else {
    t.loads = {{14, 0.004, 0, 0}, {20, -0.002, 0, 0}};
  }
  return t;
}

// Four members face five free components. Clearing the x column of node 3 leaves exactly 0 for
// node 4 in x, so solve_exactly throws.
ExactTruss swaying_square() {
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  t.members = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  t.supports = {{1, {1, 1, 0}}, {2, {0, 1, 0}}};
  t.sections = {{0.001, 2e8}};
  t.section_of.assign(4, 1);
  t.loads = {{3, 5, -10, 0}};
  return t;
}

}  // namespace truss
