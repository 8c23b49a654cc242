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

}  // namespace truss

#endif  // CHECK_DOUBLE_RESULTS_H_
