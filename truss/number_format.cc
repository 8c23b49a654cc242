// Rendering of integers and reals for the I, F and E descriptors.
#include "truss/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace truss {
namespace {

std::string asterisks(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

// Right-justifies `body` in w columns, or asterisks if it is too wide.
std::string justify(std::string_view body, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (body.size() > width) return asterisks(w);
  std::string out(width - body.size(), ' ');
  out += body;
  return out;
}

void check_width(int w) {
  if (w < 1) throw std::invalid_argument("field width must be at least 1");
}

// printf into a std::string; the C library's conversions are exact and
// correctly rounded, which is what the edit rules ask for.
std::string print_real(const char* conversion, int precision, double value) {
  const int size = std::snprintf(nullptr, 0, conversion, precision, value);
  std::string out(static_cast<std::size_t>(size), '\0');
  std::snprintf(out.data(), out.size() + 1, conversion, precision, value);
  return out;
}

// NaN and the infinities, spelled out when the field has room.
std::string edit_special(double value, int w) {
  if (std::isnan(value)) return justify("NaN", w);
  const std::string sign = value < 0 ? "-" : "";
  const std::string longer = sign + "Infinity";
  if (longer.size() <= static_cast<std::size_t>(w)) return justify(longer, w);
  return justify(sign + "Inf", w);
}

}  // namespace

std::string edit_integer(std::int64_t value, int w) {
  check_width(w);
  return justify(std::to_string(value), w);
}

std::string edit_fixed(double value, int w, int d) {
  check_width(w);
  if (d < 0) throw std::invalid_argument("negative number of decimals");
  if (!std::isfinite(value)) return edit_special(value, w);

  std::string digits = print_real("%.*f", d, std::fabs(value));
  if (d == 0) {
    digits += '.';
  } else if (digits[0] == '0') {
    digits.erase(0, 1);  // "0.50" -> ".50"
  }
  const bool nonzero = digits.find_first_of("123456789") != std::string::npos;
  if (std::signbit(value) && nonzero) digits.insert(0, 1, '-');
  return justify(digits, w);
}

std::string edit_exponent(double value, int w, int d) {
  check_width(w);
  if (d < 1) throw std::invalid_argument("E needs at least one digit");
  if (!std::isfinite(value)) return edit_special(value, w);

  std::string mantissa;
  long exponent = 0;
  if (value == 0) {
    mantissa.assign(static_cast<std::size_t>(d), '0');
  } else {
    // "d.ddde+xx": the d significant digits, then the exponent of the
    // leading digit, which is one less than ours with the point in front.
    const std::string printed = print_real("%.*e", d - 1, std::fabs(value));
    const std::size_t e = printed.find('e');
    mantissa = printed.substr(0, e);
    if (mantissa.size() > 1) mantissa.erase(1, 1);  // drop the point
    exponent = std::strtol(printed.c_str() + e + 1, nullptr, 10) + 1;
  }

  std::string body = value < 0 ? "-." : ".";
  body += mantissa;
  const long magnitude = std::labs(exponent);
  if (magnitude <= 99) body += 'E';
  body += exponent < 0 ? '-' : '+';
  std::string exp_digits = std::to_string(magnitude);
  if (exp_digits.size() < 2) exp_digits.insert(0, 1, '0');
  body += exp_digits;
  return justify(body, w);
}

}  // namespace truss
