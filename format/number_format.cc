// Rendering of integers and reals for the I, F and E descriptors.
#include "format/number_format.h"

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

// A finite positive double as mantissa·2^exponent exactly, the mantissa's
// trailing zeros dropped (a float's value has 29 of them), so that more
// values fit the integer paths below.
struct Binary {
  std::uint64_t mantissa;
  int exponent;
};

Binary binary_of(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  Binary b{bits & ((std::uint64_t{1} << 52) - 1), -1074};
  if (biased != 0) {
    b.mantissa |= std::uint64_t{1} << 52;
    b.exponent = biased - 1075;
  }
  if (b.mantissa != 0) {
    const int zeros = std::countr_zero(b.mantissa);
    b.mantissa >>= zeros;
    b.exponent += zeros;
  }
  return b;
}

int bit_length(Wide x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// 5^0 to 5^55, the largest below 2^128.
constexpr std::size_t kFives = 56;
constexpr auto kPowersOfFive = [] {
  std::array<Wide, kFives> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// magnitude·10^p as a quotient and the remainder's place against a half:
// magnitude·10^p = m·5^p·2^(e+p) is a ratio of integers, divided exactly.
// `half` is -1, 0 or 1 as the remainder is below, at or above half the
// divisor. False where the integers would pass 126 bits.
[[gnu::noinline]] bool scaled_quotient_wide(const Binary& b, int p, Wide& quotient, int& half) {
  if (p >= static_cast<int>(kFives) || -p >= static_cast<int>(kFives)) return false;
  const int twos = b.exponent + p;
  Wide numerator = b.mantissa;
  Wide divisor = 1;
  if (p >= 0) {
    const Wide five = kPowersOfFive[static_cast<std::size_t>(p)];
    if (bit_length(numerator) + bit_length(five) > 126) return false;
    numerator *= five;
  } else {
    divisor = kPowersOfFive[static_cast<std::size_t>(-p)];
  }
  Wide rest;
  if (twos >= 0) {
    if (bit_length(numerator) + twos > 126) return false;
    numerator <<= twos;
  } else if (divisor == 1) {
    // A power of two: a shift, however far.
    if (-twos >= 127) {
      quotient = 0;
      half = -1;  // the numerator is below 2^126
      return true;
    }
    const Wide one = Wide{1} << -twos;
    quotient = numerator >> -twos;
    rest = numerator & (one - 1);
    const Wide mid = one >> 1;
    half = rest < mid ? -1 : rest == mid ? 0 : 1;
    return true;
  } else {
    if (bit_length(divisor) - twos > 126) return false;
    divisor <<= -twos;
  }
  if (numerator <= ~std::uint64_t{0} && divisor <= ~std::uint64_t{0}) {
    const auto n = static_cast<std::uint64_t>(numerator);
    const auto v = static_cast<std::uint64_t>(divisor);
    quotient = n / v;
    rest = n % v;
  } else {
    quotient = numerator / divisor;
    rest = numerator % divisor;
  }
  const Wide twice = rest << 1;
  half = twice < divisor ? -1 : twice == divisor ? 0 : 1;
  return true;
}

// The same, in 64 bits where the integers fit there (as those of floats
// and of moderate scales do).
inline bool scaled_quotient(const Binary& b, int p, Wide& quotient, int& half) {
  const int twos = b.exponent + p;
  if (p <= -28 || p >= 28 || twos <= -63 || twos >= 63) {
    return scaled_quotient_wide(b, p, quotient, half);
  }
  const auto five =
      static_cast<std::uint64_t>(kPowersOfFive[static_cast<std::size_t>(p < 0 ? -p : p)]);
  std::uint64_t numerator = b.mantissa;
  if (p >= 0 && __builtin_mul_overflow(numerator, five, &numerator)) {
    return scaled_quotient_wide(b, p, quotient, half);
  }
  constexpr std::uint64_t kRoom = ~std::uint64_t{0} >> 2;  // twice a remainder fits
  if (twos >= 0) {
    if (numerator > kRoom >> twos) return scaled_quotient_wide(b, p, quotient, half);
    numerator <<= twos;
  }
  if (p >= 0 && twos < 0) {  // a power of two: a shift
    const std::uint64_t rest = numerator & ((std::uint64_t{1} << -twos) - 1);
    const std::uint64_t mid = std::uint64_t{1} << (-twos - 1);
    quotient = numerator >> -twos;
    half = rest < mid ? -1 : rest == mid ? 0 : 1;
    return true;
  }
  std::uint64_t divisor = p >= 0 ? 1 : five;
  if (twos < 0) {
    if (divisor > kRoom >> -twos) return scaled_quotient_wide(b, p, quotient, half);
    divisor <<= -twos;
  }
  const std::uint64_t rest = numerator % divisor;
  quotient = numerator / divisor;
  half = 2 * rest < divisor ? -1 : 2 * rest == divisor ? 0 : 1;
  return true;
}

constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the decimal digits of `n` backwards, two at a time, ending just
// before `end`, at least `at_least` of them (leading zeros); returns the
// first.
char* digits_before(char* end, std::uint64_t n, int at_least) {
  char* p = end;
  while (n >= 100 || at_least > 2) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[(n % 100) * 2], 2);
    n /= 100;
    at_least -= 2;
  }
  if (n >= 10 || at_least == 2) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[n * 2], 2);
  } else {
    *--p = static_cast<char>('0' + n);
  }
  return p;
}

