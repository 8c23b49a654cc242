// Member matrices in double and the band of the free components.
#include "check/double_model.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "analysis/supports_loads.h"
#include "model/element.h"
#include "model/variant.h"

namespace truss {
namespace {

constexpr std::size_t at(int a, int b, int n) { return static_cast<std::size_t>(a + b * n); }

}  // namespace

MemberActions member_actions(const DoubleModel& m) {
  const ProblemTables& t = m.tables;
  return index_member_actions(t.loads, t.load_type, t.load_records, t.member_loads,
                              t.member_load_count, t.elements);
}

namespace {

// member_equations for members of N equations.
template <int N>
void equations_of(const DoubleModel& m, std::int32_t l, std::int32_t* equations) {
  constexpr int ndof = N / 2;
  const IntTable ends(m.tables.conn, m.elements);
  const std::int32_t node[2] = {ends(l, 1), ends(l, 2)};
  for (int end = 0; end < 2; ++end) {
    for (int j = 1; j <= ndof; ++j) {
      equations[end * ndof + j - 1] = (node[end] - 1) * ndof + j - 1;
    }
  }
}

// form_member for members of N equations.
template <int N>
void form_member_of(const DoubleModel& m, const MemberActions& actions, std::int32_t l,
                    MemberMatrices& out, double* g) {
  const Variant& v = variant();
  const Element& element = v.element;
  constexpr int n = N;
  equations_of<N>(m, l, out.equations);
  const IntTable ends(m.tables.conn, m.elements);
  const std::int32_t node[2] = {ends(l, 1), ends(l, 2)};
  const RealTable xyz(m.tables.coord, m.nodes);
  double d[3] = {};
  for (int c = 0; c < m.coordinates; ++c) {
    d[c] = static_cast<double>(xyz(node[1], c + 1)) - static_cast<double>(xyz(node[0], c + 1));
  }
  out.length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const Word* section = m.tables.properties +
                        static_cast<std::ptrdiff_t>(IntVector(m.tables.element_sections)(l) - 1) *
                            v.section_properties;
  const auto entries = static_cast<std::size_t>(n * n);
  std::fill_n(out.transform, entries, 0.0);
  std::fill_n(out.fixed_end, static_cast<std::size_t>(n), 0.0);
  double k[kMaxEntries];
  const double theta[2] = {m.inclination_at(static_cast<std::size_t>(node[0] - 1)),
                           m.inclination_at(static_cast<std::size_t>(node[1] - 1))};
  element.double_transformation(d, out.length, theta, out.transform);
  element.double_member(section, d, out.length, l, actions, k, out.fixed_end);
  element.double_products->nodal_matrices(k, out.transform, out.recovery, g);
}

}  // namespace

void member_equations(const DoubleModel& m, std::int32_t l, std::int32_t* equations) {
  with_member_size(2 * m.ndof, [&]<int N>() { equations_of<N>(m, l, equations); });
}

void form_member(const DoubleModel& m, const MemberActions& actions, std::int32_t l,
                 MemberMatrices& out, double* g) {
  const bool keeping = m.kept.keeping();
  if (keeping && m.kept.take(l, out, g)) return;
  out.ends = variant().element.ends;
  with_member_size(out.ends, [&]<int N>() { form_member_of<N>(m, actions, l, out, g); });
  if (keeping && g != nullptr) m.kept.keep(l, actions, out, g);
}

void member_end_forces(const MemberMatrices& member, const std::vector<double>& u, double* forces) {
  double at_ends[kMaxEnds];
  for (int a = 0; a < member.ends; ++a) {
    at_ends[a] = u[static_cast<std::size_t>(member.equations[a])];
  }
  variant().element.double_products->end_forces(member.recovery, member.fixed_end, at_ends, forces);
}

void turn_to_nodal(const MemberMatrices& member, const double* x, double* turned) {
  variant().element.double_products->to_nodal(member.transform, x, turned);
}

namespace {

// The shortest decimal that gives `x` back in single precision, in digits.
int shortest_digits(float x) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, x);
  if (error != std::errc()) return 99;
  int digits = 0;
  for (const char* c = text; c < end && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9' ? 1 : 0;
  return digits;
}

// A forced displacement as read, from its record: the input multiplied it
// by the support stiffness in single precision, whose quotient in double
// is that product's rounding away from it. Of the floats whose product
// gives the record (one, or two side by side where the product's exponent
// grows), the one that reads shortest, as data are written.
double forced_as_read(float record, float support) {
  const auto quotient = static_cast<float>(static_cast<double>(record) / support);
  float best = quotient;
  bool found = false;
  for (const float d :
       {quotient, std::nextafter(quotient, -INFINITY), std::nextafter(quotient, INFINITY)}) {
    if (d * support != record) continue;
    if (!found || shortest_digits(d) < shortest_digits(best)) best = d;
    found = true;
  }
  return found ? best : static_cast<double>(record) / support;
}

// The nodal records of m.tables: forces; forced displacements where the
// component is restrained (the record holds them times its support
// stiffness), forces of that size where it is free, as in the
// single-precision system.
void set_nodal_records(DoubleModel& m) {
  const Variant& v = variant();
  const ProblemTables& t = m.tables;
  const int ndof = m.ndof;
  const RealTable support(t.codes, t.nodes);
  const auto equations = static_cast<std::size_t>(ndof) * static_cast<std::size_t>(t.nodes);
  m.prescribed.clear();
  if (t.load_type == 2) m.prescribed.assign(equations, 0.0);
  m.nodal_force.assign(equations, 0.0);
  const bool nodal_records = !v.has_load_types || t.load_type == 1 || t.load_type == 2;
  for (std::int32_t k = 1; nodal_records && k <= t.load_records; ++k) {
    const Word* row = t.loads + static_cast<std::ptrdiff_t>(k - 1) * v.load_row_words;
    const std::int32_t node = integer_part(row[0].r);
    if (node < 1 || node > t.nodes) continue;
    for (int j = 1; j <= ndof; ++j) {
      // The user's equations, node by node, as the model's.
      const auto e = static_cast<std::size_t>((node - 1) * ndof + j - 1);
      const double value = row[j].r;
      if (t.load_type == 2 && support(node, j) != 0.0f) {
        m.prescribed[e] += forced_as_read(row[j].r, support(node, j));
      } else {
        m.nodal_force[e] += value;
      }
    }
  }
}

// One member's terms of the right-hand side: its held ends' forces, turned
// and reversed, and its stiffness times the prescribed displacements of
// its restrained components. `place`: each member equation's place among
// the free components, or negative.
void add_member_rhs(DoubleModel& m, const std::int32_t* eqs, const std::int32_t* place,
                    const double* equivalent, const double* g, int n) {
  for (int a = 0; a < n; ++a) {
    const std::int32_t p = place[a];
    if (p < 0) continue;
    m.rhs[static_cast<std::size_t>(p)] += equivalent[a];
    for (int b = 0; b < n; ++b) {
      if (place[b] >= 0) continue;
      const double held = m.prescribed_at(static_cast<std::size_t>(eqs[b]));
      m.rhs[static_cast<std::size_t>(p)] -= g[at(a, b, n)] * held;
    }
  }
}

// The nodal forces of the free components, last.
void add_nodal_forces(DoubleModel& m) {
  for (std::int32_t f = 0; f < m.order; ++f) {
    m.rhs[static_cast<std::size_t>(f)] +=
        m.nodal_force[static_cast<std::size_t>(m.equation_of[static_cast<std::size_t>(f)])];
  }
}

}  // namespace

