// The numbers of the worked solution, from the double-precision model.
#include "outputs/worked_solution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "check/band_ldlt.h"
#include "check/mechanism.h"
#include "model/action_index.h"
#include "model/variant.h"

namespace truss {
namespace {

// The support stiffness of the single-precision system (code times it).
constexpr double kSupportStiffness = 1.0E16;

// The kind of a frame's member-load row that holds a hinge (its released
// ends), not a load.
constexpr std::int32_t kHingeRow = 10;

std::vector<std::int32_t> counting(std::size_t n) {
  std::vector<std::int32_t> heads(n);
  for (std::size_t a = 0; a < n; ++a) heads[a] = static_cast<std::int32_t>(a + 1);
  return heads;
}

HeadedMatrix headed(std::vector<std::int32_t> rows, std::vector<std::int32_t> columns,
                    const double* entries) {
  HeadedMatrix h{std::move(rows), std::move(columns), {}};
  h.entries.assign(entries, entries + h.rows() * h.columns());
  return h;
}

// The rows and columns `rows` x `columns` (equations from 1) of `k`.
HeadedMatrix part_of(const HeadedMatrix& k, const std::vector<std::int32_t>& rows,
                     const std::vector<std::int32_t>& columns) {
  HeadedMatrix p{rows, columns, {}};
  p.entries.reserve(rows.size() * columns.size());
  for (const std::int32_t c : columns) {
    for (const std::int32_t r : rows) {
      p.entries.push_back(k(static_cast<std::size_t>(r - 1), static_cast<std::size_t>(c - 1)));
    }
  }
  return p;
}

// Nodal axes to global: the first two components turn by the inclination.
std::array<double, 3> to_global(double theta, std::array<double, 3> a) {
  if (theta == 0.0) return a;
  const double c = std::cos(theta), s = std::sin(theta);
  return {a[0] * c - a[1] * s, a[0] * s + a[1] * c, a[2]};
}

// Sums of forces and of their moments about the origin over every node,
// where `at(node)` is the node's force in global axes.
template <typename At>
void add_equilibrium(const DoubleModel& m, At at, WorkedCase& c) {
  for (std::int32_t node = 0; node < m.nodes; ++node) {
    const std::array<double, 3> f = at(node);
    const std::array<double, 3> p = m.position(static_cast<std::size_t>(node));
    // A translation is a force along its axis; a rotation's (the plane's)
    // is a moment about z.
    std::array<double, 3> force{};
    for (int j = 1; j <= m.ndof; ++j) {
      const double x = f[static_cast<std::size_t>(j - 1)];
      if (m.is_rotation(j)) {
        c.moment_sum[2] += x;
      } else {
        force[static_cast<std::size_t>(j - 1)] = x;
      }
    }
    for (std::size_t a = 0; a < 3; ++a) c.force_sum[a] += force[a];
    c.moment_sum[0] += p[1] * force[2] - p[2] * force[1];
    c.moment_sum[1] += p[2] * force[0] - p[0] * force[2];
    c.moment_sum[2] += p[0] * force[1] - p[1] * force[0];
  }
}

// Node `node`'s (from 0) values of `per_equation` in global axes; with
// `held_only`, those of its restrained components only.
std::array<double, 3> of_node(const DoubleModel& m, const WorkedSolution& s,
                              const std::vector<double>& per_equation, std::int32_t node,
                              bool held_only) {
  std::array<double, 3> a{};
  for (std::size_t j = 0; j < static_cast<std::size_t>(m.ndof); ++j) {
    const auto e =
        static_cast<std::size_t>(s.equation_of_node[static_cast<std::size_t>(node)][j] - 1);
    if (!held_only || m.free_of[e] < 0) a[j] = per_equation[e];
  }
  return to_global(m.inclination_at(static_cast<std::size_t>(node)), a);
}

}  // namespace

std::string worked_solution_refusal(std::int64_t equations) {
  if (equations <= kMostWorkedEquations) return "";
  return "la solución paso a paso se escribe para " + std::to_string(kMostWorkedEquations) +
         " ecuaciones a lo más, y esta estructura tiene " + std::to_string(equations) +
         "; no se ha escrito";
}

bool wants_latex(const std::string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".tex") == 0;
}

