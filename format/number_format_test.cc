// Tests of the I, F and E edit rules.
#include "format/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/c_library_editing.h"

namespace truss {
namespace {

TEST(EditInteger, JustifiesSignsAndOverflows) {
  struct Case {
    std::int64_t value;
    int w;
    const char* expected;
  } const cases[] = {
      {7, 3, "  7"},
      {0, 3, "  0"},
      {-5, 3, " -5"},
      {999, 3, "999"},
      {1000, 3, "***"},
      {-99, 3, "-99"},
      {-100, 3, "***"},
      {12, 1, "*"},
      {2147483647, 10, "2147483647"},
      {-2147483648LL, 11, "-2147483648"},
      {-2147483648LL, 10, "**********"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(edit_integer(c.value, c.w), c.expected) << c.value << " i" << c.w;
  }
}

struct RealCase {
  double value;
  int w;
  int d;
  const char* expected;
};

TEST(EditFixed, FollowsTheEditRules) {
  const RealCase cases[] = {
      {0.5, 8, 2, "     .50"},
      {-0.25, 8, 2, "    -.25"},
      {-0.001, 8, 2, "     .00"},
      {-0.0, 8, 2, "     .00"},
      {123456.7, 8, 2, "********"},
      {12345.67, 8, 2, "12345.67"},
      {-1234.5, 8, 2, "-1234.50"},
      {-12345.6, 8, 2, "********"},
      {1.0, 2, 0, "1."},
      {0.0, 2, 0, "0."},
      {7.0, 2, 0, "7."},
      {10.0, 2, 0, "**"},
      {-1.0, 2, 0, "**"},
      {3.7, 2, 0, "4."},
      {0.3, 2, 0, "0."},
      {-0.3, 2, 0, "0."},
      {0.0, 6, 1, "    .0"},
      {0.96, 6, 1, "   1.0"},  // rounding carries into the integer part
      {0.994, 8, 2, "     .99"},
      {0.995f, 8, 2, "    1.00"},  // this float lies just above .995
      {1.005f, 8, 2, "    1.00"},  // and this one just below 1.005
      {2.675, 8, 2, "    2.67"},   // binary value 2.67499999...
      {-0.004, 8, 2, "     .00"},
      {-0.006, 8, 2, "    -.01"},
      {1234.5678f, 12, 3, "    1234.568"},
      {-3.25, 18, 4, "           -3.2500"},
      {1e30, 8, 2, "********"},
      {0.001, 3, 3, "***"},  // ".001" needs four columns
  };
  for (const auto& c : cases) {
    EXPECT_EQ(edit_fixed(c.value, c.w, c.d), c.expected) << c.value << " f" << c.w << "." << c.d;
  }
}

TEST(EditExponent, FollowsTheEditRules) {
  const RealCase cases[] = {
      {1234.5, 12, 5, "  .12345E+04"},
      {0.00123, 12, 5, "  .12300E-02"},
      {0.0, 12, 5, "  .00000E+00"},
      {-0.0, 12, 5, "  .00000E+00"},
      {-1234.5, 12, 5, " -.12345E+04"},
      {1.0, 12, 5, "  .10000E+01"},
      {0.1, 12, 5, "  .10000E+00"},
      {0.999996, 12, 5, "  .10000E+01"},  // rounding moves the exponent
      {9.99994, 12, 5, "  .99999E+01"},
      {1.2e-5f, 12, 6, " .120000E-04"},
      {-1.2e-5f, 12, 6, "-.120000E-04"},
      {1.2345e100, 12, 5, "  .12345+101"},
      {1.2345e-101, 12, 5, "  .12345-100"},
      {1e99, 12, 5, "  .10000+100"},
      {1e98, 12, 5, "  .10000E+99"},
      {5e-324, 12, 5, "  .49407-323"},
      {-1234.5, 10, 5, "**********"},
      {1234.5, 10, 5, ".12345E+04"},
      // The same value again, in a field too wide to keep for reuse.
      {1234.5, 70, 5, "                                                            .12345E+04"},
      {1234.5, 70, 5, "                                                            .12345E+04"},
      {1234.5, 12, 4, "   .1234E+04"},  // a tie, to the even digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(edit_exponent(c.value, c.w, c.d), c.expected) << c.value << " e" << c.w << "." << c.d;
  }
}

TEST(EditReal, SpellsOutNanAndInfinity) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(edit_fixed(nan, 8, 2), "     NaN");
  EXPECT_EQ(edit_fixed(nan, 2, 0), "**");
  EXPECT_EQ(edit_fixed(inf, 8, 2), "Infinity");
  EXPECT_EQ(edit_fixed(-inf, 8, 2), "    -Inf");
  EXPECT_EQ(edit_fixed(-inf, 9, 2), "-Infinity");
  EXPECT_EQ(edit_exponent(inf, 12, 5), "    Infinity");
  EXPECT_EQ(edit_exponent(-inf, 3, 1), "***");
  EXPECT_EQ(edit_exponent(nan, 3, 1), "NaN");
}

TEST(EditNumbers, RejectImpossibleFields) {
  EXPECT_THROW(edit_integer(1, 0), std::invalid_argument);
  EXPECT_THROW(edit_fixed(1.0, 0, 0), std::invalid_argument);
  EXPECT_THROW(edit_fixed(1.0, 5, -1), std::invalid_argument);
  EXPECT_THROW(edit_exponent(1.0, 12, 0), std::invalid_argument);
}

}  // namespace
}  // namespace truss

