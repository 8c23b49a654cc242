// Form, factor, solve in double; choose the results; warn of a mechanism.
#include "check/double_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "analysis/supports_loads.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "check/band_ldlt.h"
#include "check/double_results.h"
#include "check/printed_precision.h"
#include "check/result_bounds.h"
#include "model/element.h"

namespace truss {
namespace {

constexpr Format kInDouble = R"f((/,5x,'Los resultados se calcularon en doble precisión.'))f"_fmt;
constexpr Format kSomeInDouble =
    R"f((/,5x,'Los resultados ',A,' se calcularon en doble precisión.'))f"_fmt;

// Sets to +0 each value of `values` whose counterpart in `exact` is zero.
void keep_zeros(const ReportValues& exact, ReportValues& values) {
  // The comparison also holds for -0, so a negative zero in `exact` still writes +0.
  auto keep = [](const double* from, double* to, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
      if (from[k] == 0.0) to[k] = 0.0;
    }
  };
  for (std::size_t n = 0; n < values.displacements.size(); ++n) {
    keep(exact.displacements[n].data(), values.displacements.line(n).data(),
         values.displacements.width());
  }
  for (std::size_t n = 0; n < values.reactions.size(); ++n) {
    keep(exact.reactions[n].data(), values.reactions.line(n).data(), values.reactions.width());
  }
  keep(exact.members.data(), values.members.data(), values.members.size());
}

}  // namespace

// The factors overwrite the stiffness in model_.band, and every later solve, null mode and
// mechanism description reads them from there. Factoring must therefore come before solve_loads,
// which also needs without_stiffness_ filled to know whether bounds can be worked out.
DoubleCheck::DoubleCheck(const ProblemTables& tables) : model_(form_double_model(tables)) {
  Routine routine("DOBLE");
  without_stiffness_ = factor_band({model_.order, model_.half_band, model_.band},
                                   [this](std::int32_t f) { return stiffness_floor(model_, f); });
  solve_loads();
}

// Uses up model_.rhs by moving it out, so each call needs a right-hand side formed anew:
// form_double_model provides the first, set_double_loads each further one. The results kept from
// the previous case are dropped first.
void DoubleCheck::solve_loads() {
  exact_.reset();
  // The right-hand side becomes the free displacements, then all of them.
  displacements_ = std::move(model_.rhs);
  solve_band({model_.order, model_.half_band, model_.band}, displacements_);
  all_displacements(model_, displacements_);
  bounds_ = ReportValues();
  const bool finite = std::all_of(displacements_.begin(), displacements_.end(),
                                  [](double u) { return std::isfinite(u); });
  // For a mechanism or a solution that is not finite, bounds_ stays empty and exact_ unset.
  if (!mechanism() && finite) {
    refine(model_, displacements_);
    // The results in the bounds' pass over the members, as exact_results
    // would make them.
    DoubleResults results(model_);
    // `results` is handed to the pass over the members here, so finish may only be called
    // afterwards.
    bounds_ = result_bounds(model_, displacements_, results);
    exact_ = results.finish(displacements_);
  }
}

// Settles zeros and rounding boundaries in the double-precision results first, then compares
// printed texts, so that the comparison sees the numbers that would really be printed. `values` is
// replaced only if some text differs; otherwise it only takes over the zeros.
bool DoubleCheck::choose_results(ReportValues& values, bool note) const {
  // None of a mechanism, nor of a solution that is not finite (the
  // arithmetic checks report that).
  const ReportValues* solved = exact_results();
  if (solved == nullptr) return false;
  // A copy, because the adjustments below must not reach the cached results that exact_results
  // hands to other callers.
  ReportValues exact = *solved;
  zero_within_bounds(model_, bounds_, exact);
  take_rounding_boundaries(bounds_, exact);
  if (printed_alike(values, exact)) {
    // The same texts; the outputs beside the report take the same zeros.
    keep_zeros(exact, values);
    return false;
  }
  values = std::move(exact);
  if (note) write(kConsoleUnit, kInDouble);
  return true;
}

// For cases 1, 3 and 4 out of 5 the text names "de los casos 1, 3 y 4"; for case 2 alone, "del
// caso 2".
void write_precision_note(std::span<const std::int32_t> in_double, std::int32_t cases) {
  if (in_double.empty()) return;
  if (in_double.size() == static_cast<std::size_t>(cases)) {
    write(kConsoleUnit, kInDouble);
    return;
  }
  std::string which = in_double.size() == 1 ? "del caso " : "de los casos ";
  for (std::size_t k = 0; k < in_double.size(); ++k) {
    // The last number is joined by " y ", the earlier ones by commas: of three, k = 1 gets ", "
    // and k = 2 gets " y ".
    if (k > 0) which += k + 1 == in_double.size() ? " y " : ", ";
    which += std::to_string(in_double[k]);
  }
  write(kConsoleUnit, kSomeInDouble, {which});
}

