// Edit rules for numbers in formatted records.
//
// Each function renders one number into a field of exactly `w` characters,
// right-justified, the way the I, F and E descriptors of a format write it.
// A number that does not fit fills the field with asterisks. Reals are
// written from their exact binary value, correctly rounded.
#ifndef FORMAT_NUMBER_FORMAT_H_
#define FORMAT_NUMBER_FORMAT_H_

#include <cstdint>
#include <string>

namespace truss {

// Iw: digits with a leading minus for negatives, no plus sign.
// Throws std::invalid_argument if w < 1.
std::string edit_integer(std::int64_t value, int w);

// Fw.d: rounded to d decimals; no integer digit when the rounded value is
// below 1 in magnitude and d > 0 (".50"), "0." for zero with d = 0; a minus
// only when some written digit is not zero.
// Throws std::invalid_argument if w < 1 or d < 0.
std::string edit_fixed(double value, int w, int d);

// Ew.d: ".ddddE+xx" with d significant digits and no digit before the
// point; an exponent of three digits drops the letter (".12345+100").
// Throws std::invalid_argument if w < 1 or d < 1.
std::string edit_exponent(double value, int w, int d);

// The same, written into the w blanks at `field` (for records built field
// by field in room made and blanked for them).
void put_integer(char* field, std::int64_t value, int w);
void put_fixed(char* field, double value, int w, int d);
void put_exponent(char* field, double value, int w, int d);

// The same, appended to `out`.
void append_integer(std::string& out, std::int64_t value, int w);
void append_fixed(std::string& out, double value, int w, int d);
void append_exponent(std::string& out, double value, int w, int d);

}  // namespace truss

#endif  // FORMAT_NUMBER_FORMAT_H_
