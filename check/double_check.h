// The check of every solution in double precision.
//
// Before the single-precision solve, the structure's equations are formed
// again in double precision from the data as read and factored once. The
// factors tell whether the structure is a mechanism and give the
// double-precision displacements. After the single-precision solve, its
// results are printed when every number is as right as it prints;
// otherwise the report is made from the double-precision ones.
#ifndef CHECK_DOUBLE_CHECK_H_
#define CHECK_DOUBLE_CHECK_H_

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/results.h"
#include "check/double_model.h"
#include "check/mechanism.h"

namespace truss {

// The exit status of a run whose structure is a mechanism.
inline constexpr int kMechanismStatus = 2;

class DoubleCheck {
 public:
  // Forms the model, factors it, looks for a mechanism and solves.
  explicit DoubleCheck(const ProblemTables& tables);

  bool mechanism() const { return !without_stiffness_.empty(); }

  // Keeps `values` (the single-precision results) when they print within
  // their printed precision of the double-precision ones, or replaces them
  // by these and says so on the console. A mechanism's results stay: no
  // precision makes them right. True when the double-precision ones were
  // taken.
  bool choose_results(ReportValues& values) const;

  // The largest unbalanced force of the double-precision equations of the
  // free components at the displacements of `values` (global axes), against
  // the largest nodal load, member action or reaction; 0 for no forces.
  double relative_residual(const ReportValues& values) const;

  // A mechanism's first motion without stiffness, per node in global axes,
  // scaled so that its largest component is 1.
  std::vector<std::array<double, 3>> mechanism_mode();

  // Writes the warning of a mechanism; returns the run's exit status, 0 or
  // kMechanismStatus.
  int warn_if_mechanism();

  // A further load case on the same structure (case_check.cc): its loads
  // take the place of those before, solved with the factors already made,
  // so that what follows (the choice of results above) judges that case.
  void solve_case(const ProblemTables& case_tables);
  // The double-precision results of the loads solved last, worked out once;
  // null for a mechanism or where the solution is not finite.
  const ReportValues* exact_results() const;

 private:
  DoubleModel model_;
  std::vector<std::int32_t> without_stiffness_;
  std::vector<double> displacements_;          // per equation
  mutable std::optional<ReportValues> exact_;  // of displacements_, once asked for
};

}  // namespace truss

#endif  // CHECK_DOUBLE_CHECK_H_