// Starts from the nodal forces and takes away what members and springs carry at the given
// displacements. What is left at the free components is the imbalance.
double DoubleCheck::relative_residual(const ReportValues& values) const {
  const auto ndof = static_cast<std::size_t>(model_.ndof);
  const std::size_t n = 2 * ndof;
  // The printed displacements in nodal axes.
  std::vector<double> u(model_.free_of.size(), 0.0);
  for (std::size_t node = 0; node < values.displacements.size(); ++node) {
    const std::span<const double> d = values.displacements[node];
    const double theta = model_.inclination_at(node);
    for (std::size_t j = 0; j < ndof; ++j) u[node * ndof + j] = d[j];
    // Turns the global components into the support's inclined axes, the reverse of to_global in
    // mechanism_mode. At 90 degrees, d = (0, 1) becomes (1, 0).
    if (theta != 0.0) {
      const double c = std::cos(theta), s = std::sin(theta);
      u[node * ndof] = d[0] * c + d[1] * s;
      u[node * ndof + 1] = -d[0] * s + d[1] * c;
    }
  }
  std::vector<double> unbalanced = model_.nodal_force;
  double scale = 0.0;
  for (const double f : model_.nodal_force) scale = std::max(scale, std::fabs(f));
  for (const double x : values.reactions.values()) scale = std::max(scale, std::fabs(x));
  const MemberActions actions = member_actions(model_);
  MemberMatrices member;
  for (std::int32_t l = 1; l <= model_.elements; ++l) {
    form_member(model_, actions, l, member);
    double forces[kMaxEnds];
    member_end_forces(member, u, forces);
    double taken[kMaxEnds], held[kMaxEnds];
    turn_to_nodal(member, forces, taken);
    turn_to_nodal(member, member.fixed_end, held);
    for (std::size_t b = 0; b < n; ++b) {
      unbalanced[static_cast<std::size_t>(member.equations[b])] -= taken[b];
      // The fixed-end forces count towards the scale, so a structure loaded only along its members
      // still has something to be measured against.
      scale = std::max(scale, std::fabs(held[b]));
    }
  }
  // A spring takes its force from its component.
  for (std::size_t e = 0; e < model_.free_of.size(); ++e) {
    unbalanced[e] -= model_.spring_at(e) * u[e];
  }
  double largest = 0.0;
  // Only free components are looked at: at a restrained one the remainder is what the support has
  // to supply, not an error.
  for (const std::int32_t e : model_.equation_of) {
    largest = std::max(largest, std::fabs(unbalanced[static_cast<std::size_t>(e)]));
  }
  // With no force to compare against, the imbalance is returned undivided, which avoids dividing
  // by zero.
  return scale > 0.0 ? largest / scale : largest;
}

// Without a mechanism each node gets zeros. With several rows lacking stiffness, only the motion
// of the first is given.
std::vector<NodeValues> DoubleCheck::mechanism_mode() {
  std::vector<NodeValues> mode(static_cast<std::size_t>(model_.nodes));
  if (!mechanism()) return mode;
  const std::vector<double> v =
      band_null_mode({model_.order, model_.half_band, model_.band}, without_stiffness_.front());
  const auto ndof = static_cast<std::size_t>(model_.ndof);
  std::vector<double> u(model_.free_of.size(), 0.0);
  // `v` is ordered by free component and `u` node by node; equation_of leads from one to the
  // other, and restrained components keep 0.
  for (std::size_t f = 0; f < v.size(); ++f)
    u[static_cast<std::size_t>(model_.equation_of[f])] = v[f];
  double largest = 0.0;
  for (std::size_t node = 0; node < mode.size(); ++node) {
    NodeValues d = {};
    for (std::size_t j = 0; j < ndof; ++j) d[j] = u[node * ndof + j];
    model_.to_global(node, d.data());
    // Measured after the turn to global axes, since the scaling to 1 has to hold there.
    for (const double x : d) largest = std::max(largest, std::fabs(x));
    mode[node] = d;
  }
  if (largest > 0.0) {
    for (auto& d : mode) {
      // Dividing by a magnitude keeps the signs: -4 and 2 become -1 and 0.5.
      for (double& x : d) x /= largest;
    }
  }
  return mode;
}

// Does not ask mechanism(): the caller has already found the motion, possibly where every pivot
// passed its floor, so the status is returned unconditionally.
int DoubleCheck::warn_of_motion(const std::vector<MovingComponent>& moving) {
  MechanismReport report;
  report.moving = moving;
  warn_of_mechanism(model_, report);
  return kMechanismStatus;
}

int DoubleCheck::warn_if_mechanism() {
  if (!mechanism()) return 0;
  // model_.band holds the factors by now, not the stiffness, and without_stiffness_ gives the rows
  // cut loose in them.
  warn_of_mechanism(model_, describe_mechanism(model_, model_.band, without_stiffness_));
  return kMechanismStatus;
}

}  // namespace truss
