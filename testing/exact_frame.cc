// Exact constraints, pivoting elimination and shape-function loads.
#include "testing/exact_frame.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "testing/report_tables.h"

namespace frame {
namespace {

using Matrix6 = std::array<std::array<double, 6>, 6>;

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

struct Geometry {
  double length, c, s;  // direction cosines of the member axis
};

Geometry geometry(const ExactFrame& f, int e) {
  const auto& a = f.nodes[static_cast<std::size_t>(f.members[e][0] - 1)];
  const auto& b = f.nodes[static_cast<std::size_t>(f.members[e][1] - 1)];
  const double dx = b[0] - a[0];
  const double dy = b[1] - a[1];
  const double l = std::hypot(dx, dy);
  return {l, dx / l, dy / l};
}

// From the member's six nodal-axis components to its member-axis ones: the
// global-to-member turn after the nodal-to-global turn of each end.
Matrix6 turn(const ExactFrame& f, int e, const std::vector<double>& inclination) {
  const Geometry g = geometry(f, e);
  Matrix6 t{};
  for (int end = 0; end < 2; ++end) {
    const double beta =
        inclination[static_cast<std::size_t>(f.members[e][end] - 1)] * std::acos(-1.0) / 180.0;
    // nodal -> global: [cos b, -sin b; sin b, cos b]; global -> member: [c, s; -s, c]
    const double cb = std::cos(beta), sb = std::sin(beta);
    const int o = 3 * end;
    t[o][o] = g.c * cb + g.s * sb;
    t[o][o + 1] = -g.c * sb + g.s * cb;
    t[o + 1][o] = -g.s * cb + g.c * sb;
    t[o + 1][o + 1] = g.s * sb + g.c * cb;
    t[o + 2][o + 2] = 1;
  }
  return t;
}

Matrix6 local_stiffness(const ExactFrame& f, int e) {
  const auto& p = f.sections[static_cast<std::size_t>(f.section_of[e] - 1)];
  const double l = geometry(f, e).length;
  const double ea = p[2] * p[0] / l;
  const double ei = p[2] * p[1];
  Matrix6 k{};
  k[0][0] = k[3][3] = ea;
  k[0][3] = k[3][0] = -ea;
  const int v[4] = {1, 2, 4, 5};
  const double b[4][4] = {{12 / (l * l * l), 6 / (l * l), -12 / (l * l * l), 6 / (l * l)},
                          {6 / (l * l), 4 / l, -6 / (l * l), 2 / l},
                          {-12 / (l * l * l), -6 / (l * l), 12 / (l * l * l), -6 / (l * l)},
                          {6 / (l * l), 2 / l, -6 / (l * l), 4 / l}};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) k[v[i]][v[j]] = ei * b[i][j];
  }
  return k;
}

// The cubic shape functions of a beam at xi = x / L: across-displacement
// and rotation at the start, then at the end.
std::array<double, 4> shapes(double xi, double l) {
  return {1 - 3 * xi * xi + 2 * xi * xi * xi, l * (xi - 2 * xi * xi + xi * xi * xi),
          3 * xi * xi - 2 * xi * xi * xi, l * (-xi * xi + xi * xi * xi)};
}

// Consistent nodal loads of the member's loads, member axes.
std::array<double, 6> member_nodal_loads(const ExactFrame& f, int e) {
  std::array<double, 6> q{};
  const double l = geometry(f, e).length;
  const int v[4] = {1, 2, 4, 5};
  for (const auto& load : f.member_loads) {
    if (static_cast<int>(load[0]) != e + 1) continue;
    if (static_cast<int>(load[1]) == 2) {
      const auto n = shapes(load[3] / l, l);
      for (int i = 0; i < 4; ++i) q[v[i]] += load[2] * n[i];
    } else {
      // Simpson's rule on a cubic is exact.
      const int steps = 8;
      for (int m = 0; m <= steps; ++m) {
        const double weight = (m == 0 || m == steps) ? 1 : (m % 2 ? 4 : 2);
        const auto n = shapes(static_cast<double>(m) / steps, l);
        for (int i = 0; i < 4; ++i) q[v[i]] += load[2] * weight * n[i] * l / (3.0 * steps);
      }
    }
  }
  return q;
}

