// How far the double-precision results may lie from the exact answer.
//
// The double-precision solution is itself rounded: forming the members'
// matrices, factoring and solving each leave an error of a few units of
// double precision of the terms they add, which a stiff or slender
// structure magnifies. A value within its error bound, or within a few
// units of rounding of the largest value of its kind in its table, is no
// value the solution can tell from zero: it is printed, recorded and drawn
// as zero.
#ifndef CHECK_RESULT_BOUNDS_H_
#define CHECK_RESULT_BOUNDS_H_

#include <vector>

#include "analysis/results.h"
#include "check/double_model.h"

namespace truss {

class DoubleResults;

// One step of iterative refinement of `u` (every equation's displacement,
// solved with the factors that the band of `m` holds): the residual, summed
// in extended precision, solved and added. A stiff or slender structure
// whose solve lost digits gets them back; what forming the matrices lost
// stays.
void refine(DoubleModel& m, std::vector<double>& u);

// The error bound of each value of the results at `u` (every equation's
// displacement), laid out as the results are; the band of `m` holds its
// factors (used, not changed). Its pass over the members adds each member
// to `results` too, which then need only their nodes.
ReportValues result_bounds(DoubleModel& m, const std::vector<double>& u, DoubleResults& results);

// Sets to +0 each value of `values` (the double-precision results of `m`)
// within its bound or its table's floor: a zero prints as the formats print
// zero, whatever the sign of the noise it replaces.
void zero_within_bounds(const DoubleModel& m, const ReportValues& bounds, ReportValues& values);

}  // namespace truss

#endif  // CHECK_RESULT_BOUNDS_H_
