// F and E fields made from the C library's correctly rounded digits: the
// references the number editors are tested and fuzzed against.
#ifndef TESTING_C_LIBRARY_EDITING_H_
#define TESTING_C_LIBRARY_EDITING_H_

#include <string>

namespace truss {

// Fw.d from "%.*f": no integer digit below 1 when there are decimals, a
// point after d = 0, a minus only before a non-zero digit, asterisks when
// too wide.
std::string fixed_from_c_library(double value, int w, int d);
// Ew.d (d of 1 or more) from "%.*e": the point before the first digit and
// the exponent one higher, "E" dropped past two exponent digits.
std::string exponent_from_c_library(double value, int w, int d);

}  // namespace truss

#endif  // TESTING_C_LIBRARY_EDITING_H_
