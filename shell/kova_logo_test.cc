// Tests of the logo screen: banner, shadow, labels, credits and the key echo.
#include <gtest/gtest.h>

#include "shell/keys.h"
#include "shell/kova.h"
#include "shell/logo_credits.h"
#include "shell/utf8.h"
#include "testing/kova_test_screens.h"
#include "testing/scripted_terminal.h"

namespace kova {
namespace {

using namespace testing_screens;

// These tests draw the logo on a scripted terminal and inspect the snapshot taken while it waits
// for its key. show_logo replaces the terminal, runs KOVA00, sets the normal colour and then runs
// KOVA0, which uses up the single scripted key. The reference it returns points into the
// terminal's list of snapshots, so a further call to show_logo makes it stale. What happens after
// the key is seen elsewhere: in the terminal's updates and in the live kova.screen.
class KovaLogoTest : public ::testing::Test {
 protected:
  const Screen& show_logo(bool colours, int key = 'x') {
    terminal = ScriptedTerminal({key}, colours);
    kova.KOVA00();
    kova.screen.set_colour(kova.cClrNorm);
    kova.KOVA0();
    return terminal.shown().at(0);
  }
  // The columns of the four letters, both ends included: three are 10 wide and the last is 11.
  // Three blank columns part them, so 24 is inside, 25 to 27 are not, and 28 is inside again.
  static bool in_letter_columns(int column) {
    return (column >= 15 && column <= 24) || (column >= 28 && column <= 37) ||
           (column >= 41 && column <= 50) || (column >= 54 && column <= 64);
  }

