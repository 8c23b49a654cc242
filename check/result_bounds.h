// How far the double-precision results may lie from the exact answer.
//
// The double-precision solution is itself rounded: forming the members'
// matrices, factoring and solving each leave an error of a few units of
// double precision of the terms they add, which a stiff or slender
// structure magnifies. A value smaller than the error bound of its table is
// no value the solution can tell from zero: it is printed, recorded and
// drawn as zero.
#ifndef CHECK_RESULT_BOUNDS_H_
#define CHECK_RESULT_BOUNDS_H_

#include <vector>

#include "analysis/results.h"
#include "check/double_model.h"

namespace truss {

// Per table, of translations or forces [0] and of rotations or moments [1].
struct ResultBounds {
  double displacements[2] = {0.0, 0.0};
  double reactions[2] = {0.0, 0.0};
  double members[2] = {0.0, 0.0};
};

// The bounds of the results at `u` (every equation's displacement), with
// the band of `m` holding its factors (used, not changed).
ResultBounds result_bounds(DoubleModel& m, const std::vector<double>& u);

// Sets to +0 each value of `values` (the double-precision results of `m`)
// at or below its table's bound: a zero prints as the formats print zero,
// whatever the sign of the noise it replaces.
void zero_within_bounds(const DoubleModel& m, const ResultBounds& bounds, ReportValues& values);

}  // namespace truss

#endif  // CHECK_RESULT_BOUNDS_H_