namespace truss {
namespace {

// F editing takes a path of its own for ordinary magnitudes; it must give
// the C library's exact, correctly rounded digits for every float.
TEST(NumberFormat, FixedAgreesWithTheCLibraryOverManyFloats) {
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t bits = next();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    if (i % 2 == 0)
      value = static_cast<float>(static_cast<double>(next() % 2000000) / 64.0 - 15000.0);
    const int d = static_cast<int>(next() % 7);
    const int w = 60;
    ASSERT_EQ(edit_fixed(value, w, d), fixed_from_c_library(value, w, d))
        << value << " with " << d << " decimals";
  }
}

}  // namespace
}  // namespace truss

namespace truss {
namespace {

// E editing over many floats in a row, against the C library's digits.
TEST(NumberFormat, ExponentAgreesWithTheCLibraryOverManyFloats) {
  std::uint32_t state = 777;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1664525u + 1013904223u;
    std::uint32_t bits = state;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;
    const int d = 1 + static_cast<int>(state >> 29);  // 1 to 8 digits
    // Two in three values of the magnitudes reports show, with exact ties
    // among them; the rest from the whole range of floats.
    if (i % 3 != 2) {
      state = state * 1664525u + 1013904223u;
      value = static_cast<float>(static_cast<double>(state % 2000000) / 64.0 - 15000.0);
      if (value == 0) continue;
      if (i % 3 == 1) value *= 1e-6f;
    }
    ASSERT_EQ(edit_exponent(value, 30, d), exponent_from_c_library(value, 30, d))
        << value << " with " << d << " digits";
  }
}

// Next to powers of ten the decimal exponent is easily one off; ties go to
// the even digit.
TEST(NumberFormat, ExponentAgreesWithTheCLibraryAtPowersOfTenAndTies) {
  std::vector<double> values = {0.5, 0.25, 0.125, 9.5, 0.095, 1e-5, 100.0, 99999.5, 123456789.0};
  for (double power : {1e-5, 0.1, 1.0, 100.0, 1e6}) {
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(std::nextafter(power, 1e300));
  }
  for (double value : values) {
    for (int d : {1, 2, 3, 5, 9, 16, 17}) {
      EXPECT_EQ(edit_exponent(value, 30, d), exponent_from_c_library(value, 30, d))
          << value << " with " << d << " digits";
      EXPECT_EQ(edit_exponent(-value, 30, d), exponent_from_c_library(-value, 30, d));
    }
  }
}

}  // namespace
}  // namespace truss

namespace truss {
namespace {

// The values the editors' integer paths must get right: every magnitude of
// double and float, subnormals, signed zeros, exact ties at every printed
// digit count, the neighbours of powers of ten, and values that fill or
// overflow the fields.
std::vector<double> hard_values() {
  std::vector<double> values = {0.0,
                                -0.0,
                                5e-324,
                                -5e-324,
                                2.2250738585072014e-308,
                                1.17549435e-38,
                                1.4e-45,
                                3.4028235e38,
                                1.7976931348623157e308};
  std::uint64_t state = 88172645463325252u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 6000; ++i) {
    double any;
    const std::uint64_t bits = next();
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    float single;
    const auto low = static_cast<std::uint32_t>(next());
    std::memcpy(&single, &low, sizeof single);
    if (std::isfinite(single)) values.push_back(single);
    // Magnitudes a report shows, in floats and doubles.
    const double scale = std::pow(10.0, static_cast<int>(next() % 24) - 12);
    const double ordinary = (static_cast<double>(next() % 20000001) - 1e7) / 1000.0 * scale;
    values.push_back(ordinary);
    values.push_back(static_cast<float>(ordinary));
  }
  // Exact ties: an odd count of halves or eighths of a unit at a decimal
  // place, for each count of digits up to 17.
  for (std::uint64_t digits = 1, unit = 1; digits <= 17; ++digits, unit *= 10) {
    for (int k = 0; k < 40; ++k) {
      const std::uint64_t n = unit + next() % (9 * unit);
      values.push_back(static_cast<double>(n) + 0.5);
      values.push_back(static_cast<double>(n) + 0.125);
      values.push_back(static_cast<double>(n * 10 + 5));
      values.push_back(static_cast<double>(n * 10 + 5) / 1024.0);
      values.push_back(-static_cast<double>(n) - 0.5);
    }
  }
  for (int p = -40; p <= 40; ++p) {
    const double power = std::pow(10.0, p);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(std::nextafter(power, 1e300));
    values.push_back(static_cast<float>(power));
    values.push_back(std::nextafter(static_cast<float>(power), 0.0f));
    values.push_back(std::nextafter(static_cast<float>(power), 1e30f));
    values.push_back(0.5 * power);
    values.push_back(9.9999949999 * power);
  }
  std::erase_if(values, [](double value) { return !std::isfinite(value); });
  return values;
}

// The descriptors of the programs' formats, a few narrower and wider ones.
TEST(NumberFormat, EditorsAgreeWithTheCLibraryOnHardValues) {
  struct Descriptor {
    int w;
    int d;
  };
  const Descriptor fixed[] = {{8, 2}, {12, 3}, {18, 3}, {18, 4}, {12, 4}, {2, 0},  {3, 0},
                              {4, 0}, {6, 1},  {8, 3},  {1, 0},  {5, 4},  {40, 19}};
  const Descriptor exponent[] = {{12, 5},  {12, 6},  {11, 5}, {30, 1}, {30, 9},
                                 {30, 17}, {30, 18}, {8, 3},  {6, 2}};
  for (const double value : hard_values()) {
    for (const auto [w, d] : fixed) {
      ASSERT_EQ(edit_fixed(value, w, d), fixed_from_c_library(value, w, d))
          << std::hexfloat << value << " f" << w << "." << d;
    }
    for (const auto [w, d] : exponent) {
      ASSERT_EQ(edit_exponent(value, w, d), exponent_from_c_library(value, w, d))
          << std::hexfloat << value << " e" << w << "." << d;
    }
  }
}

}  // namespace
}  // namespace truss