DoubleModel form_double_model(const ProblemTables& t) {
  const Variant& v = variant();
  const Element& element = v.element;
  const int ndof = v.ndof();
  const int ends = element.ends;  // member equations
  IntTable equation(t.eq, t.nodes);
  RealTable xyz(t.coord, t.nodes);
  RealTable support(t.codes, t.nodes);
  // The equations here are the user's, node by node; the table's order of
  // them orders the free components, so that the band is the table's.
  auto eq0 = [&](std::int32_t node, int j) { return (node - 1) * ndof + j - 1; };

  DoubleModel m;
  m.ndof = ndof;
  m.coordinates = v.coordinates;
  m.nodes = t.nodes;
  m.elements = t.elements;
  m.components = v.components;
  m.tables = t;
  const auto equations = static_cast<std::size_t>(ndof) * static_cast<std::size_t>(t.nodes);
  m.free_of.assign(equations, -1);
  m.equation_of.reserve(equations);
  std::vector<std::int32_t> in_table_order(equations);
  for (std::int32_t node = 1; node <= t.nodes; ++node) {
    for (int j = 1; j <= ndof; ++j) {
      in_table_order[static_cast<std::size_t>(equation(node, j) - 1)] = eq0(node, j);
    }
  }
  for (const std::int32_t e : in_table_order) {
    const std::int32_t node = e / ndof + 1;
    const int j = e % ndof + 1;
    if (is_restraint(support(node, j))) {
      m.free_of[static_cast<std::size_t>(e)] = -1 - m.restrained++;
      continue;
    }
    m.free_of[static_cast<std::size_t>(e)] = m.order++;
    m.equation_of.push_back(e);
  }
  for (std::int32_t node = 1; node <= t.nodes; ++node) {
    const double theta =
        v.inclined_supports ? std::numbers::pi / 180.0 * static_cast<double>(xyz(node, 3)) : 0.0;
    if (std::bit_cast<std::uint64_t>(theta) != 0) {  // not +0
      if (m.inclination.empty()) m.inclination.assign(static_cast<std::size_t>(t.nodes), 0.0);
      m.inclination[static_cast<std::size_t>(node - 1)] = theta;
    }
  }

  set_nodal_records(m);

  // The band of the free components: the widest reach of a member.
  for (std::int32_t l = 1; l <= t.elements; ++l) {
    std::int32_t eqs[kMaxEnds];
    member_equations(m, l, eqs);
    std::int32_t low = -1, high = -1;
    for (int a = 0; a < ends; ++a) {
      const std::int32_t f = m.free_of[static_cast<std::size_t>(eqs[a])];
      if (f < 0) continue;
      low = low < 0 ? f : std::min(low, f);
      high = std::max(high, f);
    }
    if (low >= 0) m.half_band = std::max(m.half_band, high - low + 1);
  }
  const auto hb = static_cast<std::size_t>(m.half_band);
  m.band.assign(static_cast<std::size_t>(m.order) * hb, 0.0);
  m.rhs.reserve(equations);  // room for all_displacements
  m.rhs.assign(static_cast<std::size_t>(m.order), 0.0);

  std::vector<double> diagonal(equations, 0.0);  // of the whole structure
  const MemberActions actions = member_actions(m);
  MemberMatrices member;
  // The member size as a constant, so that the loops over it unroll.
  with_member_size(ends, [&]<int N>() {
    constexpr int n = N;
    for (std::int32_t l = 1; l <= t.elements; ++l) {
      double g[kMaxEntries];  // G = T' R
      form_member(m, actions, l, member, g);
      m.largest_length = std::max(m.largest_length, member.length);
      // The held ends' forces, turned and reversed, load the free structure.
      double equivalent[kMaxEnds];
      element.double_products->opposite_to_nodal(member.transform, member.fixed_end, equivalent);

      const std::int32_t* eqs = member.equations;
      std::int32_t place[kMaxEnds];  // among the free components, or -1
      for (int a = 0; a < n; ++a) {
        diagonal[static_cast<std::size_t>(eqs[a])] += g[at(a, a, n)];
        place[a] = m.free_of[static_cast<std::size_t>(eqs[a])];
      }
      add_member_rhs(m, eqs, place, equivalent, g, n);
      for (int a = 0; a < n; ++a) {
        const std::int32_t p = place[a];
        if (p < 0) continue;
        for (int b = 0; b < n; ++b) {
          const std::int32_t q = place[b];
          if (q >= p) {
            m.band[static_cast<std::size_t>(p) * hb + static_cast<std::size_t>(q - p)] +=
                g[at(a, b, n)];
          }
        }
      }
    }
  });
  // A spring adds its constant to its free component's diagonal.
  for (std::int32_t node = 1; node <= t.nodes; ++node) {
    for (int j = 1; j <= ndof; ++j) {
      if (!is_spring(support(node, j))) continue;
      const auto e = static_cast<std::size_t>(eq0(node, j));
      diagonal[e] += support(node, j);
      m.band[static_cast<std::size_t>(m.free_of[e]) * hb] += support(node, j);
      if (m.spring.empty()) m.spring.assign(equations, 0.0);
      m.spring[e] = support(node, j);
    }
  }
  for (std::size_t e = 0; e < equations; ++e) {
    double& largest = m.largest_diagonal[m.is_rotation(static_cast<int>(e % ndof) + 1) ? 1 : 0];
    largest = std::max(largest, std::fabs(diagonal[e]));
  }
  add_nodal_forces(m);
  return m;
}

