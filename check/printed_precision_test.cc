// Tests of the unit of the last printed digit and of the choice of
// precision by the printed texts.
#include "check/printed_precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/variant.h"
#include "plantr/plane_variant.h"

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

// Only the texts decide: a last digit off by one fails however small the
// difference against the table's largest value, and a noise that prints as
// zero passes.
TEST(PrintedAlike, DecidesByEveryPrintedCharacter) {
  VariantScope plane(plane_variant());
  const struct {
    double displacement, single_displacement, force, single_force;
    bool within;
  } cases[] = {
      {1.0, 1.0004, 10.0, 10.0, true},     // "1.000" both
      {1.0, 1.0006, 10.0, 10.0, false},    // "1.001" beyond half a unit
      {1.0004, 0.9996, 10.0, 10.0, true},  // beyond half a unit, "1.000" both
      {2.0, 2.0, 10.0, 10.00006, false},   // "10.0001" against "10.0000"
      {2.0, 2.0, -10.0, -10.00004, true},  // "-10.0000" both
      {0.0, -1e-7, 10.0, 10.0, true},      // ".000" both: no sign on zero digits
      {0.0, 0.0, 0.0, -4e-5, true},        // ".0000" both
      {0.0, 0.0, 0.0, -6e-5, false},       // "-.0001" is no zero
  };
  for (const auto& c : cases) {
    ReportValues exact, single;
    exact.displacements = single.displacements = NodeLines(2);
    exact.displacements.add(1, NodeValues{c.displacement, 0.0}.data());
    single.displacements.add(1, NodeValues{c.single_displacement, 0.0}.data());
    for (ReportValues* v : {&exact, &single}) {
      v->displacements.add(2, NodeValues{0.0, 0.0}.data());
      v->reactions = NodeLines(2);
      v->reactions.add(2, NodeValues{0.0, 5.0}.data());
    }
    exact.members = {c.force};
    single.members = {c.single_force};
    exact.member_width = single.member_width = 1;
    EXPECT_EQ(printed_alike(single, exact), c.within)
        << c.single_displacement << " " << c.single_force;
  }
}

// A value near one rounding boundary of its field, with its bound reaching
// it, is that boundary, nearest in double; one farther, one whose bound
// reaches no boundary, or more than one, or the boundary next to zero,
// stays as it is.
TEST(RoundingBoundaries, AreTakenOnlyNearAndWithinTheBound) {
  VariantScope plane(plane_variant());
  // Units of rounding from x toward `to`.
  auto step = [](double x, int units, double to) {
    for (int k = 0; k < units; ++k) x = std::nextafter(x, to);
    return x;
  };
  const double boundary = 12.34555;  // between "12.3455" and "12.3456"
  const struct {
    double force, bound;
    bool taken;
  } cases[] = {
      {step(boundary, 3, 0.0), 1e-11, true},       // just below it
      {step(boundary, 3, 20.0), 1e-11, true},      // just above it
      {-step(boundary, 3, 0.0), 1e-11, true},      // of either sign
      {12.3454, 1e-11, false},                     // no boundary within
      {step(boundary, 1000, 0.0), 1e-11, true},    // a slender structure's miss
      {step(boundary, 100000, 0.0), 1e-9, false},  // within, but far
      {step(boundary, 3, 0.0), 1e-16, false},      // its bound falls short
      {step(boundary, 3, 0.0), 2e-4, false},       // two boundaries within
      {4.9999999999999996e-5, 1e-11, false},       // ".0000" is zero's
      {step(boundary, 3, 0.0), 0.0, false},        // no bound
  };
  for (const auto& c : cases) {
    ReportValues values, bounds;
    for (ReportValues* v : {&values, &bounds}) {
      v->displacements = NodeLines(2);
      v->reactions = NodeLines(2);
      v->member_width = 1;
    }
    values.displacements.add(1, NodeValues{step(1.0005, 2, 0.0), 0.0}.data());
    bounds.displacements.add(1, NodeValues{1e-12, 0.0}.data());
    values.members = {c.force};
    bounds.members = {c.bound};
    take_rounding_boundaries(bounds, values);
    const double taken = c.force < 0 ? -boundary : boundary;
    EXPECT_EQ(values.members[0], c.taken ? taken : c.force) << c.force << " within " << c.bound;
    EXPECT_EQ(values.displacements[0][0], 1.0005);  // "1.000" and "1.001" about it
  }
}

}  // namespace
}  // namespace truss