namespace {

// Case `c`'s loads and solution: `m` holds them, its reduced system
// factored; `t` are the case's tables, `s` the structure already worked.
void solve_worked_case(DoubleModel& m, const ProblemTables& t, const WorkedSolution& s,
                       WorkedCase& c) {
  const Variant& v = variant();
  const auto ndof = static_cast<std::size_t>(m.ndof);
  const std::size_t n = ndof * static_cast<std::size_t>(m.nodes);
  const std::vector<double>& k_all = s.stiffness.entries;
  c.nodal_loads = m.nodal_force;
  c.member_loads.assign(n, 0.0);
  const MemberActions actions = member_actions(m);
  const IntVector section_of(t.element_sections);
  MemberMatrices matrices;
  const int ends = v.element.ends;
  for (std::int32_t l = 1; l <= m.elements; ++l) {
    form_member(m, actions, l, matrices);
    // Its projections, which loads in global axes turn by.
    const IntTable member_ends(t.conn, m.elements);
    const std::array<double, 3> a = m.position(static_cast<std::size_t>(member_ends(l, 1) - 1));
    const std::array<double, 3> b = m.position(static_cast<std::size_t>(member_ends(l, 2) - 1));
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    WorkedMemberLoads w;
    w.fixed_end.assign(matrices.fixed_end, matrices.fixed_end + ends);
    // Each load along the member alone, from the element as for all of them.
    const Word* section =
        t.properties + static_cast<std::ptrdiff_t>(section_of(l) - 1) * v.section_properties;
    // A hinge row goes with each of them: it shapes their fixed-end forces.
    const auto words = static_cast<std::size_t>(v.member_load_row_words);
    auto row_of = [&](std::int32_t row) {
      return t.member_loads + static_cast<std::ptrdiff_t>(row) * v.member_load_row_words;
    };
    std::vector<Word> hinges;
    for (std::int32_t row = 0; row < t.member_load_count; ++row) {
      const Word* load = row_of(row);
      if (integer_part(load[0].r) != l || integer_part(load[1].r) != kHingeRow) continue;
      hinges.insert(hinges.end(), load, load + words);
      w.released |= integer_part(load[2].r);
    }
    for (std::int32_t row = 0; row < t.member_load_count; ++row) {
      const Word* load = row_of(row);
      if (integer_part(load[0].r) != l || integer_part(load[1].r) == kHingeRow) continue;
      std::vector<Word> rows(load, load + words);
      rows.insert(rows.end(), hinges.begin(), hinges.end());
      const auto count = static_cast<std::int32_t>(rows.size() / words);
      ActionIndex alone(4 * (static_cast<std::int64_t>(m.elements) + 2));
      alone.build(rows.data(), v.member_load_row_words, count, m.elements);
      const MemberActions one{t.loads, t.load_type, t.load_records, rows.data(), count, &alone};
      double k_again[kMaxEntries];
      double own[kMaxEnds];
      v.element.double_member(section, d, matrices.length, l, one, k_again, own);
      WorkedMemberLoads::Along along{integer_part(load[1].r), {}, {own, own + ends}};
      for (std::size_t x = 0; x < along.values.size() && x + 2 < words; ++x) {
        along.values[x] = load[x + 2].r;
      }
      w.along.push_back(std::move(along));
    }
    double turned[kMaxEnds];
    turn_to_nodal(matrices, matrices.fixed_end, turned);
    for (int p = 0; p < ends; ++p) {
      w.equivalent.push_back(-turned[p]);
      c.member_loads[static_cast<std::size_t>(matrices.equations[p])] -= turned[p];
    }
    c.members.push_back(std::move(w));
  }

  c.loads.resize(n);
  c.prescribed.resize(n);
  for (std::size_t e = 0; e < n; ++e) {
    c.loads[e] = c.nodal_loads[e] + c.member_loads[e];
    c.prescribed[e] = m.free_of[e] < 0 ? m.prescribed_at(e) : 0.0;
  }
  for (std::size_t f = 0; f < s.free.size(); ++f) {
    double rhs = c.loads[static_cast<std::size_t>(s.free[f] - 1)];
    for (std::size_t r = 0; r < s.restrained.size(); ++r) {
      rhs -= s.free_restrained(f, r) * c.prescribed[static_cast<std::size_t>(s.restrained[r] - 1)];
    }
    c.reduced_rhs.push_back(rhs);
  }

  std::vector<double> u = m.rhs;
  solve_band({m.order, m.half_band, m.band}, u);
  all_displacements(m, u);
  c.displacements = u;

  for (std::int32_t l = 1; l <= m.elements; ++l) {
    form_member(m, actions, l, matrices);
    double forces[kMaxEnds];
    member_end_forces(matrices, u, forces);
    c.members[static_cast<std::size_t>(l - 1)].end_forces.assign(forces, forces + ends);
  }

  // K u - F: the reactions where restrained, nothing left where free.
  std::vector<double> unbalanced(n, 0.0);
  for (std::size_t e = 0; e < n; ++e) {
    double sum = 0.0;
    for (std::size_t q = 0; q < n; ++q) sum += k_all[e + n * q] * u[q];
    unbalanced[e] = sum - c.loads[e];
  }
  for (const std::int32_t e : s.free)
    c.free_residual.push_back(unbalanced[static_cast<std::size_t>(e - 1)]);
  for (const std::int32_t e : s.restrained) {
    const double r = unbalanced[static_cast<std::size_t>(e - 1)];
    c.reactions.push_back(r);
    c.support_gap = std::max(c.support_gap, std::fabs(r) / kSupportStiffness);
  }
  // A spring's reaction is its force.
  std::vector<double> spring_force(n, 0.0);
  for (const auto& [e, k] : s.springs) {
    const auto at = static_cast<std::size_t>(e - 1);
    spring_force[at] = -k * u[at];
    c.spring_forces.push_back(spring_force[at]);
  }
  // A frame's settlement acts through the fixed-end forces of the members
  // at its support, whose component stays at 0 in the system; the report
  // shows the node settled.
  std::vector<double> shown = u;
  for (const SolvedStructure::Spring& settled : c.loading.settlements) {
    for (std::size_t j = 0; j < ndof; ++j) {
      const auto e = static_cast<std::size_t>(
          s.equation_of_node[static_cast<std::size_t>(settled.node - 1)][j] - 1);
      if (m.free_of[e] < 0) shown[e] = settled.value[j];
    }
  }
  for (std::int32_t node = 0; node < m.nodes; ++node) {
    c.global_displacements.push_back(of_node(m, s, shown, node, false));
    std::array<double, 3> r = of_node(m, s, unbalanced, node, true);
    if (!s.springs.empty()) {
      const std::array<double, 3> sprung = of_node(m, s, spring_force, node, false);
      for (std::size_t j = 0; j < 3; ++j) r[j] += sprung[j];
    }
    c.global_reactions.push_back(r);
  }
  for (const double f : c.loads) c.largest_force = std::max(c.largest_force, std::fabs(f));
  for (const double r : c.reactions) c.largest_force = std::max(c.largest_force, std::fabs(r));
  for (const double r : c.spring_forces) c.largest_force = std::max(c.largest_force, std::fabs(r));
  add_equilibrium(
      m,
      [&](std::int32_t node) {
        std::array<double, 3> f = of_node(m, s, c.loads, node, false);
        const std::array<double, 3>& r = c.global_reactions[static_cast<std::size_t>(node)];
        for (std::size_t j = 0; j < 3; ++j) f[j] += r[j];
        return f;
      },
      c);
}

}  // namespace

