// The report's numbers from the double-precision model and its solution.
//
// Displacements and reactions are turned from nodal to global axes as the
// single-precision report does; a reaction is what the members take from
// the node less the loads on it there, which needs no support stiffness.
#ifndef TRUSS_DOUBLE_RESULTS_H_
#define TRUSS_DOUBLE_RESULTS_H_

#include <vector>

#include "truss/double_model.h"
#include "truss/results.h"

namespace truss {

// `u`: the displacement of every equation (all_displacements).
ReportValues double_results(const DoubleModel& m, const std::vector<double>& u);

}  // namespace truss

#endif  // TRUSS_DOUBLE_RESULTS_H_
