// Refinement and error bounds of the double-precision results, value by
// value.
//
// Two errors make up the bound. The solve's own: the residual of the
// (refined) solution, summed in extended precision, solved with the factors
// gives it. The forming's: each entry of a member's matrices carries a few
// units of rounding of its size, which the solve cannot see; its effect is
// estimated by solving for a residual of that size with scattered signs.
// Each value's bound is its estimates with a margin, and never less than a
// few units of rounding of the largest value of its kind in its table:
// below that no double-precision sum of the table's terms can tell a value
// from zero, whatever the estimates say.
#include "check/result_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/supports_loads.h"
#include "check/band_ldlt.h"
#include "check/double_results.h"
#include "model/variant.h"

namespace truss {
namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
// Units of rounding that forming a member's matrices leaves in an entry
// (a length, a cosine, their products).
constexpr double kFormingUnits = 4.0;
// What the estimates may miss: both are of the size of the errors, not
// bounds of them.
constexpr double kMargin = 4.0;
// Units of rounding of a table's largest value below which none of its
// values is told from zero.
constexpr double kFloorUnits = 256.0;

int kind_of(const DoubleModel& m, std::size_t component) {
  return m.is_rotation(static_cast<int>(component % static_cast<std::size_t>(m.ndof)) + 1) ? 1 : 0;
}

// Fixed scatters of signs, so that the forming's errors do not cancel as
// those of a symmetric load would. The second turns every other sign of
// the first: errors that, with the first, lie along a member (its
// components' signs alike, the sizes as its direction's) and so vanish
// across it, where a slender member is soft, lie across it with the other.
constexpr int kSignPatterns = 2;
double scattered_sign(std::size_t f, int pattern) {
  const double sign = ((static_cast<std::uint32_t>(f) * 2654435761u) >> 15) & 1u ? -1.0 : 1.0;
  return pattern == 1 && f % 2 == 1 ? -sign : sign;
}

// Per equation, the force that `u` leaves unbalanced, summed in extended
// precision, and in `terms` the size of the terms that make it up.
std::vector<long double> unbalanced_at(const DoubleModel& m, const std::vector<double>& u,
                                       std::vector<double>& terms) {
  const std::size_t equations = m.free_of.size();
  const int n = variant().element.ends;
  const MemberActions actions = member_actions(m);
  MemberMatrices member;
  std::vector<long double> unbalanced(equations);
  terms.assign(equations, 0.0);
  for (std::size_t e = 0; e < equations; ++e) {
    unbalanced[e] = m.nodal_force[e];
    terms[e] = std::fabs(m.nodal_force[e]);
  }
  // The member size as a constant, so that the loops over it unroll.
  with_member_size(n, [&]<int N>() {
    for (std::int32_t l = 1; l <= m.elements; ++l) {
      double g[kMaxEntries];
      form_member(m, actions, l, member, g);
      for (int a = 0; a < N; ++a) {
        long double taken = 0.0L;
        double size = 0.0;
        for (int b = 0; b < N; ++b) {
          const long double by_stiffness = static_cast<long double>(g[a + b * N]) *
                                           u[static_cast<std::size_t>(member.equations[b])];
          const long double held =
              static_cast<long double>(member.transform[b + a * N]) * member.fixed_end[b];
          taken += by_stiffness + held;
          size += static_cast<double>(std::fabs(by_stiffness) + std::fabs(held));
        }
        const auto e = static_cast<std::size_t>(member.equations[a]);
        unbalanced[e] -= taken;
        terms[e] += size;
      }
    }
  });
  // A spring takes its force from its component.
  for (std::size_t e = 0; e < equations; ++e) {
    const long double by_spring = static_cast<long double>(m.spring_at(e)) * u[e];
    unbalanced[e] -= by_spring;
    terms[e] += static_cast<double>(std::fabs(by_spring));
  }
  return unbalanced;
}

}  // namespace

void refine(DoubleModel& m, std::vector<double>& u) {
  std::vector<double> terms;
  const std::vector<long double> unbalanced = unbalanced_at(m, u, terms);
  std::vector<double> correction(static_cast<std::size_t>(m.order));
  for (std::size_t f = 0; f < correction.size(); ++f) {
    correction[f] = static_cast<double>(unbalanced[static_cast<std::size_t>(m.equation_of[f])]);
  }
  solve_band({m.order, m.half_band, m.band}, correction);
  for (std::size_t f = 0; f < correction.size(); ++f) {
    u[static_cast<std::size_t>(m.equation_of[f])] += correction[f];
  }
}

