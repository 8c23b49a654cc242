// The number editors' references, from snprintf's digits.
#include "testing/c_library_editing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace truss {
namespace {

// Takes correctly rounded digits from snprintf, rearranges them into F and E fields and
// right-justifies the result, with asterisks for a field that is too narrow. Both editors print
// the absolute value and put the minus on last, so that the leading digit and the point can be
// handled without regard to a sign.
std::string right_justified(const std::string& body, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (body.size() > width) return std::string(width, '*');
  return std::string(width - body.size(), ' ') + body;
}

}  // namespace

std::string fixed_from_c_library(double value, int w, int d) {
  // This call only measures, since a large value can have hundreds of digits before the point.
  const int length = std::snprintf(nullptr, 0, "%.*f", d, std::fabs(value));
  std::string body(static_cast<std::size_t>(length), '\0');
  std::snprintf(body.data(), body.size() + 1, "%.*f", d, std::fabs(value));
  if (d == 0) {
    body += '.';
  } else if (body[0] == '0') {
    body.erase(0, 1);
  }
  // The rounded digits decide, not the value: -0.004 with d = 2 has become ".00" and gets no
  // minus.
  if (std::signbit(value) && body.find_first_of("123456789") != std::string::npos) {
    body.insert(0, 1, '-');
  }
  return right_justified(body, w);
}

std::string exponent_from_c_library(double value, int w, int d) {
  std::string body = ".";
  long exponent = 0;
  if (value == 0) {
    body.append(static_cast<std::size_t>(d), '0');
  } else {
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.*e", d - 1, std::fabs(value));
    const std::string text = printed;
    const std::size_t e = text.find('e');
    // With d = 1 the C library prints no point, as in "4e+02"; the exponent mark is then at 1 and
    // no digits follow.
    body += text.substr(0, 1) + (e > 1 ? text.substr(2, e - 2) : "");
    // Moving the point before the first digit raises the exponent by one: 123 with d = 3 is
    // printed as 1.23e+02 and becomes .123E+03.
    exponent = std::strtol(text.c_str() + e + 1, nullptr, 10) + 1;
  }
  if (value < 0) body.insert(0, 1, '-');
  char tail[32];
  std::snprintf(tail, sizeof tail, "%s%c%02ld", std::labs(exponent) <= 99 ? "E" : "",
                exponent < 0 ? '-' : '+', std::labs(exponent));
  return right_justified(body + tail, w);
}

}  // namespace truss
