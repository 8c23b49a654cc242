// Tests of the unit of the last printed digit, which decides how far a
// single-precision result may lie from the double-precision one.
#include "truss/printed_precision.h"

#include <gtest/gtest.h>

#include <string>

namespace truss {
namespace {

TEST(LastDigitUnit, FollowsTheDecimalsAndTheExponentOfTheField) {
  const struct {
    const char* field;
    double unit;
  } cases[] = {
      {".1235", 1e-4},       {"-244.0004", 1e-4},  {"12.000", 1e-3}, {"-.12346E+03", 1e-2},
      {".50000E-15", 1e-20}, {".12345+100", 1e95}, {"2.", 1.0},      {"****", 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(last_digit_unit(c.field), c.unit, c.unit * 1e-12) << c.field;
  }
}

}  // namespace
}  // namespace truss
