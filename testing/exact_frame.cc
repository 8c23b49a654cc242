// Exact constraints, pivoting elimination and shape-function loads.
#include "testing/exact_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "testing/report_tables.h"

namespace frame {
namespace {

using Matrix6 = std::array<std::array<double, 6>, 6>;

// Nine significant digits are enough to give any float back exactly; a double may be rounded, so
// 1.0 / 3 is written as 0.333333333. The longest result is far below 40 characters.
std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

// Derived afresh from the node coordinates on each call to geometry(), so it cannot fall out of
// step with the frame.
struct Geometry {
  double length, c, s;  // direction cosines of the member axis
};

// The index e counts from 0, while the node numbers stored in a member count from 1. The two nodes
// must lie apart, since the length divides. From (0, 0) to (3, 4) the length is 5 and the cosines
// are 0.6 and 0.8.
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
    // Inclinations are in degrees, indexed by node, so the two ends of a member may be turned
    // differently.
    const double beta =
        inclination[static_cast<std::size_t>(f.members[e][end] - 1)] * std::acos(-1.0) / 180.0;
    // nodal -> global: [cos b, -sin b; sin b, cos b]; global -> member: [c, s; -s, c]
    const double cb = std::cos(beta), sb = std::sin(beta);
    const int o = 3 * end;
    // The four entries are the product of the two turns written out. With no inclination they
    // reduce to [c, s; -s, c]; with an inclination equal to the member's own angle they give the
    // identity, as the nodal axes then lie along the member.
    t[o][o] = g.c * cb + g.s * sb;
    t[o][o + 1] = -g.c * sb + g.s * cb;
    t[o + 1][o] = -g.s * cb + g.c * sb;
    t[o + 1][o + 1] = g.s * sb + g.c * cb;
    // Rotation is about the axis normal to the plane, so no turn within the plane changes it.
    t[o + 2][o + 2] = 1;
  }
  return t;
}

// A section row holds area, inertia and modulus in that order. The matrix is always that of a
// member rigidly joined at both ends; releases are dealt with in solve_frame() by giving the end a
// rotation unknown of its own.
Matrix6 local_stiffness(const ExactFrame& f, int e) {
  const auto& p = f.sections[static_cast<std::size_t>(f.section_of[e] - 1)];
  const double l = geometry(f, e).length;
  // This value is already divided by the length, whereas ei is not: the powers of the length for
  // bending stand in the table below.
  const double ea = p[2] * p[0] / l;
  const double ei = p[2] * p[1];
  Matrix6 k{};
  k[0][0] = k[3][3] = ea;
  k[0][3] = k[3][0] = -ea;
  // Places the four bending components, across and rotation at each end, among the member's six; 0
  // and 3 are the axial ones.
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
  // At midspan the values are 1/2, l/8, 1/2 and -l/8, so a force P there loads the ends with P/2
  // each and with moments of Pl/8 and -Pl/8.
  return {1 - 3 * xi * xi + 2 * xi * xi * xi, l * (xi - 2 * xi * xi + xi * xi * xi),
          3 * xi * xi - 2 * xi * xi * xi, l * (-xi * xi + xi * xi * xi)};
}

// Their slopes along x.
std::array<double, 4> slopes(double xi, double l) {
  return {(-6 * xi + 6 * xi * xi) / l, 1 - 4 * xi + 3 * xi * xi, (6 * xi - 6 * xi * xi) / l,
          -2 * xi + 3 * xi * xi};
}

// The values a load record of each kind carries.
int values_of(int kind) {
  // Kinds run from 1 to 8 and index the table directly, without a range check. Kind 3 carries four
  // values: two intensities and the two distances between which they act.
  constexpr int kValues[] = {0, 2, 2, 4, 1, 2, 2, 2, 1};
  return kValues[kind];
}