void set_double_loads(DoubleModel& m, const ProblemTables& t) {
  const Element& element = variant().element;
  m.tables = t;
  set_nodal_records(m);
  m.rhs.assign(static_cast<std::size_t>(m.order), 0.0);
  const MemberActions actions = member_actions(m);
  // From the first further case on, the members are passed over again for
  // every case: they are kept.
  if (!m.kept.reserved()) m.kept.reserve(t.elements, element.ends);
  m.kept.forget_loaded(actions);
  MemberMatrices member;
  for (std::int32_t l = 1; l <= t.elements; ++l) {
    // A member with no action along it and no prescribed displacement at
    // its ends adds only zeros to a sum that is never -0: it leaves the
    // right-hand side as it is, so it need not be formed.
    if (actions.rows == nullptr || actions.rows->first(l) == 0) {
      if (m.prescribed.empty()) continue;
      std::int32_t eqs[kMaxEnds];
      member_equations(m, l, eqs);
      bool held = false;
      for (int a = 0; a < element.ends; ++a) {
        held = held || m.prescribed_at(static_cast<std::size_t>(eqs[a])) != 0.0;
      }
      if (!held) continue;
    }
    double g[kMaxEntries];
    form_member(m, actions, l, member, g);
    double equivalent[kMaxEnds];
    element.double_products->opposite_to_nodal(member.transform, member.fixed_end, equivalent);
    std::int32_t place[kMaxEnds];
    for (int a = 0; a < member.ends; ++a) {
      place[a] = m.free_of[static_cast<std::size_t>(member.equations[a])];
    }
    add_member_rhs(m, member.equations, place, equivalent, g, member.ends);
  }
  add_nodal_forces(m);
}

std::array<double, 3> DoubleModel::position(std::size_t n) const {
  const RealTable xyz(tables.coord, nodes);
  std::array<double, 3> p = {};
  for (int c = 0; c < coordinates; ++c) {
    p[static_cast<std::size_t>(c)] = xyz(static_cast<std::int32_t>(n + 1), c + 1);
  }
  return p;
}

void all_displacements(const DoubleModel& m, std::vector<double>& u) {
  // Where each equation's free place is at most the equation (equations
  // numbered node by node), filling from the last equation down reads
  // every free value before its room is written; elsewhere from a copy.
  bool in_place = true;
  for (std::size_t e = 0; e < m.free_of.size(); ++e) {
    in_place = in_place && m.free_of[e] <= static_cast<std::int64_t>(e);
  }
  const std::vector<double> copy = in_place ? std::vector<double>() : u;
  const std::vector<double>& free = in_place ? u : copy;
  u.resize(m.free_of.size());
  for (std::size_t e = u.size(); e-- > 0;) {
    const std::int32_t f = m.free_of[e];
    u[e] = f >= 0 ? free[static_cast<std::size_t>(f)] : m.prescribed_at(e);
  }
}

}  // namespace truss