bool work_solution(const ProblemTables& tables, const SolvedStructure& data, WorkedSolution& s) {
  const Variant& v = variant();
  auto model = std::make_shared<DoubleModel>(form_double_model(tables));
  DoubleModel& m = *model;
  const auto ndof = static_cast<std::size_t>(m.ndof);
  const std::size_t n = ndof * static_cast<std::size_t>(m.nodes);
  s.data = data;
  s.ndof = m.ndof;
  s.equations = static_cast<std::int32_t>(n);

  // The numbering of the worked solution: node by node, as the double
  // model counts them; and the equation table as the run made it, which
  // differs where the nodes were renumbered for a narrower band.
  const IntTable equation(tables.eq, tables.nodes);
  s.equation_of_node.assign(static_cast<std::size_t>(m.nodes), {});
  bool renumbered = false;
  for (std::int32_t node = 1; node <= m.nodes; ++node) {
    for (std::size_t j = 0; j < ndof; ++j) {
      const auto in_order =
          static_cast<std::int32_t>(static_cast<std::size_t>(node - 1) * ndof + j + 1);
      s.equation_of_node[static_cast<std::size_t>(node - 1)][j] = in_order;
      renumbered = renumbered || equation(node, static_cast<std::int32_t>(j + 1)) != in_order;
    }
  }
  if (renumbered) {
    const IntTable ends(tables.conn, tables.elements);
    for (std::int32_t l = 1; l <= tables.elements; ++l) {
      std::vector<std::int32_t> equations;
      for (int end = 1; end <= 2; ++end) {
        for (std::size_t j = 0; j < ndof; ++j) {
          equations.push_back(equation(ends(l, end), static_cast<std::int32_t>(j + 1)));
        }
      }
      for (const std::int32_t a : equations) {
        for (const std::int32_t b : equations) {
          s.program_half_band = std::max(s.program_half_band, a - b + 1);
        }
      }
      s.program_member_equations.push_back(std::move(equations));
    }
  }
  for (const std::int32_t e : m.equation_of) s.free.push_back(e + 1);
  s.restrained.assign(static_cast<std::size_t>(m.restrained), 0);
  for (std::size_t e = 0; e < n; ++e) {
    const std::int32_t place = m.free_of[e];
    if (place < 0)
      s.restrained[static_cast<std::size_t>(-1 - place)] = static_cast<std::int32_t>(e + 1);
  }
  s.reduced_half_band = m.half_band;

  // The members, and their sum over every equation.
  std::vector<double> k_all(n * n, 0.0);
  const MemberActions actions = member_actions(m);
  const IntVector section_of(tables.element_sections);
  MemberMatrices matrices;
  const int ends = v.element.ends;
  const auto size = static_cast<std::size_t>(ends);
  for (std::int32_t l = 1; l <= m.elements; ++l) {
    double g[kMaxEntries];
    form_member(m, actions, l, matrices, g);
    WorkedMember w;
    w.number = l;
    w.start = data.members[static_cast<std::size_t>(l - 1)].start;
    w.end = data.members[static_cast<std::size_t>(l - 1)].end;
    w.section = section_of(l);
    w.length = matrices.length;
    const std::array<double, 3> a = m.position(static_cast<std::size_t>(w.start - 1));
    const std::array<double, 3> b = m.position(static_cast<std::size_t>(w.end - 1));
    double d[3];
    for (std::size_t x = 0; x < 3; ++x) {
      d[x] = b[x] - a[x];
      w.cosines[x] = d[x] / w.length;
    }
    // k' from the element itself, as form_member takes it.
    double k[kMaxEntries];
    double fixed_end[kMaxEnds];
    const Word* section =
        tables.properties + static_cast<std::ptrdiff_t>(w.section - 1) * v.section_properties;
    v.element.double_member(section, d, matrices.length, l, actions, k, fixed_end);
    w.local = headed(counting(size), counting(size), k);
    w.transform = headed(counting(size), counting(size), matrices.transform);
    for (int e = 0; e < ends; ++e) w.equations.push_back(matrices.equations[e] + 1);
    w.nodal = headed(w.equations, w.equations, g);
    std::int32_t low = matrices.equations[0], high = low;
    for (std::size_t p = 0; p < size; ++p) {
      const auto e = static_cast<std::size_t>(matrices.equations[p]);
      low = std::min(low, matrices.equations[p]);
      high = std::max(high, matrices.equations[p]);
      for (std::size_t q = 0; q < size; ++q) {
        k_all[e + n * static_cast<std::size_t>(matrices.equations[q])] += g[p + q * size];
      }
    }
    s.half_band = std::max(s.half_band, high - low + 1);
    s.members.push_back(std::move(w));
  }
  // A spring is stiffness of its free component, as the solved system has it.
  for (std::size_t e = 0; e < n; ++e) {
    const double k = m.spring_at(e);
    if (k == 0.0) continue;
    k_all[e + n * e] += k;
    s.springs.emplace_back(static_cast<std::int32_t>(e + 1), k);
  }
  s.stiffness = headed(counting(n), counting(n), k_all.data());
  s.free_free = part_of(s.stiffness, s.free, s.free);
  s.free_restrained = part_of(s.stiffness, s.free, s.restrained);

  // The reduced system factored by the check's own factors, once for
  // every case: the band keeps the pivots on its diagonal and the
  // multipliers of L where the couplings stood.
  const std::vector<std::int32_t> without = factor_band(
      {m.order, m.half_band, m.band}, [&m](std::int32_t f) { return stiffness_floor(m, f); });
  if (!without.empty()) return false;
  const auto order = static_cast<std::size_t>(m.order);
  const auto width = static_cast<std::size_t>(m.half_band);
  s.lower = {s.free, s.free, std::vector<double>(order * order, 0.0)};
  for (std::size_t i = 0; i < order; ++i) {
    s.pivots.push_back(m.band[i * width]);
    s.lower.entries[i + order * i] = 1.0;
    for (std::size_t c = 1; c < width && i + c < order; ++c) {
      s.lower.entries[(i + c) + order * i] = m.band[i * width + c];
    }
  }

  WorkedCase c;
  c.loading = data;
  solve_worked_case(m, tables, s, c);
  s.cases.push_back(std::move(c));
  s.factored = std::move(model);
  return true;
}

