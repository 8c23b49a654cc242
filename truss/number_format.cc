// Rendering of integers and reals for the I, F and E descriptors.
#include "truss/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace truss {
namespace {

// Writes `body` right-justified in the w blanks at `field`, or w
// asterisks if it is too wide.
void justify(char* field, std::string_view body, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (body.size() > width) {
    std::memset(field, '*', width);
    return;
  }
  std::memcpy(field + (width - body.size()), body.data(), body.size());
}

void check_width(int w) {
  if (w < 1) throw std::invalid_argument("field width must be at least 1");
}

// The decimal digits of `value`, exact and correctly rounded, as printf's
// "%.*f" (fixed) or "%.*e" would give them; to_chars does it without
// printf's multi-precision arithmetic, which dominated the writing of long
// reports. Returns the length written into `buffer`.
std::size_t print_real(char* buffer, std::size_t size, std::chars_format form, int precision,
                       double value) {
  auto [end, error] = std::to_chars(buffer, buffer + size, value, form, precision);
  if (error == std::errc()) return static_cast<std::size_t>(end - buffer);
  const char* conversion = form == std::chars_format::fixed ? "%.*f" : "%.*e";
  const int length = std::snprintf(buffer, size, conversion, precision, value);
  return length < 0 ? 0 : std::min(static_cast<std::size_t>(length), size - 1);
}

__extension__ typedef unsigned __int128 Wide;

// The common case of F editing, done in integers: a finite value whose
// scaled magnitude |value|·10^d fits comfortably in 128 bits. The value is
// m·2^e exactly, so |value|·10^d = m·5^d·2^(e+d); the shift is rounded
// half to even, as the C library rounds an exact tie. Writes the digits of
// that rounded integer with the point d places from the right, as "%.*f"
// does ("0.50", "12", "3.250"), and returns the length; 0 when the value
// is outside the fast case.
std::size_t print_fixed_fast(char* buffer, int d, double magnitude) {
  if (d > 20 || !(magnitude < 1e18)) return 0;
  // magnitude = mantissa·2^exponent, from the bits of the double.
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  static constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, 21> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
    return powers;
  }();
  // Below 2^53 · 5^20 < 2^100.
  Wide scaled = Wide{mantissa} * kPowersOfFive[static_cast<std::size_t>(d)];
  const int shift = exponent + d;
  if (shift >= 0) {
    if (shift > 24) return 0;  // magnitude < 1e18 keeps this below 2^127
    scaled <<= shift;
  } else if (-shift >= 101) {
    scaled = 0;  // below a half of the last place
  } else {
    const Wide one = Wide{1} << -shift;
    Wide quotient = scaled >> -shift;
    const Wide rest = scaled & (one - 1);
    const Wide half = one >> 1;
    if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
    scaled = quotient;
  }
  char reversed[48];
  std::size_t count = 0;
  while (scaled > ~std::uint64_t{0}) {
    reversed[count++] = static_cast<char>('0' + static_cast<int>(scaled % 10));
    scaled /= 10;
  }
  // The rest in 64 bits, where division by 10 is a multiplication.
  auto narrow = static_cast<std::uint64_t>(scaled);
  do {
    reversed[count++] = static_cast<char>('0' + static_cast<int>(narrow % 10));
    narrow /= 10;
  } while (narrow != 0);
  while (count < static_cast<std::size_t>(d) + 1) reversed[count++] = '0';
  std::size_t n = 0;
  for (std::size_t i = count; i-- > 0;) {
    buffer[n++] = reversed[i];
    if (i == static_cast<std::size_t>(d) && d > 0) buffer[n++] = '.';
  }
  return n;
}

// NaN and the infinities, spelled out when the field has room.
void edit_special(char* field, double value, int w) {
  if (std::isnan(value)) return justify(field, "NaN", w);
  const std::string_view longer = value < 0 ? "-Infinity" : "Infinity";
  if (longer.size() <= static_cast<std::size_t>(w)) return justify(field, longer, w);
  justify(field, value < 0 ? "-Inf" : "Inf", w);
}

