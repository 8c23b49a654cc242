// Whether single-precision results print as right as the report shows them.
//
// Each number is edited in its field as the report edits it. Where the two
// texts differ, the single-precision value must lie within half a unit of
// the last printed digit of the double-precision one, or within what single
// precision itself holds of the largest value of its kind in the table (an
// F field of a large force prints more digits than a float has, and a value
// that is nought against its table keeps only rounding).
#ifndef CHECK_PRINTED_PRECISION_H_
#define CHECK_PRINTED_PRECISION_H_

#include <string_view>

#include "analysis/results.h"

namespace truss {

// The unit of the last digit of a number as a field shows it: ".1235" 1e-4,
// "-.12346E+03" 1e-2. Zero for a text that shows no digit (asterisks).
double last_digit_unit(std::string_view field);

// Of the program's components, rotations (and moments) are a kind of their
// own.
bool printed_within_precision(const ReportValues& single, const ReportValues& exact);

}  // namespace truss

#endif  // CHECK_PRINTED_PRECISION_H_
