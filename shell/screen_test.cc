// Tests of the screen model: writes, clears and the box rule.
#include "shell/screen.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

// Draws on a Screen and reads it back, with text() for the characters and at() for the attributes.
// Most tests first cover an area with x, so that a cell the call left alone can be told from one
// it painted.
constexpr Attribute kGreenOnBlue = make_attribute(2, 1);
constexpr Attribute kWhiteOnBlack = make_attribute(7, 0);

class ScreenTest : public ::testing::Test {
 protected:
  // Marks the inside of a box so a test sees whether it was touched.
  void fill_with_x(int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row)
      screen.write(row, left, std::string(right - left + 1, 'x'));
  }
  Screen screen;
};

TEST_F(ScreenTest, FrameWithoutFillDrawsOnlyTheBorder) {
  fill_with_x(2, 5, 6, 15);
  // Set after the x were written, so the attributes also tell the border from the untouched
  // inside.
  screen.set_colour("G/B");
  screen.box(2, 5, 6, 15, kDoubleFrame);
  EXPECT_EQ(screen.text(2, 5, 11), "╔═════════╗");
  EXPECT_EQ(screen.text(4, 5, 11), "║xxxxxxxxx║");
  EXPECT_EQ(screen.text(6, 5, 11), "╚═════════╝");
  EXPECT_EQ(screen.at(2, 5).attribute, kGreenOnBlue);
  EXPECT_EQ(screen.at(4, 6).attribute, kWhiteOnBlack);
}

TEST_F(ScreenTest, FrameWithFillClearsTheInside) {
  fill_with_x(3, 10, 7, 20);
  screen.set_colour("G/N");
  // Nine characters: the top edge is a blank between two vertical bars, and the last blank is the
  // fill.
  screen.box(3, 10, 7, 20, "║ ║║╝═╚║ ");
  EXPECT_EQ(screen.text(3, 10, 11), "║         ║");
  EXPECT_EQ(screen.text(5, 10, 11), "║         ║");
  EXPECT_EQ(screen.text(7, 10, 11), "╚═════════╝");
  EXPECT_EQ(screen.at(5, 15).attribute, make_attribute(2, 0));
}

TEST_F(ScreenTest, OneRowBoxIsARuleWithoutCorners) {
  fill_with_x(13, 11, 13, 67);
  screen.box(13, 12, 13, 66, kSingleFrame);
  std::string rule;
  // Columns 12 to 66 make 55 cells; the x on columns 11 and 67 must survive.
  for (int i = 0; i < 55; ++i) rule += "─";
  EXPECT_EQ(screen.text(13, 12, 55), rule);
  EXPECT_EQ(screen.text(13, 11, 1), "x");
  EXPECT_EQ(screen.text(13, 67, 1), "x");
}

TEST_F(ScreenTest, WritesCountCharactersAndStopAtTheEdge) {
  screen.set_colour("W/R");
  // Seven characters from column 75: five fit, and f and g are dropped.
  screen.write(0, 75, "ábcdefg");
  EXPECT_EQ(screen.text(0, 75, 5), "ábcde");
  EXPECT_EQ(screen.at(0, 79).attribute, make_attribute(7, 4));
  // x and y fall on columns -2 and -1, so z is the first one seen.
  screen.write(24, -2, "xyz");
  EXPECT_EQ(screen.text(24, 0, 2), "z ");
  screen.write(3, 4, "añb");
  EXPECT_EQ(screen.cursor_row(), 3);
  // Three characters from column 4 end at 7, though "ñ" takes two bytes.
  EXPECT_EQ(screen.cursor_column(), 7);
}

TEST_F(ScreenTest, ClearUsesTheStandardPairOfTheCurrentColour) {
  fill_with_x(0, 0, 24, 79);
  screen.set_colour("G/B, N/W");
  screen.clear(23, 0, 24, 79);
  EXPECT_EQ(screen.text(23, 0, 80), std::string(80, ' '));
  EXPECT_EQ(screen.at(24, 79).attribute, kGreenOnBlue);
  // The row just above the cleared area keeps its x.
  EXPECT_EQ(screen.text(22, 79, 1), "x");
}

}  // namespace
}  // namespace kova