ReportValues result_bounds(DoubleModel& m, const std::vector<double>& u, DoubleResults& results) {
  const std::size_t equations = m.free_of.size();
  const auto ndof = static_cast<std::size_t>(m.ndof);
  const int n = variant().element.ends;
  const MemberActions actions = member_actions(m);
  MemberMatrices member;
  auto at = [n](int a, int b) { return static_cast<std::size_t>(a + b * n); };

  std::vector<double> terms;
  const std::vector<long double> unbalanced = unbalanced_at(m, u, terms);
  // The solve's error, then the forming's by each pattern of signs.
  constexpr int kErrors = 1 + kSignPatterns;
  std::vector<double> estimate[kErrors];
  for (std::vector<double>& x : estimate) x.resize(static_cast<std::size_t>(m.order));
  for (std::size_t f = 0; f < estimate[0].size(); ++f) {
    const auto e = static_cast<std::size_t>(m.equation_of[f]);
    estimate[0][f] = static_cast<double>(unbalanced[e]);
    for (int p = 0; p < kSignPatterns; ++p) {
      estimate[1 + p][f] = scattered_sign(f, p) * kFormingUnits * kEps * terms[e];
    }
  }
  const BandMatrix factors{m.order, m.half_band, m.band};
  for (std::vector<double>& x : estimate) solve_band(factors, x);
  // The errors per equation, none where the displacement is given.
  std::vector<double> error[kErrors];
  for (int k = 0; k < kErrors; ++k) {
    error[k].assign(equations, 0.0);
    for (std::size_t f = 0; f < estimate[k].size(); ++f) {
      error[k][static_cast<std::size_t>(m.equation_of[f])] = estimate[k][f];
    }
  }
  // A value's error from those of the displacements: the solve's and the
  // larger of the forming's.
  auto sized = [](const double(&x)[kErrors]) {
    double forming = 0.0;
    for (int k = 1; k < kErrors; ++k) forming = std::max(forming, std::fabs(x[k]));
    return kMargin * (std::fabs(x[0]) + forming);
  };

  // A member's end force errs by what the displacements' errors make of it
  // (the errors of its two ends together, which largely cancel in a stiff
  // member) and by the rounding of its own sum; a reaction by the errors of
  // the members that meet at it.
  ReportValues bounds;
  const double sum_units = kEps * (2.0 * n + kFormingUnits);
  const ResultTexts& texts = variant().results;
  bounds.expect_members(static_cast<std::size_t>(std::max(m.elements, 0)),
                        static_cast<std::size_t>(texts.member_value_count));
  std::vector<double> reaction[kErrors];
  for (std::vector<double>& x : reaction) x.assign(equations, 0.0);
  std::vector<double> rounding(equations, 0.0);
  for (std::size_t e = 0; e < equations; ++e) rounding[e] = sum_units * std::fabs(m.nodal_force[e]);
  for (std::int32_t l = 1; l <= m.elements; ++l) {
    form_member(m, actions, l, member);
    results.add_member(member, u);
    double carried[kMaxEnds][kErrors], size[kMaxEnds];
    for (int a = 0; a < n; ++a) {
      double sum = std::fabs(member.fixed_end[a]);
      for (double& x : carried[a]) x = 0.0;
      for (int b = 0; b < n; ++b) {
        const double r = member.recovery[at(a, b)];
        const auto e = static_cast<std::size_t>(member.equations[b]);
        sum += std::fabs(r * u[e]);
        for (int k = 0; k < kErrors; ++k) carried[a][k] += r * error[k][e];
      }
      size[a] = 2.0 * sum_units * sum;  // the second unit for the sum it joins
    }
    for (int s = 0; s < texts.member_value_count; ++s) {
      const auto a = static_cast<std::size_t>(texts.member_values[s].component - 1);
      bounds.members.push_back(sized(carried[a]) + size[a]);
    }
    for (int b = 0; b < n; ++b) {
      const auto e = static_cast<std::size_t>(member.equations[b]);
      if (m.free_of[e] >= 0) continue;
      for (int a = 0; a < n; ++a) {
        const double t = member.transform[at(a, b)];
        for (int k = 0; k < kErrors; ++k) reaction[k][e] += t * carried[a][k];
        rounding[e] += std::fabs(t) * size[a];
      }
    }
  }

  // Per node in global axes, as the results: a turned pair of components
  // errs by at most both of its errors, each as far as it turns.
  // As DoubleModel::to_global turns them: the first two components.
  auto global = [&m](std::size_t node, NodeValues& a) {
    const double theta = m.inclination_at(node);
    if (theta == 0.0) return;
    const double c = std::fabs(std::cos(theta)), s = std::fabs(std::sin(theta));
    const double a0 = a[0], a1 = a[1];
    a[0] = a0 * c + a1 * s;
    a[1] = a0 * s + a1 * c;
  };
  // The nodes with a line of reactions are those of double_results: a
  // support or a spring, not a rotation held only for want of stiffness.
  bounds.displacements = NodeLines(ndof);
  bounds.reactions = NodeLines(ndof);
  const RealTable support(m.tables.codes, m.nodes);
  for (std::size_t node = 0; node < static_cast<std::size_t>(m.nodes); ++node) {
    NodeValues d = {}, r = {};
    bool supported = false;
    for (std::size_t j = 0; j < ndof; ++j) {
      const std::size_t e = node * ndof + j;
      const float held = support(static_cast<std::int32_t>(node + 1), static_cast<int>(j + 1));
      supported = supported || is_support(held);
      if (m.free_of[e] >= 0) {
        double x[kErrors];
        for (int k = 0; k < kErrors; ++k) x[k] = error[k][e];
        d[j] = sized(x);
        // A spring's reaction is its force, -k u.
        if (is_spring(held)) {
          const double k = held;
          r[j] = k * d[j] + sum_units * std::fabs(k * u[e]);
        }
      } else {
        double x[kErrors];
        for (int k = 0; k < kErrors; ++k) x[k] = reaction[k][e];
        r[j] = sized(x) + rounding[e];
      }
    }
    global(node, d);
    bounds.displacements.add(static_cast<std::int32_t>(node + 1), d.data());
    if (supported) {
      global(node, r);
      bounds.reactions.add(static_cast<std::int32_t>(node + 1), r.data());
    }
  }
  return bounds;
}