void put_exponent_digits(char* field, double value, int w, int d) {
  // Sign, point, the d digits (as many as printing gives), the exponent.
  char body[512 + 16];
  std::size_t n = 0;
  if (value < 0) body[n++] = '-';
  body[n++] = '.';
  long exponent = 0;
  if (value == 0) {
    const std::size_t zeros = std::min(static_cast<std::size_t>(d), std::size_t{512});
    std::memset(body + n, '0', zeros);
    n += zeros;
  } else {
    // "d.ddde+xx": the d significant digits, then the exponent of the
    // leading digit, which is one less than ours with the point in front.
    char buffer[512];
    const std::size_t length = print_real(buffer, sizeof buffer - 1, std::chars_format::scientific,
                                          d - 1, std::fabs(value));
    const std::string_view printed(buffer, length);
    std::size_t e = printed.rfind('e');
    if (e == std::string_view::npos) e = length;
    body[n++] = printed[0];
    if (e > 2) {  // the digits after the point
      std::memcpy(body + n, buffer + 2, e - 2);
      n += e - 2;
    }
    long printed_exponent = 0;
    if (e + 1 < length) {
      std::from_chars(buffer + e + (buffer[e + 1] == '+' ? 2 : 1), buffer + length,
                      printed_exponent);
    }
    exponent = printed_exponent + 1;
  }
  const long magnitude = std::labs(exponent);
  if (magnitude <= 99) body[n++] = 'E';
  body[n++] = exponent < 0 ? '-' : '+';
  if (magnitude < 10) body[n++] = '0';
  n = static_cast<std::size_t>(std::to_chars(body + n, body + sizeof body, magnitude).ptr - body);
  justify(field, std::string_view(body, n), w);
}

// Room for w more characters at the end of `out`, where the field goes.
char* field_of(std::string& out, int w) {
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w), ' ');
  return out.data() + at;
}

}  // namespace

void put_integer(char* field, std::int64_t value, int w) {
  check_width(w);
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  (void)error;  // 24 characters hold every 64-bit integer
  justify(field, std::string_view(digits, static_cast<std::size_t>(end - digits)), w);
}

void put_fixed(char* field, double value, int w, int d) {
  check_width(w);
  if (d < 0) throw std::invalid_argument("negative number of decimals");
  if (!std::isfinite(value)) return edit_special(field, value, w);

  // One place for a sign, the digits, a point for d = 0.
  char buffer[512];
  char* digits = buffer + 1;
  std::size_t n = print_fixed_fast(digits, d, std::fabs(value));
  if (n == 0) {
    n = print_real(digits, sizeof buffer - 2, std::chars_format::fixed, d, std::fabs(value));
  }
  if (d == 0) {
    digits[n++] = '.';
  } else if (digits[0] == '0') {
    ++digits;  // "0.50" -> ".50"
    --n;
  }
  if (std::signbit(value) &&
      std::any_of(digits, digits + n, [](char c) { return c >= '1' && c <= '9'; })) {
    *--digits = '-';
    ++n;
  }
  justify(field, std::string_view(digits, n), w);
}

void put_exponent(char* field, double value, int w, int d) {
  check_width(w);
  if (d < 1) throw std::invalid_argument("E needs at least one digit");
  if (!std::isfinite(value)) return edit_special(field, value, w);

  // The section table writes the same area and modulus for every member of
  // a section: the last field written is kept and reused.
  struct Last {
    double value;
    int w, d;
    char field[64];
  };
  thread_local Last last{0.0, 0, 0, {}};
  const auto width = static_cast<std::size_t>(w);
  if (last.w == w && last.d == d && std::memcmp(&last.value, &value, sizeof value) == 0) {
    std::memcpy(field, last.field, width);
    return;
  }
  put_exponent_digits(field, value, w, d);
  if (width > sizeof last.field) return;
  last.value = value;
  last.w = w;
  last.d = d;
  std::memcpy(last.field, field, width);
}

void append_integer(std::string& out, std::int64_t value, int w) {
  check_width(w);
  put_integer(field_of(out, w), value, w);
}

void append_fixed(std::string& out, double value, int w, int d) {
  check_width(w);
  put_fixed(field_of(out, w), value, w, d);
}

void append_exponent(std::string& out, double value, int w, int d) {
  check_width(w);
  put_exponent(field_of(out, w), value, w, d);
}

std::string edit_integer(std::int64_t value, int w) {
  std::string out;
  append_integer(out, value, w);
  return out;
}

std::string edit_fixed(double value, int w, int d) {
  std::string out;
  append_fixed(out, value, w, d);
  return out;
}

std::string edit_exponent(double value, int w, int d) {
  std::string out;
  append_exponent(out, value, w, d);
  return out;
}

}  // namespace truss
