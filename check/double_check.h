// The check of every solution in double precision.
//
// Before the single-precision solve, the structure's equations are formed
// again in double precision from the data as read and factored once. The
// factors tell whether the structure is a mechanism and give the
// double-precision displacements and the error bound of each of its
// results. After the single-precision solve, its results are printed when
// every number prints the characters of the double-precision one;
// otherwise the report is made from the double-precision ones. Either way
// a value the double precision cannot tell from zero is zero.
#ifndef CHECK_DOUBLE_CHECK_H_
#define CHECK_DOUBLE_CHECK_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/results.h"
#include "check/double_model.h"
#include "check/mechanism.h"
#include "check/printed_precision.h"
#include "check/result_bounds.h"

namespace truss {

// The exit status of a run whose structure is a mechanism.
inline constexpr int kMechanismStatus = 2;

// Says on the console, once for a run of `cases` load cases, which of them
// (numbers from 1, in order) were reported from the double-precision
// results: nothing for none, the line of a run of one case for all.
void write_precision_note(std::span<const std::int32_t> in_double, std::int32_t cases);

class DoubleCheck {
 public:
  // Forms the model, factors it, looks for a mechanism and solves.
  explicit DoubleCheck(const ProblemTables& tables);

  bool mechanism() const { return !without_stiffness_.empty(); }

  // Keeps `values` (the single-precision results) when every number prints
  // as the double-precision one does, or replaces them by these and says so
  // on the console; values the double precision cannot tell from zero
  // become +0 in both cases. A mechanism's results stay: no precision makes
  // them right. True when the double-precision ones were taken. Without
  // `note` nothing is said: a run of several load cases says it once, for
  // all of them (write_precision_note).
  bool choose_results(ReportValues& values, bool note = true) const;

  // The largest unbalanced force of the double-precision equations of the
  // free components at the displacements of `values` (global axes), against
  // the largest nodal load, member action or reaction; 0 for no forces.
  double relative_residual(const ReportValues& values) const;

  // A mechanism's first motion without stiffness, per node in global axes,
  // scaled so that its largest component is 1.
  std::vector<NodeValues> mechanism_mode();

  // Writes the warning of a mechanism; returns the run's exit status, 0 or
  // kMechanismStatus.
  int warn_if_mechanism();
  // The warning of a mechanism whose motion is `moving`, found by the
  // caller (a load on a component held only for want of stiffness); the
  // mechanism status.
  int warn_of_motion(const std::vector<MovingComponent>& moving);

  // A further load case on the same structure (case_check.cc): its loads
  // take the place of those before, solved with the factors already made,
  // so that what follows (the choice of results above) judges that case.
  void solve_case(const ProblemTables& case_tables);
  // The double-precision results of the loads solved last, worked out once;
  // null for a mechanism or where the solution is not finite.
  const ReportValues* exact_results() const;
  // The error bounds of those results (none for a mechanism or where the
  // solution is not finite).
  const ReportValues& bounds() const { return bounds_; }
  // Sets to +0 each value of `values`, a sum of such results, within
  // `bounds` or its table's floor, and takes the rounding boundaries within
  // them, as the choice of results does for a case.
  void zero_within(const ReportValues& bounds, ReportValues& values) const {
    zero_within_bounds(model_, bounds, values);
    take_rounding_boundaries(bounds, values);
  }

 private:
  // Solves model_'s loads with the factors made, refines the solution and
  // bounds its results' errors: each case its own.
  void solve_loads();

  DoubleModel model_;
  std::vector<std::int32_t> without_stiffness_;
  std::vector<double> displacements_;          // per equation
  ReportValues bounds_;                        // of the double-precision results
  mutable std::optional<ReportValues> exact_;  // of displacements_, once asked for
};

}  // namespace truss

#endif  // CHECK_DOUBLE_CHECK_H_