namespace {

// The floor that value `x` sets its table; none from a value that
// overflowed.
double floor_of(double x) { return std::isfinite(x) ? kFloorUnits * kEps * std::fabs(x) : 0.0; }

// The floor of each kind of a table: units of rounding of its largest value.
void floors_of(const NodeLines& lines, const std::vector<int>& kinds, double (&floor)[2]) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    for (std::size_t c = 0; c < lines.width(); ++c) {
      floor[kinds[c]] = std::max(floor[kinds[c]], floor_of(lines[k][c]));
    }
  }
}

}  // namespace

void zero_within_bounds(const DoubleModel& m, const ReportValues& bounds, ReportValues& values) {
  if (bounds.displacements.size() != values.displacements.size() ||
      bounds.reactions.size() != values.reactions.size() ||
      bounds.members.size() != values.members.size()) {
    return;  // no bounds of these results
  }
  const auto ndof = static_cast<std::size_t>(m.ndof);
  std::vector<int> nodal(ndof);
  for (std::size_t j = 0; j < ndof; ++j) nodal[j] = kind_of(m, j);
  const ResultTexts& texts = variant().results;
  const std::size_t width = values.member_width;
  std::vector<int> shown(width);
  for (std::size_t c = 0; c < width; ++c) {
    shown[c] = kind_of(m, static_cast<std::size_t>(texts.member_values[c].component - 1));
  }
  // Every value within its bound, or within its table's floor, is zero. A
  // bound that overflowed says nothing, and zeroes nothing.
  auto zero = [](double* x, const double* bound, std::size_t count, const std::vector<int>& kinds,
                 const double(&floor)[2]) {
    for (std::size_t c = 0; c < count; ++c) {
      const double within = std::isfinite(bound[c]) ? bound[c] : 0.0;
      if (std::fabs(x[c]) <= std::max(within, floor[kinds[c]])) x[c] = 0.0;
    }
  };
  double floor[3][2] = {};
  floors_of(values.displacements, nodal, floor[0]);
  floors_of(values.reactions, nodal, floor[1]);
  for (std::size_t k = 0; k < values.members.size(); ++k) {
    const int kind = shown[k % width];
    floor[2][kind] = std::max(floor[2][kind], floor_of(values.members[k]));
  }
  for (std::size_t node = 0; node < values.displacements.size(); ++node) {
    zero(values.displacements.line(node).data(), bounds.displacements[node].data(), ndof, nodal,
         floor[0]);
  }
  for (std::size_t k = 0; k < values.reactions.size(); ++k) {
    zero(values.reactions.line(k).data(), bounds.reactions[k].data(), ndof, nodal, floor[1]);
  }
  for (std::size_t l = 0; l < values.member_count(); ++l) {
    zero(values.members.data() + l * width, bounds.member(l), width, shown, floor[2]);
  }
}

}  // namespace truss