// Writes the last `count` decimal digits of `n` backwards, ending just
// before `end`, and leaves in `n` what is before them; returns the first.
char* last_digits_before(char* end, std::uint64_t& n, int count) {
  char* p = end;
  for (; count >= 2; count -= 2) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[(n % 100) * 2], 2);
    n /= 100;
  }
  if (count == 1) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return p;
}

// How many decimal digits `n` has (one for zero).
int digit_count(std::uint64_t n) {
  const int estimate = (64 - std::countl_zero(n | 1)) * 1233 >> 12;  // log10 2 ~ 1233/4096
  return estimate + 1 - ((n | 1) < kPowersOfTen[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// Where a body of `length` characters fits the field of width w: the end
// of the field, its digits to be written backwards. Otherwise the field
// is filled with asterisks and null returned.
char* field_end(char* field, int w, int length) {
  if (length > w) {
    std::memset(field, '*', static_cast<std::size_t>(w));
    return nullptr;
  }
  return field + w;
}

// The common case of F editing, done in integers: |value|·10^d rounded to
// an integer exactly (half to even, as the C library rounds an exact tie),
// then written with the point d places from the right, no integer digit
// below 1 when d > 0 (".50"), "0." for zero with d = 0, a minus only when
// the rounded value is not zero. False when the value is outside the fast
// case (a scaled value past 64 bits or past the integer paths).
bool put_fixed_fast(char* field, double value, int w, int d) {
  if (d > 19) return false;
  const double magnitude = std::fabs(value);
  Wide quotient = 0;
  int half = -1;
  if (magnitude != 0 && !scaled_quotient(binary_of(magnitude), d, quotient, half)) return false;
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
  if (quotient > ~std::uint64_t{0}) return false;
  const auto scaled = static_cast<std::uint64_t>(quotient);

  // The digits past the last d are the integer part; none below 1.
  const int digits = digit_count(scaled);
  const int whole = d > 0 ? std::max(digits - d, 0) : digits;
  const bool minus = std::signbit(value) && scaled != 0;
  char* p = field_end(field, w, (minus ? 1 : 0) + whole + 1 + d);
  if (p == nullptr) return true;
  std::uint64_t rest = scaled;
  p = last_digits_before(p, rest, d);
  *--p = '.';
  if (whole != 0) p = digits_before(p, rest, 1);
  if (minus) *--p = '-';
  return true;
}

// The d significant digits of `magnitude` (finite, positive), correctly
// rounded, as an integer of d digits, and the decimal exponent with the
// point in front of them. False on an exact tie or outside the integer
// paths: the general path decides those.
bool exponent_digits_fast(double magnitude, int d, std::uint64_t& digits, int& exponent) {
  if (d > 17) return false;
  const Binary b = binary_of(magnitude);
  // floor(log2 magnitude); its decimal exponent is this times log10 2,
  // rounded down, plus one, or one more than that.
  const int log2 = b.exponent + 63 - std::countl_zero(b.mantissa);
  int k = ((log2 * 78913) >> 18) + 1;
  const std::uint64_t top = kPowersOfTen[static_cast<std::size_t>(d)];
  for (int attempt = 0; attempt < 3; ++attempt) {
    Wide quotient;
    int half;
    if (!scaled_quotient(b, d - k, quotient, half)) return false;
    // 10^(k-1) <= magnitude < 10^k exactly when d digits come out.
    if (quotient >= top) {
      ++k;
      continue;
    }
    if (quotient < top / 10) {
      --k;
      continue;
    }
    if (half == 0) return false;
    digits = static_cast<std::uint64_t>(quotient) + (half > 0 ? 1 : 0);
    if (digits == top) {  // 0.99999|7 becomes 0.10000 one place up
      digits = top / 10;
      ++k;
    }
    exponent = k;
    return true;
  }
  return false;
}

// NaN and the infinities, spelled out when the field has room.
void edit_special(char* field, double value, int w) {
  if (std::isnan(value)) return justify(field, "NaN", w);
  const std::string_view longer = value < 0 ? "-Infinity" : "Infinity";
  if (longer.size() <= static_cast<std::size_t>(w)) return justify(field, longer, w);
  justify(field, value < 0 ? "-Inf" : "Inf", w);
}

// ".ddddE+xx" from d digits (at most 17) in place, a minus before it.
void put_exponent_body(char* field, int w, int d, bool minus, std::uint64_t digits, int exponent) {
  // Sign, point, d digits, and four for the exponent: "E+xx" or "+xxx".
  char* p = field_end(field, w, (minus ? 1 : 0) + 1 + d + 4);
  if (p == nullptr) return;
  const auto magnitude = static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
  p = digits_before(p, magnitude, magnitude <= 99 ? 2 : 3);
  *--p = exponent < 0 ? '-' : '+';
  if (magnitude <= 99) *--p = 'E';
  p = digits_before(p, digits, d);
  *--p = '.';
  if (minus) *--p = '-';
}

void put_exponent_digits(char* field, double value, int w, int d) {
  std::uint64_t digits = 0;
  int fast_exponent = 0;
  if (d <= 17 && (value == 0 || exponent_digits_fast(std::fabs(value), d, digits, fast_exponent))) {
    return put_exponent_body(field, w, d, value < 0, digits, fast_exponent);
  }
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
  // Two digits at least, three past 99 (no double needs more).
  n += magnitude <= 99 ? 2 : 3;
  digits_before(body + n, static_cast<std::uint64_t>(magnitude), 2);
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
  const auto magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char* p = field_end(field, w, digit_count(magnitude) + (value < 0 ? 1 : 0));
  if (p == nullptr) return;
  p = digits_before(p, magnitude, 1);
  if (value < 0) *--p = '-';
}

void put_fixed(char* field, double value, int w, int d) {
  check_width(w);
  if (d < 0) throw std::invalid_argument("negative number of decimals");
  if (!std::isfinite(value)) return edit_special(field, value, w);

  if (put_fixed_fast(field, value, w, d)) return;

  // One place for a sign, the digits, a point for d = 0.
  char buffer[512];
  char* digits = buffer + 1;
  std::size_t n =
      print_real(digits, sizeof buffer - 2, std::chars_format::fixed, d, std::fabs(value));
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

  // The section table writes the same area, inertia and modulus for every
  // member of a section: the last few fields written are kept and reused.
  struct Kept {
    double value;
    int w, d;
    char field[32];
  };
  static std::array<Kept, 4> kept{};
  static std::size_t oldest = 0;
  const auto width = static_cast<std::size_t>(w);
  for (const Kept& k : kept) {
    if (k.w == w && k.d == d && std::memcmp(&k.value, &value, sizeof value) == 0) {
      std::memcpy(field, k.field, width);
      return;
    }
  }
  put_exponent_digits(field, value, w, d);
  if (width > sizeof kept[0].field) return;
  Kept& k = kept[oldest];
  oldest = (oldest + 1) % kept.size();
  k.value = value;
  k.w = w;
  k.d = d;
  std::memcpy(k.field, field, width);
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