  ScriptedTerminal terminal;
  SteppingClock clock{{2031, 12, 24, 23, 59, 0}};
  // Declared after the terminal and the clock because members are built in order and this one is
  // handed both.
  Kova kova{terminal, clock};
};

TEST_F(KovaLogoTest, FrameAndHeaderWithoutTag) {
  const Screen& s = show_logo(true);
  // The row adds up to 80 columns: 3 blanks and 10 for the date, 59 blanks, 5 for the time from
  // column 72, and 3 blanks.
  EXPECT_EQ(s.text(0, 0, 80),
            "   24/12/2031" + std::string(59, ' ') + "23:59" + std::string(3, ' '));
  EXPECT_EQ(s.text(1, 0, 8), "╔═══════");
  EXPECT_EQ(s.text(1, 72, 8), "═══════╗");
  EXPECT_EQ(s.text(24, 0, 80), "╚" + repeat("═", 78) + "╝");
  EXPECT_EQ(s.text(15, 0, 1), "║");
  EXPECT_EQ(s.text(15, 79, 1), "║");
  // The banner takes the place of the top border between its two ends.
  for (int column = 8; column <= 71; ++column) {
    if (!in_letter_columns(column)) {
      EXPECT_EQ(s.text(1, column, 1), " ") << column;
    }
  }
}

TEST_F(KovaLogoTest, BannerSitsInItsLetterCellsOverARedOnBlueShadow) {
  const Screen& s = show_logo(true);
  int letter_cells = 0;
  int shadow_cells = 0;
  // Rows 9 and 10 lie below the letters and are scanned on purpose: a letter cell there, or a
  // shadow cell on row 10, fails the row limits below.
  for (int row = 1; row <= 10; ++row) {
    for (int column = 8; column <= 71; ++column) {
      const Cell& cell = s.at(row, column);
      if (cell.attribute == kGreenOnRed) {
        ++letter_cells;
        EXPECT_TRUE(row <= 8 && in_letter_columns(column)) << row << "," << column;
        EXPECT_EQ(cell.glyph, U'█');
      } else if (cell.attribute == kRedOnBlue) {
        ++shadow_cells;
        // The shadow is the banner moved one row down and one column right, hence rows 2 to 9 and
        // the test on column - 1. Column 25 is allowed because 24 belongs to a letter, while
        // column 15 is not.
        EXPECT_TRUE(row >= 2 && row <= 9 && in_letter_columns(column - 1)) << row << "," << column;
        // A shadow cell repeats the banner glyph up and to the left of it.
        EXPECT_EQ(cell.glyph, s.at(row - 1, column - 1).glyph) << row << "," << column;
        // The source cell must not be shadow itself, so the shadow is one cell deep.
        EXPECT_NE(s.at(row - 1, column - 1).attribute, kRedOnBlue);
      } else if (cell.glyph != U' ') {
        // Half blocks shaping the letters, in the normal colour.
        EXPECT_EQ(cell.attribute, kGreenOnBlue);
        EXPECT_TRUE(row <= 8 && in_letter_columns(column)) << row << "," << column;
      }
    }
  }
  // Without these lower limits an empty banner area would pass the loop, since its checks apply
  // just to cells that hold something.
  EXPECT_GT(letter_cells, 100);
  EXPECT_GT(shadow_cells, 20);
  // Each of the four letters has cells in its first and last columns.
  for (int column : {15, 24, 28, 37, 41, 50, 54, 64}) {
    EXPECT_FALSE(rows_in(s, 1, 8, column, kGreenOnRed).empty()) << column;
  }
  EXPECT_EQ(kova.cClrLogo, "G/R, N/W, , , W/R");
}

TEST_F(KovaLogoTest, MonochromeBannerIsWhiteOnBlackWithoutShadow) {
  const Screen& s = show_logo(false);
  int letter_cells = 0;
  for (int row = 1; row <= 10; ++row) {
    for (int column = 8; column <= 71; ++column) {
      EXPECT_NE(s.at(row, column).attribute, kRedOnBlue);
      // Full blocks alone are counted and checked for colour here; half blocks are left out.
      if (s.at(row, column).glyph == U'█') {
        ++letter_cells;
        EXPECT_EQ(s.at(row, column).attribute, kWhiteOnBlack);
      }
    }
  }
  EXPECT_GT(letter_cells, 100);
}

TEST_F(KovaLogoTest, LabelsAndCreditLines) {
  const Screen& s = show_logo(true);
  struct Label {
    int row, column;
    std::string text;
    Attribute attribute;
  } labels[] = {
      {12, 6, " Programas de cálculo de la obra: ", kWhiteOnRed},
      {16, 32, " Programadores ", kWhiteOnRed},
      {23, 43, " Oprima una tecla para continuar ", kBrightWhiteOnRed},
  };
  for (const Label& label : labels) {
    // Lengths are counted in characters, not bytes: the á of the first label takes two bytes but
    // one column.
    const auto length = static_cast<int>(decode_utf8(label.text).size());
    EXPECT_EQ(s.text(label.row, label.column, length), label.text);
    EXPECT_EQ(s.at(label.row, label.column).attribute, label.attribute);
    // The labels begin and end with a blank, so testing both end cells shows that the background
    // covers the padding too.
    EXPECT_EQ(s.at(label.row, label.column + length - 1).attribute, label.attribute);
  }
  struct Credit {
    PlacedText place;
    int length;
    bool two_parts;
  } credits[] = {
      {kCreditBookTitle, 23, false},   {kCreditAuthors, 32, false}, {kCreditProgrammers, 68, true},
      {kCreditInstitutions, 74, true}, {kCreditRights, 48, false},  {kCreditMenus, 29, false},
  };
  for (const Credit& credit : credits) {
    SCOPED_TRACE(credit.place.text);
    const std::u32string text = decode_utf8(credit.place.text);
    // A wrong length stops the test here, before the text is indexed at the half distance.
    ASSERT_EQ(static_cast<int>(text.size()), credit.length);
    EXPECT_EQ(s.text(credit.place.row, credit.place.column, credit.length), credit.place.text);
    EXPECT_EQ(s.at(credit.place.row, credit.place.column).attribute, kGreenOnBlue);
    if (credit.two_parts) {
      // The second half must start exactly at kCreditHalfDistance: a blank just before it and a
      // character on it.
      EXPECT_EQ(text[kCreditHalfDistance - 1], U' ');
      EXPECT_NE(text[kCreditHalfDistance], U' ');
    }
  }
}

TEST_F(KovaLogoTest, KeyIsReadOnTheLastRowAndOnlyPrintableKeysEcho) {
  const Screen& s = show_logo(true, 'x');
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_column(), 0);
  EXPECT_TRUE(s.cursor_visible());
  // The echo reaches the terminal before anything else is drawn.
  ASSERT_EQ(terminal.updates().size(), 1u);
  const Screen& echoed = terminal.updates()[0];
  // The echo replaces the corner at column 0 and leaves the border next to it untouched. The
  // cursor then stands one column further on, at 1.
  EXPECT_EQ(echoed.text(24, 0, 2), "x═");
  EXPECT_EQ(echoed.at(24, 0).attribute, kGreenOnBlue);
  EXPECT_EQ(echoed.cursor_row(), 24);
  EXPECT_EQ(echoed.cursor_column(), 1);

  for (int key : {static_cast<int>(key::kEnter), key::kEsc, key::kDown, key::kUnknown}) {
    show_logo(true, key);
    // Read from the live screen, because the snapshot was taken before the key arrived and would
    // show the corner even if the key had been echoed.
    EXPECT_EQ(kova.screen.text(24, 0, 1), "╚") << key;
    EXPECT_TRUE(terminal.updates().empty()) << key;
  }
  EXPECT_EQ(kova.screen.colour().standard(), kGreenOnBlue);
}

}  // namespace
}  // namespace kova