// A load per unit length along x on [from, to] of the member, across it
// (w1 at from, w2 at to) and along it (p1, p2), weighted by the shapes:
// five-point Gauss-Legendre, exact for these polynomials.
void add_distributed(double from, double to, double w1, double w2, double p1, double p2, double l,
                     std::array<double, 6>& q) {
  const double nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                           0.9061798459386640};
  const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                             0.2369268850561891, 0.2369268850561891};
  const int v[4] = {1, 2, 4, 5};
  for (int g = 0; g < 5; ++g) {
    // The nodes lie in [-1, 1], so t runs from 0 to 1 over the loaded stretch while x is measured
    // from the member's start. The weights add up to 2, hence the half in the scaled weight. A
    // linear load times a cubic shape is of degree 4, and the rule is exact up to degree 9.
    const double t = (nodes[g] + 1) / 2;
    const double x = from + (to - from) * t;
    const double weight = weights[g] * (to - from) / 2;
    const double w = w1 + (w2 - w1) * t;
    const double p = p1 + (p2 - p1) * t;
    const auto n = shapes(x / l, l);
    for (int i = 0; i < 4; ++i) q[v[i]] += weight * w * n[i];
    // Along the member the shapes are linear: a load at a quarter of the length gives three
    // quarters to the start and one quarter to the end.
    q[0] += weight * p * (1 - x / l);
    q[3] += weight * p * x / l;
  }
}

// Consistent nodal loads of the member's loads, member axes.
std::array<double, 6> member_nodal_loads(const ExactFrame& f, int e) {
  // Contributions accumulate, so several loads on one member, and its temperatures, simply add up.
  // A member without either gets zeros.
  std::array<double, 6> q{};
  const Geometry geo = geometry(f, e);
  const double l = geo.length;
  const int v[4] = {1, 2, 4, 5};
  for (const auto& load : f.member_loads) {
    // Load records name their member counting from 1, while e counts from 0.
    if (static_cast<int>(load[0]) != e + 1) continue;
    switch (static_cast<int>(load[1])) {
      case 1:
        add_distributed(0, l, load[2], load[2], 0, 0, l, q);
        break;
      case 2: {
        const auto n = shapes(load[3] / l, l);
        for (int i = 0; i < 4; ++i) q[v[i]] += load[2] * n[i];
        break;
      }
      case 3:
        add_distributed(load[4], load[5], load[2], load[3], 0, 0, l, q);
        break;
      case 4:
        add_distributed(0, l, 0, 0, load[2], load[2], l, q);
        break;
      case 5:
        q[0] += load[2] * (1 - load[3] / l);
        q[3] += load[2] * load[3] / l;
        break;
      case 6: {
        // A moment works on the slope.
        const auto d = slopes(load[3] / l, l);
        for (int i = 0; i < 4; ++i) q[v[i]] += load[2] * d[i];
        break;
      }
      case 7:
      case 8: {
        const double gx = load[1] == 7 ? load[2] : 0;
        // Kind 8 is a vertical load per unit of horizontal length, so the cosine converts it to
        // the member's own length: 10 on a member with c = 0.6 becomes 6, and a vertical member
        // gets nothing. The absolute value keeps the load's direction when the member runs from
        // right to left.
        const double gy = load[1] == 7 ? load[3] : load[2] * std::fabs(geo.c);
        // The global components are projected on the member's axis and on its normal, since
        // add_distributed() works in member axes.
        const double along = gx * geo.c + gy * geo.s;
        const double across = -gx * geo.s + gy * geo.c;
        add_distributed(0, l, across, across, along, along, l, q);
        break;
      }
      default:
        throw std::runtime_error("unknown member load");
    }
  }
  // An initial strain e0 and curvature k0 load the nodes with the integral
  // of B' E A e0 along (-EA e0, EA e0) and of the shapes' second derivatives
  // times EI k0 across: only their slopes at the ends remain, -1 and 1.
  const auto& p = f.sections[static_cast<std::size_t>(f.section_of[e] - 1)];
  for (const auto& t : f.temperatures) {
    if (static_cast<int>(t[0]) != e + 1) continue;
    const double strain = t[1] * t[2];
    q[0] -= p[2] * p[0] * strain;
    q[3] += p[2] * p[0] * strain;
    // Leaving here when t[3] is 0 also avoids dividing by t[4], which may then be 0 as well.
    if (t[3] == 0) continue;
    const double curvature = t[1] * t[3] / t[4];
    q[2] -= p[2] * p[1] * curvature;
    q[5] += p[2] * p[1] * curvature;
  }
  return q;
}

