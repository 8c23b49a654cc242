// Whether single-precision results print as right as the report shows them.
//
// Each number is edited in its field as the report edits it, in both
// precisions: the single-precision results serve only where every printed
// character is the double-precision one's. No distance between the values
// is let through: near the last digit only the texts can tell.
#ifndef CHECK_PRINTED_PRECISION_H_
#define CHECK_PRINTED_PRECISION_H_

#include <string_view>

#include "analysis/results.h"

namespace truss {

// The unit of the last digit of a number as a field shows it: ".1235" 1e-4,
// "-.12346E+03" 1e-2. Zero for a text that shows no digit (asterisks).
double last_digit_unit(std::string_view field);

// Whether every number of `single` prints as that of `exact` does.
bool printed_alike(const ReportValues& single, const ReportValues& exact);

// Sets each value of `values` within a few units of rounding of one
// rounding boundary of its printed field, and whose error bound (in
// `bounds`, laid out alike) reaches it, to that boundary, nearest in
// double: the exact answer of ordinary data is often such a boundary
// (39.6875 for five digits), which the double solution misses by a unit
// of rounding and then prints on either side of. Where the exact answer
// is the boundary, the value prints as that answer does.
void take_rounding_boundaries(const ReportValues& bounds, ReportValues& values);

}  // namespace truss

#endif  // CHECK_PRINTED_PRECISION_H_
