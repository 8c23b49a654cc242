// Tests of the double-precision model's own steps.
#include "check/double_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace truss {
namespace {

// The free displacements spread over every equation in place, whatever the
// order of the free places (a free place past its equation must not read a
// value already overwritten), with and without prescribed ones.
TEST(AllDisplacements, PutsEachFreeValueAtItsEquationAndThePrescribedElsewhere) {
  struct Case {
    std::vector<std::int32_t> free_of;
    std::vector<double> prescribed;
  };
  const Case cases[] = {
      {{-1, 0, 1, -2, 2, 3}, {}}, {{-1, 0, 1, -2, 2, 3}, {0.5, 0.0, 0.0, -7.0, 0.0, 0.0}},
      {{0, 1, 2, 3}, {}},         {{-1, -2, -3}, {1.0, 2.0, 3.0}},
      {{3, 2, 1, 0}, {}},         {{-1, 2, 0, -2, 1}, {4.0, 0.0, 0.0, 5.0, 0.0}},
  };
  for (const Case& c : cases) {
    DoubleModel m;
    m.free_of = c.free_of;
    m.prescribed = c.prescribed;
    std::vector<double> free;
    for (const std::int32_t f : c.free_of) {
      if (f >= 0) free.push_back(10.0 + static_cast<double>(free.size()));
    }
    std::vector<double> u = free;
    all_displacements(m, u);
    ASSERT_EQ(u.size(), c.free_of.size());
    for (std::size_t e = 0; e < u.size(); ++e) {
      const std::int32_t f = c.free_of[e];
      const double expected = f >= 0                 ? free[static_cast<std::size_t>(f)]
                              : c.prescribed.empty() ? 0.0
                                                     : c.prescribed[e];
      EXPECT_EQ(u[e], expected) << "equation " << e << " of case " << &c - cases;
    }
  }
}

}  // namespace
}  // namespace truss