std::vector<double> solve(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t p = c;
    for (std::size_t r = c + 1; r < n; ++r) {
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    }
    if (std::fabs(a[p][c]) < 1e-300) throw std::runtime_error("singular frame");
    std::swap(a[p], a[c]);
    std::swap(b[p], b[c]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const double m = a[r][c] / a[c][c];
      for (std::size_t k = c; k < n; ++k) a[r][k] -= m * a[c][k];
      b[r] -= m * b[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t r = n; r-- > 0;) {
    double sum = b[r];
    for (std::size_t k = r + 1; k < n; ++k) sum -= a[r][k] * x[k];
    x[r] = sum / a[r][r];
  }
  return x;
}

}  // namespace

std::string ExactFrame::data_file(const std::string& title) const {
  std::ostringstream out;
  out << title << "\nm\nkN\n" << nodes.size() << "\n" << members.size() << "\n";
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    out << i + 1 << " " << number(nodes[i][0]) << " " << number(nodes[i][1]) << "\n";
  }
  for (std::size_t e = 0; e < members.size(); ++e) {
    out << e + 1 << " " << members[e][0] << " " << members[e][1] << "\n";
  }
  out << supports.size() << "\n";
  for (const Support& s : supports) {
    out << s.node << " " << s.codes[0] << " " << s.codes[1] << " " << s.codes[2] << " "
        << number(s.inclination) << "\n";
  }
  out << sections.size() << "\n";
  for (std::size_t k = 0; k < sections.size(); ++k) {
    out << number(sections[k][0]) << " " << number(sections[k][1]) << " " << number(sections[k][2])
        << "\n";
    std::vector<int> list;
    for (std::size_t e = 0; e < section_of.size(); ++e) {
      if (section_of[e] == static_cast<int>(k) + 1) list.push_back(static_cast<int>(e) + 1);
    }
    out << list.size() << "\n";
    for (std::size_t i = 0; i < list.size(); ++i) out << (i ? " " : "") << list[i];
    out << "\n";
  }
  for (const auto* table : {&nodal_loads, &member_loads}) {
    out << table->size() << "\n";
    for (const auto& row : *table) {
      for (int w = 0; w < 4; ++w) out << (w ? " " : "") << number(row[w]);
      out << "\n";
    }
  }
  return out.str();
}

