// Fuzz target: the I, F and E edit rules for any number and field.
//
// F fields are checked against the C library's "%.*f" digits with the
// field rules applied on top (no integer digit below 1 when there are
// decimals, a point after d = 0, a minus only before a non-zero digit,
// asterisks when too wide); E fields against "%.*e" with the point before
// the first digit and the exponent one higher; I fields against
// std::to_string. Every field must be exactly w characters wide.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "format/number_format.h"
#include "testing/c_library_editing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 11) return 0;
  // Byte 0: whether the value is a single-precision real, as the programs'
  // are; bytes 1 and 2: width 1 to 64 and decimals 0 to 30; then the value.
  const bool single = data[0] & 1;
  const int w = 1 + data[1] % 64;
  const int d = data[2] % 31;
  double value;
  if (single) {
    float f;
    std::memcpy(&f, data + 3, sizeof f);
    value = f;
  } else {
    std::memcpy(&value, data + 3, sizeof value);
  }

  const std::string fixed = truss::edit_fixed(value, w, d);
  if (fixed.size() != static_cast<std::size_t>(w)) std::abort();
  if (std::isfinite(value) && fixed != truss::fixed_from_c_library(value, w, d)) std::abort();

  if (d >= 1) {
    const std::string exponent = truss::edit_exponent(value, w, d);
    if (exponent.size() != static_cast<std::size_t>(w)) std::abort();
    if (std::isfinite(value) && value != 0 &&
        exponent != truss::exponent_from_c_library(value, w, d)) {
      std::abort();
    }
  }

  std::int64_t whole;
  std::memcpy(&whole, data + 3, sizeof whole);
  const std::string integer = truss::edit_integer(whole, w);
  const std::string text = std::to_string(whole);
  const std::string wanted =
      text.size() > static_cast<std::size_t>(w)
          ? std::string(static_cast<std::size_t>(w), '*')
          : std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
  if (integer != wanted) std::abort();
  return 0;
}