void work_further_case(const ProblemTables& tables, const SolvedStructure& loading,
                       std::int32_t number, const std::string& title, WorkedSolution& s) {
  DoubleModel m = *s.factored;
  set_double_loads(m, tables);
  WorkedCase c;
  c.number = number;
  c.title = title;
  c.loading = loading;
  solve_worked_case(m, tables, s, c);
  s.cases.push_back(std::move(c));
}

void work_combination(std::int32_t number, const std::string& title,
                      const std::vector<std::pair<std::int32_t, double>>& terms,
                      WorkedSolution& s) {
  WorkedCombination sum;
  sum.number = number;
  sum.title = title;
  sum.terms = terms;
  const WorkedCase& first = s.cases.front();
  sum.displacements.assign(first.displacements.size(), 0.0);
  sum.reactions.assign(first.reactions.size(), 0.0);
  sum.spring_forces.assign(first.spring_forces.size(), 0.0);
  sum.global_displacements.assign(first.global_displacements.size(), {});
  sum.global_reactions.assign(first.global_reactions.size(), {});
  for (const WorkedMemberLoads& m : first.members) {
    sum.end_forces.emplace_back(m.end_forces.size(), 0.0);
  }
  auto add = [](std::vector<double>& into, const std::vector<double>& from, double factor) {
    for (std::size_t k = 0; k < into.size(); ++k) into[k] += factor * from[k];
  };
  auto add_nodes = [](std::vector<std::array<double, 3>>& into,
                      const std::vector<std::array<double, 3>>& from, double factor) {
    for (std::size_t k = 0; k < into.size(); ++k) {
      for (std::size_t j = 0; j < 3; ++j) into[k][j] += factor * from[k][j];
    }
  };
  for (const auto& [case_number, factor] : terms) {
    const WorkedCase& c = s.cases[static_cast<std::size_t>(case_number - 1)];
    add(sum.displacements, c.displacements, factor);
    add(sum.reactions, c.reactions, factor);
    add(sum.spring_forces, c.spring_forces, factor);
    for (std::size_t j = 0; j < 3; ++j) {
      sum.force_sum[j] += factor * c.force_sum[j];
      sum.moment_sum[j] += factor * c.moment_sum[j];
    }
    add_nodes(sum.global_displacements, c.global_displacements, factor);
    add_nodes(sum.global_reactions, c.global_reactions, factor);
    for (std::size_t l = 0; l < sum.end_forces.size(); ++l) {
      add(sum.end_forces[l], c.members[l].end_forces, factor);
    }
  }
  s.combinations.push_back(std::move(sum));
}

}  // namespace truss