// Both arguments are taken by value because the elimination overwrites them. An empty system, as
// in a frame with every component held, passes through the loops and gives an empty result.
std::vector<double> solve(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t p = c;
    // The largest remaining entry of the column becomes the pivot, which keeps each multiplier at
    // 1 or below in size and limits the growth of rounding errors.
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
  // The test comes before the decrement, so the unsigned index takes the values n - 1 down to 0
  // and the loop ends without using a wrapped index.
  for (std::size_t r = n; r-- > 0;) {
    double sum = b[r];
    for (std::size_t k = r + 1; k < n; ++k) sum -= a[r][k] * x[k];
    x[r] = sum / a[r][r];
  }
  return x;
}

}  // namespace

// Writes the frame as input text in a fixed order, each count ahead of its rows, with nodes and
// members numbered from 1 by their place in the vectors.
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
    // The frame stores a section for each member, but the text wants the members of each section,
    // so the list is gathered here. A section that no member uses gets the count 0 and an empty
    // line.
    std::vector<int> list;
    for (std::size_t e = 0; e < section_of.size(); ++e) {
      if (section_of[e] == static_cast<int>(k) + 1) list.push_back(static_cast<int>(e) + 1);
    }
    out << list.size() << "\n";
    for (std::size_t i = 0; i < list.size(); ++i) out << (i ? " " : "") << list[i];
    out << "\n";
  }
  out << nodal_loads.size() << "\n";
  for (const auto& row : nodal_loads) {
    for (int w = 0; w < 4; ++w) out << (w ? " " : "") << number(row[w]);
    out << "\n";
  }
  out << member_loads.size() << "\n";
  for (const auto& row : member_loads) {
    // The member and the kind come before the values, so a row of kind 3 has 2 + 4 = 6 words;
    // words beyond a kind's count are not written.
    const int words = 2 + values_of(static_cast<int>(row[1]));
    for (int w = 0; w < words; ++w) out << (w ? " " : "") << number(row[w]);
    out << "\n";
  }
  // From here on a block appears only when it has rows, introduced by its keyword and count.
  if (!releases.empty()) {
    out << "ARTICULACIONES " << releases.size() << "\n";
    for (const auto& r : releases) out << r[0] << " " << r[1] << "\n";
  }
  if (!springs.empty()) {
    out << "RESORTES " << springs.size() << "\n";
    for (const auto& k : springs) {
      out << static_cast<int>(k[0]) << " " << number(k[1]) << " " << number(k[2]) << " "
          << number(k[3]) << "\n";
    }
  }
  if (!settlements.empty()) {
    out << "ASENTAMIENTOS " << settlements.size() << "\n";
    for (const auto& d : settlements) {
      out << static_cast<int>(d[0]) << " " << number(d[1]) << " " << number(d[2]) << " "
          << number(d[3]) << "\n";
    }
  }
  if (!temperatures.empty()) {
    out << "TEMPERATURAS " << temperatures.size() << "\n";
    for (const auto& t : temperatures) {
      for (int w = 0; w < 5; ++w) out << (w ? " " : "") << number(t[w]);
      out << "\n";
    }
  }
  return out.str();
}