FrameSolution solve_frame(const ExactFrame& f) {
  const std::size_t nn = f.nodes.size();
  const std::size_t ne = f.members.size();
  std::vector<double> inclination(nn, 0.0);
  std::vector<std::array<int, 3>> fixed(nn, {0, 0, 0});
  for (const auto& s : f.supports) {
    inclination[static_cast<std::size_t>(s.node - 1)] = s.inclination;
    fixed[static_cast<std::size_t>(s.node - 1)] = s.codes;
  }
  // Full system in nodal axes, then the free components only.
  const std::size_t n = 3 * nn;
  std::vector<std::vector<double>> k(n, std::vector<double>(n, 0.0));
  std::vector<double> p(n, 0.0);
  for (const auto& load : f.nodal_loads) {
    const std::size_t node = static_cast<std::size_t>(load[0]) - 1;
    for (int j = 0; j < 3; ++j) p[3 * node + static_cast<std::size_t>(j)] += load[1 + j];
  }
  auto dof = [&](std::size_t e, int a) {
    return 3 * static_cast<std::size_t>(f.members[e][a / 3] - 1) + static_cast<std::size_t>(a % 3);
  };
  for (std::size_t e = 0; e < ne; ++e) {
    const Matrix6 t = turn(f, static_cast<int>(e), inclination);
    const Matrix6 kl = local_stiffness(f, static_cast<int>(e));
    const auto q = member_nodal_loads(f, static_cast<int>(e));
    for (int a = 0; a < 6; ++a) {
      double load = 0;
      for (int m = 0; m < 6; ++m) load += t[m][a] * q[m];
      p[dof(e, a)] += load;
      for (int b = 0; b < 6; ++b) {
        double sum = 0;
        for (int m = 0; m < 6; ++m) {
          for (int r = 0; r < 6; ++r) sum += t[m][a] * kl[m][r] * t[r][b];
        }
        k[dof(e, a)][dof(e, b)] += sum;
      }
    }
  }
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < n; ++i) {
    if (!fixed[i / 3][i % 3]) free.push_back(i);
  }
  std::vector<std::vector<double>> kf(free.size(), std::vector<double>(free.size()));
  std::vector<double> pf(free.size());
  for (std::size_t a = 0; a < free.size(); ++a) {
    pf[a] = p[free[a]];
    for (std::size_t b = 0; b < free.size(); ++b) kf[a][b] = k[free[a]][free[b]];
  }
  const std::vector<double> uf = solve(kf, pf);
  std::vector<double> u(n, 0.0);
  for (std::size_t a = 0; a < free.size(); ++a) u[free[a]] = uf[a];

  FrameSolution out;
  out.displacements.resize(nn);
  out.reactions.assign(nn, {0, 0, 0});
  out.supported.assign(nn, false);
  for (std::size_t i = 0; i < nn; ++i) {
    const double b = inclination[i] * std::acos(-1.0) / 180.0;
    auto global = [&](double a1, double a2, double a3) {
      return std::array<double, 3>{a1 * std::cos(b) - a2 * std::sin(b),
                                   a1 * std::sin(b) + a2 * std::cos(b), a3};
    };
    out.displacements[i] = global(u[3 * i], u[3 * i + 1], u[3 * i + 2]);
    if (fixed[i][0] || fixed[i][1] || fixed[i][2]) {
      out.supported[i] = true;
      // The support supplies what the members need beyond the loads.
      std::array<double, 3> r{};
      for (int j = 0; j < 3; ++j) {
        if (!fixed[i][j]) continue;
        double sum = -p[3 * i + static_cast<std::size_t>(j)];
        for (std::size_t c = 0; c < n; ++c) sum += k[3 * i + static_cast<std::size_t>(j)][c] * u[c];
        r[static_cast<std::size_t>(j)] = sum;
      }
      out.reactions[i] = global(r[0], r[1], r[2]);
    }
  }
  for (std::size_t e = 0; e < ne; ++e) {
    const Matrix6 t = turn(f, static_cast<int>(e), inclination);
    const Matrix6 kl = local_stiffness(f, static_cast<int>(e));
    const auto q = member_nodal_loads(f, static_cast<int>(e));
    std::array<double, 6> local{};
    for (int a = 0; a < 6; ++a) {
      for (int b = 0; b < 6; ++b) local[a] += t[a][b] * u[dof(e, b)];
    }
    std::array<double, 6> forces{};
    for (int a = 0; a < 6; ++a) {
      for (int b = 0; b < 6; ++b) forces[a] += kl[a][b] * local[b];
      forces[a] -= q[a];
    }
    out.end_forces.push_back({-forces[0], forces[1], forces[2], forces[3], forces[4], forces[5]});
  }
  return out;
}

PrintedFrame read_frame_report(const std::string& report) {
  PrintedFrame out;
  bool second_line = false;
  const truss::ReportMarkers markers{"Desplazamientos nodales", "Fuerzas en los extremos", "Nodo ",
                                     "Elemento "};
  truss::for_each_table_row(report, markers,
                            [&](truss::ReportTable table, const std::string& line) {
                              std::istringstream fields(line);
                              if (table == truss::ReportTable::kMembers && second_line) {
                                for (int j = 3; j < 6; ++j)
                                  fields >> out.end_forces.back()[static_cast<std::size_t>(j)];
                                second_line = false;
                                return;
                              }
                              int number = 0;
                              if (!(fields >> number)) return;
                              std::array<double, 3> v{};
                              for (int j = 0; j < 3; ++j) fields >> v[static_cast<std::size_t>(j)];
                              if (table == truss::ReportTable::kMembers) {
                                out.end_forces.push_back({v[0], v[1], v[2], 0, 0, 0});
                                second_line = true;
                              }
                              if (table == truss::ReportTable::kDisplacements)
                                out.displacements.push_back(v);
                              if (table == truss::ReportTable::kReactions)
                                out.reactions.push_back({number, v});
                            });
  return out;
}

}  // namespace frame
