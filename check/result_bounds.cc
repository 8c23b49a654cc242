// The error bounds of the double-precision results, table by table.
#include "check/result_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "check/band_ldlt.h"
#include "model/variant.h"

namespace truss {
namespace {

constexpr double kEps = std::numeric_limits<double>::epsilon();
// Each sum of products leaves at most its term count in units of rounding
// of the size of its terms; forming a member's matrices (lengths, cosines,
// products) adds a few more, and factoring the band about its width.
constexpr double kFormingUnits = 8.0;
// The displacement error is estimated, not bounded: the inverse applied to
// two right-hand sides of the size of the rounding, with different signs.
// The factor covers what such an estimate may miss.
constexpr double kEstimateFactor = 4.0;

int kind_of(const DoubleModel& m, std::size_t component) {
  return m.is_rotation(static_cast<int>(component % static_cast<std::size_t>(m.ndof)) + 1) ? 1 : 0;
}

// A fixed scatter of signs, so that the two estimates cannot cancel alike.
double scattered_sign(std::size_t f) {
  return ((static_cast<std::uint32_t>(f) * 2654435761u) >> 15) & 1u ? -1.0 : 1.0;
}

}  // namespace

ResultBounds result_bounds(DoubleModel& m, const std::vector<double>& u) {
  ResultBounds bounds;
  const std::size_t equations = m.free_of.size();
  const int n = variant().element.ends;
  const MemberActions actions = member_actions(m);
  MemberMatrices member;
  auto at = [n](int a, int b) { return static_cast<std::size_t>(a + b * n); };

  // What rounding may leave unbalanced at each free equation: the size of
  // the terms of K u and of the loads.
  std::vector<double> terms(equations, 0.0);
  for (std::size_t e = 0; e < equations; ++e) terms[e] = std::fabs(m.nodal_force[e]);
  for (std::int32_t l = 1; l <= m.elements; ++l) {
    double g[kMaxEntries];
    form_member(m, actions, l, member, g);
    for (int a = 0; a < n; ++a) {
      double size = 0.0;
      for (int b = 0; b < n; ++b) {
        size += std::fabs(g[at(a, b)] * u[static_cast<std::size_t>(member.equations[b])]) +
                std::fabs(member.transform[at(b, a)] * member.fixed_end[b]);
      }
      terms[static_cast<std::size_t>(member.equations[a])] += size;
    }
  }
  const double units = kEps * (2.0 * n + m.half_band + kFormingUnits);
  std::vector<double> first(static_cast<std::size_t>(m.order)), second(first.size());
  for (std::size_t f = 0; f < first.size(); ++f) {
    first[f] = units * terms[static_cast<std::size_t>(m.equation_of[f])];
    second[f] = scattered_sign(f) * first[f];
  }
  const BandMatrix factors{m.order, m.half_band, m.band};
  solve_band(factors, first);
  solve_band(factors, second);
  // Both estimates per equation, none where the displacement is given.
  std::vector<double> estimate[2] = {std::vector<double>(equations, 0.0),
                                     std::vector<double>(equations, 0.0)};
  for (std::size_t f = 0; f < first.size(); ++f) {
    const auto e = static_cast<std::size_t>(m.equation_of[f]);
    estimate[0][e] = kEstimateFactor * first[f];
    estimate[1][e] = kEstimateFactor * second[f];
    double& bound = bounds.displacements[kind_of(m, e)];
    bound = std::max(bound, std::max(std::fabs(first[f]), std::fabs(second[f])) * kEstimateFactor);
  }

  // A member's end force errs by what the displacements' errors make of it
  // (the errors of its two ends together, which largely cancel in a stiff
  // member) and by the rounding of its own sum; a reaction by the errors of
  // the members that meet at it.
  const double force_units = kEps * (2.0 * n + kFormingUnits);
  const ResultTexts& texts = variant().results;
  std::vector<double> reaction[2] = {std::vector<double>(equations, 0.0),
                                     std::vector<double>(equations, 0.0)};
  std::vector<double> rounding(equations, 0.0);
  for (std::size_t e = 0; e < equations; ++e) {
    rounding[e] = force_units * std::fabs(m.nodal_force[e]);
  }
  for (std::int32_t l = 1; l <= m.elements; ++l) {
    form_member(m, actions, l, member);
    double error[2][kMaxEnds], size[kMaxEnds];
    for (int a = 0; a < n; ++a) {
      double sum = std::fabs(member.fixed_end[a]);
      for (int b = 0; b < n; ++b) {
        sum +=
            std::fabs(member.recovery[at(a, b)] * u[static_cast<std::size_t>(member.equations[b])]);
      }
      size[a] = 2.0 * force_units * sum;  // the second unit for the sum it joins
      for (int k = 0; k < 2; ++k) {
        double carried = 0.0;
        for (int b = 0; b < n; ++b) {
          carried += member.recovery[at(a, b)] *
                     estimate[k][static_cast<std::size_t>(member.equations[b])];
        }
        error[k][a] = carried;
      }
    }
    for (int s = 0; s < texts.member_value_count; ++s) {
      const auto a = static_cast<std::size_t>(texts.member_values[s].component - 1);
      double& bound = bounds.members[kind_of(m, a)];
      bound = std::max(bound, std::max(std::fabs(error[0][a]), std::fabs(error[1][a])) + size[a]);
    }
    for (int b = 0; b < n; ++b) {
      const auto e = static_cast<std::size_t>(member.equations[b]);
      if (m.free_of[e] >= 0) continue;
      for (int a = 0; a < n; ++a) {
        const double t = member.transform[at(a, b)];
        reaction[0][e] += t * error[0][a];
        reaction[1][e] += t * error[1][a];
        rounding[e] += std::fabs(t) * size[a];
      }
    }
  }
  for (std::size_t e = 0; e < equations; ++e) {
    if (m.free_of[e] >= 0) continue;
    double& bound = bounds.reactions[kind_of(m, e)];
    bound = std::max(bound,
                     std::max(std::fabs(reaction[0][e]), std::fabs(reaction[1][e])) + rounding[e]);
  }
  return bounds;
}

void zero_within_bounds(const DoubleModel& m, const ResultBounds& bounds, ReportValues& values) {
  auto zero = [](double& x, double bound) {
    if (std::fabs(x) <= bound) x = 0.0;
  };
  const auto ndof = static_cast<std::size_t>(m.ndof);
  for (auto& d : values.displacements) {
    for (std::size_t j = 0; j < ndof; ++j) zero(d[j], bounds.displacements[kind_of(m, j)]);
  }
  for (auto& [node, r] : values.reactions) {
    for (std::size_t j = 0; j < ndof; ++j) zero(r[j], bounds.reactions[kind_of(m, j)]);
  }
  const ResultTexts& texts = variant().results;
  const std::size_t width = values.member_width;
  for (std::size_t k = 0; k < values.members.size(); ++k) {
    const auto a = static_cast<std::size_t>(texts.member_values[k % width].component - 1);
    zero(values.members[k], bounds.members[kind_of(m, a)]);
  }
}

}  // namespace truss
