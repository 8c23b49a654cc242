// Tests of colour specifications and their attributes.
#include "shell/colour.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

// Checks how pairs are read and which slots a specification changes. The first two tests call
// parse_colour_pair directly; the last takes one ColourSetting through three specifications, so
// its later expectations rest on the earlier calls.
TEST(ColourPair, LettersMapToPcAttributes) {
  struct Case {
    const char* pair;
    int foreground;
    int background;
  } cases[] = {
      {"G/B", 2, 1},   {"W/R", 7, 4},  {"N/W", 0, 7},   {"R/B", 4, 1},
      {"W+/R", 15, 4}, {"N+/W", 8, 7}, {" g/n ", 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_colour_pair(c.pair), make_attribute(c.foreground, c.background)) << c.pair;
  }
}

TEST(ColourPair, EmptyOrUnknownIsNoPair) {
  // "G/B+" fails because a background has no bright form, "G/" because its background is empty.
  for (const char* pair : {"", " ", "G", "X/B", "G/B+", "G/"}) {
    EXPECT_FALSE(parse_colour_pair(pair).has_value()) << '"' << pair << '"';
  }
}

TEST(ColourSetting, EmptySlotsKeepTheirColours) {
  ColourSetting colour;
  colour.set("G/B, N/W, , , W/R");
  EXPECT_EQ(colour.standard(), make_attribute(2, 1));
  EXPECT_EQ(colour.enhanced(), make_attribute(0, 7));

  colour.set("R/B");
  EXPECT_EQ(colour.standard(), make_attribute(4, 1));
  EXPECT_EQ(colour.enhanced(), make_attribute(0, 7));

  // The leading comma makes the first pair empty, so standard stays 4 on 1 from the call before.
  colour.set(", W/R, , , W/R");
  EXPECT_EQ(colour.standard(), make_attribute(4, 1));
  EXPECT_EQ(colour.enhanced(), make_attribute(7, 4));
}

}  // namespace
}  // namespace kova
