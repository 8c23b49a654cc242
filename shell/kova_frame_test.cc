// Tests of the standard frame, the help line and the two colour sets.
#include <gtest/gtest.h>

#include "shell/kova.h"
#include "testing/kova_test_screens.h"
#include "testing/scripted_terminal.h"

namespace kova {
namespace {

using namespace testing_screens;

// Draws the frame and help line through a real Kova on a scripted terminal and checks the
// resulting cells, both text and colours. Each test calls start() first, which picks the colour
// set and makes the normal colour current, as KOVADB() relies on. The terminal and clock are
// declared before `kova` because it holds references to them.
class KovaFrameTest : public ::testing::Test {
 protected:
  void start(bool colours) {
    // Assigning to the same object keeps the reference inside `kova` valid; KOVA00() must come
    // after it to see the new colour setting.
    terminal = ScriptedTerminal({}, colours);
    kova.KOVA00();
    kova.screen.set_colour(kova.cClrNorm);
  }
  ScriptedTerminal terminal;
  SteppingClock clock{{2024, 3, 5, 9, 7, 0}};
  Kova kova{terminal, clock};
};

TEST_F(KovaFrameTest, FrameHasTheNameGapAndTheOptionsLabel) {
  start(true);
  // Leftover text in the middle of the screen, which the frame routine has to wipe.
  kova.screen.write(10, 10, "rastro de otra pantalla");
  kova.KOVADB();
  const Screen& s = kova.screen;
  // 1 + 33 + 11 + 34 + 1 = 80 columns; the gap covers 34 to 44.
  EXPECT_EQ(s.text(1, 0, 80), "╔" + repeat("═", 33) + "  K O V A  " + repeat("═", 34) + "╗");
  EXPECT_EQ(s.text(22, 0, 80), "╚" + repeat("═", 34) + " OPCIONES " + repeat("═", 34) + "╝");
  EXPECT_EQ(s.text(10, 0, 80), "║" + std::string(78, ' ') + "║");
  // Row 0 stays blank because the date and time are drawn by draw_screen_header(), not here.
  EXPECT_EQ(s.text(0, 0, 80), std::string(80, ' '));
  EXPECT_EQ(rows_in(s, 0, 24, 0, kGreenOnBlue).size(), 25u);
  for (int column = 35; column <= 43; ++column) EXPECT_EQ(s.at(1, column).attribute, kWhiteOnRed);
  EXPECT_EQ(s.at(1, 34).attribute, kGreenOnBlue);
  EXPECT_EQ(s.at(1, 44).attribute, kGreenOnBlue);
  EXPECT_EQ(s.at(22, 35).attribute, kGreenOnBlue);
  EXPECT_EQ(s.colour().standard(), kGreenOnBlue);
}

TEST_F(KovaFrameTest, HelpLineInvitesANumberOrALetter) {
  start(true);
  struct Case {
    bool number;
    std::string text;
  } cases[] = {
      {true, "Seleccione una opción con ↓ ↑ y luego <─┘, o pulse el número de su opción"},
      {false, "Seleccione una opción con ↓ ↑ y luego <─┘, o pulse la letra de su opción"},
  };
  for (const Case& c : cases) {
    kova.screen.write(24, 0, "rastro");
    kova.lMenuNum = c.number;
    kova.KOVA01();
    const Screen& s = kova.screen;
    // Counted in screen cells, since the UTF-8 string's size() would count bytes; "el número" is
    // one cell longer than "la letra".
    const int length = c.number ? 73 : 72;
    EXPECT_EQ(s.text(23, 0, 80), "   " + c.text + std::string(77 - length, ' '));
    EXPECT_EQ(s.text(24, 0, 80), std::string(80, ' '));
    for (int column = 3; column < 3 + length; ++column) {
      const bool emphasised = column == 29 || column == 31 || (column >= 41 && column <= 43);
      EXPECT_EQ(s.at(23, column).attribute, emphasised ? kWhiteOnRed : kGreenOnBlue) << column;
    }
    EXPECT_EQ(s.colour().standard(), kGreenOnBlue);
  }
}

TEST_F(KovaFrameTest, MonochromeSetUsesWhiteOnBlueAndBlackOnWhiteMarks) {
  start(false);
  EXPECT_FALSE(kova.laColor);
  kova.lMenuNum = false;
  kova.KOVADB();
  kova.KOVA01();
  EXPECT_EQ(kova.screen.at(1, 0).attribute, kWhiteOnBlue);
  // Column 36 is the K of the name, inside the marked label.
  EXPECT_EQ(kova.screen.at(1, 36).attribute, kBlackOnWhite);
  EXPECT_EQ(kova.screen.at(23, 29).attribute, kBlackOnWhite);
  EXPECT_EQ(kova.screen.at(23, 3).attribute, kWhiteOnBlue);
}

}  // namespace
}  // namespace kova
