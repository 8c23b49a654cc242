// Tests of the screen model: writes, clears and the box rule.
#include "shell/screen.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

constexpr Attribute kGreenOnBlue = MakeAttribute(2, 1);
constexpr Attribute kWhiteOnBlack = MakeAttribute(7, 0);

class ScreenTest : public ::testing::Test {
 protected:
  // Marks the inside of a box so a test sees whether it was touched.
  void FillWithX(int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row) screen.Write(row, left, std::string(right - left + 1, 'x'));
  }
  Screen screen;
};

TEST_F(ScreenTest, FrameWithoutFillDrawsOnlyTheBorder) {
  FillWithX(2, 5, 6, 15);
  screen.SetColour("G/B");
  screen.Box(2, 5, 6, 15, kDoubleFrame);
  EXPECT_EQ(screen.Text(2, 5, 11), "╔═════════╗");
  EXPECT_EQ(screen.Text(4, 5, 11), "║xxxxxxxxx║");
  EXPECT_EQ(screen.Text(6, 5, 11), "╚═════════╝");
  EXPECT_EQ(screen.at(2, 5).attribute, kGreenOnBlue);
  EXPECT_EQ(screen.at(4, 6).attribute, kWhiteOnBlack);
}

TEST_F(ScreenTest, FrameWithFillClearsTheInside) {
  FillWithX(3, 10, 7, 20);
  screen.SetColour("G/N");
  screen.Box(3, 10, 7, 20, "║ ║║╝═╚║ ");
  EXPECT_EQ(screen.Text(3, 10, 11), "║         ║");
  EXPECT_EQ(screen.Text(5, 10, 11), "║         ║");
  EXPECT_EQ(screen.Text(7, 10, 11), "╚═════════╝");
  EXPECT_EQ(screen.at(5, 15).attribute, MakeAttribute(2, 0));
}

TEST_F(ScreenTest, OneRowBoxIsARuleWithoutCorners) {
  FillWithX(13, 11, 13, 67);
  screen.Box(13, 12, 13, 66, kSingleFrame);
  std::string rule;
  for (int i = 0; i < 55; ++i) rule += "─";
  EXPECT_EQ(screen.Text(13, 12, 55), rule);
  EXPECT_EQ(screen.Text(13, 11, 1), "x");
  EXPECT_EQ(screen.Text(13, 67, 1), "x");
}

TEST_F(ScreenTest, WritesCountCharactersAndStopAtTheEdge) {
  screen.SetColour("W/R");
  screen.Write(0, 75, "ábcdefg");
  EXPECT_EQ(screen.Text(0, 75, 5), "ábcde");
  EXPECT_EQ(screen.at(0, 79).attribute, MakeAttribute(7, 4));
  screen.Write(24, -2, "xyz");
  EXPECT_EQ(screen.Text(24, 0, 2), "z ");
  screen.Write(3, 4, "añb");
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 7);
}

TEST_F(ScreenTest, ClearUsesTheStandardPairOfTheCurrentColour) {
  FillWithX(0, 0, 24, 79);
  screen.SetColour("G/B, N/W");
  screen.Clear(23, 0, 24, 79);
  EXPECT_EQ(screen.Text(23, 0, 80), std::string(80, ' '));
  EXPECT_EQ(screen.at(24, 79).attribute, kGreenOnBlue);
  EXPECT_EQ(screen.Text(22, 79, 1), "x");
}

}  // namespace
}  // namespace kova