// Assembles the full system in nodal axes, solves for the components that are free, then recovers
// the reactions and end forces from the same matrices. The full k and p are kept unreduced because
// the reactions need the rows of the held components.
FrameSolution solve_frame(const ExactFrame& f) {
  const std::size_t nn = f.nodes.size();
  const std::size_t ne = f.members.size();
  std::vector<double> inclination(nn, 0.0);
  std::vector<std::array<int, 3>> fixed(nn, {0, 0, 0});
  for (const auto& s : f.supports) {
    inclination[static_cast<std::size_t>(s.node - 1)] = s.inclination;
    fixed[static_cast<std::size_t>(s.node - 1)] = s.codes;
  }
  // A released end's rotation is an unknown of its own, after the nodes'.
  std::vector<std::array<std::size_t, 2>> own_rotation(ne, {0, 0});
  // Node i, counted from 0, owns unknowns 3i to 3i + 2. Since released rotations are numbered from
  // 3 * nn upwards, 0 can mean that an end has none.
  std::size_t n = 3 * nn;
  for (const auto& r : f.releases) {
    for (int end = 0; end < 2; ++end) {
      auto& own = own_rotation[static_cast<std::size_t>(r[0] - 1)][static_cast<std::size_t>(end)];
      // Bit 1 of the code releases the start and bit 2 the end, so 3 releases both. With four
      // nodes the first such member gets unknowns 12 and 13. Testing for 0 keeps a repeated
      // release from adding a second unknown.
      if ((r[1] & (end + 1)) != 0 && own == 0) own = n++;
    }
  }
  std::vector<std::vector<double>> k(n, std::vector<double>(n, 0.0));
  std::vector<double> p(n, 0.0);
  for (const auto& load : f.nodal_loads) {
    const std::size_t node = static_cast<std::size_t>(load[0]) - 1;
    // Loads enter without being turned, so at an inclined support they act along the inclined
    // axes.
    for (int j = 0; j < 3; ++j) p[3 * node + static_cast<std::size_t>(j)] += load[1 + j];
  }
  // Maps a member's component 0 to 5 to its unknown: a / 3 picks the end and a % 3 the direction.
  // For a member from node 2 to node 5, component 4 is unknown 3 * 4 + 1 = 13. A released end's
  // rotation goes to its own unknown.
  auto dof = [&](std::size_t e, int a) {
    const std::size_t own = own_rotation[e][static_cast<std::size_t>(a / 3)];
    if (a % 3 == 2 && own != 0) return own;
    return 3 * static_cast<std::size_t>(f.members[e][a / 3] - 1) + static_cast<std::size_t>(a % 3);
  };
  for (std::size_t e = 0; e < ne; ++e) {
    const Matrix6 t = turn(f, static_cast<int>(e), inclination);
    const Matrix6 kl = local_stiffness(f, static_cast<int>(e));
    const auto q = member_nodal_loads(f, static_cast<int>(e));
    for (int a = 0; a < 6; ++a) {
      double load = 0;
      // The transpose of t brings member-axis loads to nodal axes; the stiffness below is turned
      // likewise as t' kl t.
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
  std::vector<std::array<double, 3>> spring(nn, {0, 0, 0});
  for (const auto& sp : f.springs) {
    const auto node = static_cast<std::size_t>(sp[0]) - 1;
    for (std::size_t j = 0; j < 3; ++j) {
      // Springs act along the nodal axes and add to the diagonal. Their constants are also kept
      // apart because the reactions need them after they have merged into k.
      spring[node][j] += sp[j + 1];
      k[3 * node + j][3 * node + j] += sp[j + 1];
    }
  }
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < n; ++i) {
    // The bound matters because fixed has entries for nodes only; a released end's rotation is
    // never held by a support.
    if (i < 3 * nn && fixed[i / 3][i % 3]) continue;
    // A joint's rotation that no member reaches is no unknown, unless a
    // moment acts on it (a mechanism, left singular).
    bool reached = p[i] != 0;
    for (std::size_t c = 0; c < n && !reached; ++c) reached = k[i][c] != 0;
    if (reached) free.push_back(i);
  }
  std::vector<std::vector<double>> kf(free.size(), std::vector<double>(free.size()));
  std::vector<double> pf(free.size());
  for (std::size_t a = 0; a < free.size(); ++a) {
    pf[a] = p[free[a]];
    for (std::size_t b = 0; b < free.size(); ++b) kf[a][b] = k[free[a]][free[b]];
  }
  // Settled components move by their settlement; the free ones feel it.
  std::vector<double> u(n, 0.0);
  for (const auto& d : f.settlements) {
    // A settlement must stand on a held component: on a free one it would enter the right-hand
    // side and then be overwritten by the solution.
    for (std::size_t j = 0; j < 3; ++j) u[3 * (static_cast<std::size_t>(d[0]) - 1) + j] += d[j + 1];
  }
  for (std::size_t a = 0; a < free.size(); ++a) {
    for (std::size_t c = 0; c < n; ++c) pf[a] -= k[free[a]][c] * u[c];
  }
  const std::vector<double> uf = solve(kf, pf);
  for (std::size_t a = 0; a < free.size(); ++a) u[free[a]] = uf[a];

  FrameSolution out;
  out.displacements.resize(nn);
  out.reactions.assign(nn, {0, 0, 0});
  out.supported.assign(nn, false);
  for (std::size_t i = 0; i < nn; ++i) {
    const double b = inclination[i] * std::acos(-1.0) / 180.0;
    // Turns nodal-axis components to global ones: at an inclination of 90 degrees, (1, 0) becomes
    // (0, 1). The rotation passes unchanged.
    auto global = [&](double a1, double a2, double a3) {
      return std::array<double, 3>{a1 * std::cos(b) - a2 * std::sin(b),
                                   a1 * std::sin(b) + a2 * std::cos(b), a3};
    };
    out.displacements[i] = global(u[3 * i], u[3 * i + 1], u[3 * i + 2]);
    const bool sprung = spring[i][0] != 0 || spring[i][1] != 0 || spring[i][2] != 0;
    if (fixed[i][0] || fixed[i][1] || fixed[i][2] || sprung) {
      out.supported[i] = true;
      // The support supplies what the members need beyond the loads.
      std::array<double, 3> r{};
      for (int j = 0; j < 3; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        // A spring pushes back against its displacement: a constant of 100 and a movement of 0.02
        // give -2. If the component is also held, the sum below replaces this value.
        if (spring[i][jj] != 0) r[jj] = -spring[i][jj] * u[3 * i + jj];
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
      // Going through dof() gives a released end its own rotation rather than the joint's, so its
      // moment comes out as zero apart from rounding.
      for (int b = 0; b < 6; ++b) local[a] += t[a][b] * u[dof(e, b)];
    }
    std::array<double, 6> forces{};
    for (int a = 0; a < 6; ++a) {
      for (int b = 0; b < 6; ++b) forces[a] += kl[a][b] * local[b];
      // The stiffness term covers only the displacements of the ends; subtracting the equivalent
      // loads adds the forces of the member with its ends held.
      forces[a] -= q[a];
    }
    // The start's axial force changes sign so that tension is positive at both ends.
    out.end_forces.push_back({-forces[0], forces[1], forces[2], forces[3], forces[4], forces[5]});
  }
  return out;
}

// Sums the loads of one member in member axes, with the moment taken about its start. Temperatures
// do not appear, as they apply no force of their own.
LoadResultant member_load_resultant(const ExactFrame& f, int e) {
  const Geometry geo = geometry(f, e);
  const double l = geo.length;
  LoadResultant r;
  auto across = [&](double force, double arm) {
    r.across += force;
    r.moment += force * arm;
  };
  for (const auto& load : f.member_loads) {
    if (static_cast<int>(load[0]) != e + 1) continue;
    switch (static_cast<int>(load[1])) {
      case 1:
        across(load[2] * l, l / 2);
        break;
      case 2:
        across(load[2], load[3]);
        break;
      case 3: {
        // A rectangle of w1 and a triangle of w2 - w1 over [a, b].
        const double a = load[4], span = load[5] - load[4];
        across(load[2] * span, a + span / 2);
        // With intensities 2 and 5 between 1 and 4, the rectangle is 6 at 2.5 and the triangle 4.5
        // at 3, two thirds of the way along the span. A falling load makes the triangle negative,
        // and the arms still hold.
        across((load[3] - load[2]) * span / 2, a + 2 * span / 3);
        break;
      }
      case 4:
        r.along += load[2] * l;
        break;
      case 5:
        r.along += load[2];
        break;
      case 6:
        // An applied moment has no resultant force, and its place on the member does not matter.
        r.moment += load[2];
        break;
      // Kinds 7 and 8 are resolved as in member_nodal_loads(), but a kind outside the list also
      // lands here instead of throwing.
      default: {
        const double gx = load[1] == 7 ? load[2] : 0;
        const double gy = load[1] == 7 ? load[3] : load[2] * std::fabs(geo.c);
        r.along += (gx * geo.c + gy * geo.s) * l;
        across((-gx * geo.s + gy * geo.c) * l, l / 2);
      }
    }
  }
  return r;
}

// Takes the part of the member left of the cut at x: the start's end moment and shear give the
// linear part, and each load on that part adds its force times its distance to the cut.
double moment_along(const ExactFrame& f, const FrameSolution& s, int e, double x) {
  const Geometry geo = geometry(f, e);
  const auto& q = s.end_forces[static_cast<std::size_t>(e)];
  double m = -q[2] + q[1] * x;
  // A load across, w1 at `from` to w2 at `to`, on the left of the cut.
  auto across = [&](double from, double to, double w1, double w2) {
    const double end = std::min(x, to);
    // A load that begins at or beyond the cut adds nothing. The return also covers a stretch of
    // zero length, which would otherwise divide by to - from = 0.
    if (end <= from) return;
    const double g[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
    const double w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    for (int k = 0; k < 3; ++k) {
      const double t = from + (end - from) * (g[k] + 1) / 2;
      // The intensity is interpolated over the whole loaded stretch, not just the part left of the
      // cut. Load times arm is quadratic, well within the three-point rule's exact range.
      const double load = w1 + (w2 - w1) * (t - from) / (to - from);
      m += w[k] * (end - from) / 2 * load * (x - t);
    }
  };
  for (const auto& load : f.member_loads) {
    if (static_cast<int>(load[0]) != e + 1) continue;
    switch (static_cast<int>(load[1])) {
      case 1:
        across(0, geo.length, load[2], load[2]);
        break;
      case 2:
        if (load[3] < x) m += load[2] * (x - load[3]);
        break;
      case 3:
        across(load[4], load[5], load[2], load[3]);
        break;
      case 6:
        // The moment diagram jumps at an applied moment, and the strict comparison returns the
        // value just before the jump when the cut falls on it.
        if (load[3] < x) m -= load[2];
        break;
      case 7:
      case 8: {
        const double gx = load[1] == 7 ? load[2] : 0;
        const double gy = load[1] == 7 ? load[3] : load[2] * std::fabs(geo.c);
        const double w = -gx * geo.s + gy * geo.c;
        across(0, geo.length, w, w);
        break;
      }
      default:
        // Kinds 4 and 5 act along the member and do not bend it.
        break;
    }
  }
  return m;
}

std::vector<std::array<double, 2>> read_largest_moments(const std::string& report) {
  std::vector<std::array<double, 2>> out;
  // If the heading is absent, find() gives npos and the smaller value is the report's size, so the
  // text is empty and so is the result. Passing npos straight to substr() would throw.
  std::istringstream in(report.substr(std::min(report.size(), report.find("Momento mayor a lo"))));
  std::string line;
  bool heading = false;
  while (std::getline(in, line)) {
    if (line.find("FIN DEL PROGRAMA") != std::string::npos) break;
    if (line.find("Elemento") != std::string::npos) {
      heading = true;
      continue;
    }
    std::istringstream fields(line);
    int member = 0;
    std::array<double, 2> v{};
    // Only lines below the column heading that begin with a member number and two values count;
    // blank lines and other text fail to parse and are passed over.
    if (heading && fields >> member >> v[0] >> v[1]) out.push_back(v);
  }
  return out;
}

const truss::ReportMarkers kFrameReportMarkers{"Desplazamientos nodales", "Fuerzas en los extremos",
                                               "Nodo ", "Elemento ", "Momento mayor a lo largo"};

PrintedFrame read_frame_report(const std::string& report) {
  PrintedFrame out;
  bool second_line = false;
  truss::for_each_table_row(report, kFrameReportMarkers,
                            [&](truss::ReportTable table, const std::string& line) {
                              std::istringstream fields(line);
                              // A member's forces take two printed lines, and the second has no
                              // member number. It must be recognised before a number is read, or
                              // its first force would be lost as one.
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
                              // Reactions keep their node number because only supported nodes have
                              // a row; displacements and end forces are identified by their order
                              // in the report.
                              if (table == truss::ReportTable::kReactions)
                                out.reactions.push_back({number, v});
                            });
  return out;
}

}  // namespace frame
