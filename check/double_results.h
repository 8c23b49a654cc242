// The report's numbers from the double-precision model and its solution.
//
// Displacements and reactions are turned from nodal to global axes as the
// single-precision report does; a reaction is what the members take from
// the node less the loads on it there, which needs no support stiffness.
#ifndef CHECK_DOUBLE_RESULTS_H_
#define CHECK_DOUBLE_RESULTS_H_

#include <vector>

#include "analysis/results.h"
#include "check/double_model.h"

namespace truss {

// `u`: the displacement of every equation (all_displacements).
ReportValues double_results(const DoubleModel& m, const std::vector<double>& u);

// double_results in steps, for a pass over the members that does more with
// each: every member's end forces, from member 1 on, then the nodes'.
class DoubleResults {
 public:
  explicit DoubleResults(const DoubleModel& m);
  void add_member(const MemberMatrices& member, const std::vector<double>& u);
  ReportValues finish(const std::vector<double>& u);

 private:
  const DoubleModel& m_;
  ReportValues values_;
  // What the members take from each restrained component, in nodal axes.
  std::vector<double> taken_;
};

}  // namespace truss

#endif  // CHECK_DOUBLE_RESULTS_H_
