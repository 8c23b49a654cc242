// Tests of the menu screens as they wait for the first key: header, panel,
// title, explanatory lines, separators, items and the light bar.
#include <gtest/gtest.h>

#include "shell/keys.h"
#include "shell/kova.h"
#include "shell/utf8.h"
#include "testing/kova_test_screens.h"
#include "testing/scripted_terminal.h"

namespace kova {
namespace {

using namespace testing_screens;

// Each test draws a menu screen with Esc as its single key and examines the snapshot taken while
// the menu waits for it, so the light bar is still where the menu first puts it. first_shown
// resets the terminal and the clock before drawing, which gives the header a known date and time
// in each case. expect_header and expect_panel check what the menus share, and the tests add
// titles, lines, separators and items. A snapshot reference is good until the next call of
// first_shown.
class KovaMenuScreenTest : public ::testing::Test {
 protected:
  // The screen that `draw` shows when it waits for its first key (Esc).
  const Screen& first_shown(void (Kova::*draw)()) {
    // One key is enough because the routines passed in draw once and return. A menu loop such as
    // KOVA11 would draw again after Esc and ask for another key.
    terminal = ScriptedTerminal({key::kEsc});
    // The clock moves on as the screens are drawn, so without this reset later cases of one test
    // could miss the 09:07 that expect_header wants.
    clock = SteppingClock(kStartTime);
    kova.KOVA00();
    kova.screen.set_colour(kova.cClrNorm);
    (kova.*draw)();
    return terminal.shown().at(0);
  }

  // Checks the title box and the body box of a titled panel.
  static void expect_panel(const Screen& s, int left, int right, int bottom) {
    // Columns between the two borders. For the main menu, 69 - 10 - 1 gives 58, and the whole line
    // is 60 characters wide.
    const int inner = right - left - 1;
    EXPECT_EQ(s.text(3, left, inner + 2), "╔" + repeat("═", inner) + "╗");
    EXPECT_EQ(s.text(5, left, inner + 2), "╠" + repeat("═", inner) + "╣");
    EXPECT_EQ(s.text(bottom, left, inner + 2), "╚" + repeat("═", inner) + "╝");
    for (int row = 4; row < bottom; ++row) {
      // Row 5 joins the title box to the body, so its ends are the tee pieces checked above and
      // not plain sides.
      if (row == 5) continue;
      EXPECT_EQ(s.text(row, left, 1), "║") << row;
      EXPECT_EQ(s.text(row, right, 1), "║") << row;
    }
    EXPECT_EQ(s.text(6, left + 1, 1), " ");
    EXPECT_EQ(s.at(3, left).attribute, kGreenOnBlack);
    EXPECT_EQ(s.at(bottom, right).attribute, kGreenOnBlack);
    // The row below the panel must be back in the screen's own colour, which shows that the black
    // area stops at the bottom border.
    EXPECT_EQ(s.at(bottom + 1, left).attribute, kGreenOnBlue);
  }

  // The tag includes a blank on either side and column is that of the first blank, so column + 1
  // is its first letter. Tags are plain ASCII, which lets the byte count serve as the width.
  static void expect_header(const Screen& s, const std::string& tag, int column) {
    EXPECT_EQ(s.text(0, 3, 10), "05/03/2024");
    EXPECT_EQ(s.text(0, 72, 5), "09:07");
    EXPECT_EQ(s.text(1, column, static_cast<int>(tag.size())), tag);
    EXPECT_EQ(s.at(1, column + 1).attribute, kGreenOnBlue);
  }

  ScriptedTerminal terminal;
  // Day, month and hour have one digit, so the header shows the padding with zeros, and 05/03
  // shows that the day comes first.
  static constexpr LocalTime kStartTime{2024, 3, 5, 9, 7, 0};
  SteppingClock clock{kStartTime};
  Kova kova{terminal, clock};
};

TEST_F(KovaMenuScreenTest, MainMenu) {
  const Screen& s = first_shown(&Kova::KOVA1);
  expect_header(s, " KOVA1 ", 70);
  expect_panel(s, 10, 69, 11);
  EXPECT_EQ(s.text(4, 33, 14), "MENU PRINCIPAL");
  EXPECT_EQ(s.at(4, 33).attribute, kGreenOnBlack);
  const char* items[] = {"1. Programas para calcular Marcos",
                         "2. Programas para calcular Armaduras de dos dimensiones",
                         "3. Programas para calcular Armaduras de tres dimensiones",
                         "4. Ver ejemplos resueltos del capítulo 20", "5. Salir del programa"};
  for (int i = 0; i < 5; ++i) {
    // Counted in characters, since the í in item 4 takes two bytes but one column.
    const auto length = static_cast<int>(decode_utf8(items[i]).size());
    EXPECT_EQ(s.text(6 + i, 12, length), items[i]);
    // The cell right after the text has the panel colour again, so an item's colour ends with its
    // text.
    EXPECT_EQ(s.at(6 + i, 12 + length).attribute, kGreenOnBlack);
  }
  EXPECT_EQ(rows_in(s, 6, 10, 12, kWhiteOnBlack), (std::vector<int>{6, 7, 8, 9}));
  // Before any key is pressed the bar lies on the exit item, which is why Enter alone leaves the
  // program.
  EXPECT_EQ(rows_in(s, 6, 10, 12, kWhiteOnRed), std::vector<int>{10});
  // The hint asks for a number here; the menus with lettered items say "la letra" in the same
  // place.
  EXPECT_EQ(s.text(23, 54, 9), "el número");
  EXPECT_FALSE(s.cursor_visible());
}

TEST_F(KovaMenuScreenTest, ProgramMenus) {
  struct Case {
    void (Kova::*draw)();
    std::string tag;
    int right, bottom;
    int title_column;
    std::string title;
    std::vector<PlacedText> lines;
    // The rows below the explanations hang together: item B is one row under the first separator
    // and the bottom border six rows under it, as in 13, 14 and 19 for KOVA11. Moving one means
    // moving the others.
    int first_separator, separator_right;
    std::string item_a;
    int item_b_row;
  } cases[] = {
      {&Kova::KOVA110,
       " KOVA11 ",
       67,
       19,
       25,
       "PROGRAMAS PARA CALCULAR MARCOS",
       {{7, 16, "1. Anotando los datos conforme corre el programa"},
        {8, 16, "2. Con archivo de datos, al correr el programa"},
        {9, 19, "anote el nombre de uno de estos archivos:"},
        {10, 21, "- DERIZ.DAT, cálculo de un ejemplo imaginario"},
        {11, 21, "- 1012.DAT, cálculo de la sección 10.12"},
        {12, 21, "- 136.DAT, cálculo del ejemplo 13.6"}},
       13,
       66,
       "A. Resolver un marco:",
       14},
      {&Kova::KOVA120,
       " KOVA12 ",
       68,
       18,
       14,
       "PROGRAMAS PARA CALCULAR ARMADURAS DE DOS DIMENSIONES",
       {{7, 16, "1. Anotando los datos conforme corre el programa"},
        {8, 16, "2. Con archivo de datos, al correr el programa"},
        {9, 19, "anote el nombre de uno de estos archivos:"},
        {10, 21, "- PLANTR.DAT, cálculo de un ejemplo imaginario"},
        {11, 21, "- 119.DAT, cálculo del ejemplo 11.9"}},
       12,
       67,
       "A. Resolver una armadura",
       13},
      {&Kova::KOVA130,
       " KOVA13 ",
       68,
       17,
       13,
       "PROGRAMAS PARA CALCULAR ARMADURAS DE TRES DIMENSIONES",
       {{7, 16, "1. Anotando los datos conforme corre el programa"},
        {8, 16, "2. Con archivo de datos, al correr el programa"},
        {9, 19, "anote el nombre del archivo:"},
        {10, 23, "SPACTR.DAT, cálculo de un ejemplo imaginario"}},
       11,
       67,
       "A. Resolver una armadura",
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const Screen& s = first_shown(c.draw);
    expect_header(s, c.tag, 69);
    expect_panel(s, 11, c.right, c.bottom);
    EXPECT_EQ(s.text(4, c.title_column, static_cast<int>(c.title.size())), c.title);
    EXPECT_EQ(s.text(4, c.title_column - 1, 1), " ");
    for (const PlacedText& line : c.lines) {
      const auto length = static_cast<int>(decode_utf8(line.text).size());
      // The blank on either side is compared as well, so leftover or extra characters next to the
      // line are caught.
      EXPECT_EQ(s.text(line.row, line.column - 1, length + 2), std::string(" ") + line.text + " ");
      EXPECT_EQ(s.at(line.row, line.column).attribute, kGreenOnBlack);
    }
    // Three separators, two rows apart, with items B, C and D on the rows between and after them:
    // 13, 15 and 17 for KOVA11.
    for (int row = c.first_separator; row <= c.first_separator + 4; row += 2) {
      // The rule fills columns 12 to separator_right and the panel sides stand outside it. With 66
      // that makes 55 dashes between columns 11 and 67, or 57 characters.
      EXPECT_EQ(s.text(row, 11, c.separator_right - 9),
                "║" + repeat("─", c.separator_right - 11) + "║");
    }
    const std::string items[] = {c.item_a, "B. Ver un ejemplo resuelto",
                                 "C. Otro tipo de problema (Menú Principal)",
                                 "D. Salir del programa"};
    // Item A stands at the top beside the explanations; the others follow the separators. KOVA11
    // has its items on rows 6, 14, 16 and 18.
    const int rows[] = {6, c.item_b_row, c.item_b_row + 2, c.item_b_row + 4};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s.text(rows[i], 13, static_cast<int>(decode_utf8(items[i]).size())), items[i]);
      EXPECT_EQ(s.at(rows[i], 13).attribute, i == 3 ? kWhiteOnRed : kWhiteOnBlack);
    }
    EXPECT_EQ(s.text(23, 54, 8), "la letra");
  }
}

TEST_F(KovaMenuScreenTest, ExamplesMenu) {
  const Screen& s = first_shown(&Kova::KOVA140);
  expect_header(s, " KOVA14 ", 69);
  expect_panel(s, 19, 60, 16);
  EXPECT_EQ(s.text(4, 21, 38), "VER EJEMPLOS RESUELTOS DEL CAPITULO 20");
  EXPECT_EQ(s.text(13, 19, 42), "║" + repeat("─", 40) + "║");
  for (int n = 1; n <= 7; ++n) {
    const std::string item = std::string(1, static_cast<char>('A' + n - 1)) +
                             ". Respuesta del ejemplo 20." + std::to_string(n);
    // Example n is on row 5 + n, so A is on row 6 and G on row 12. The text starts at column 25;
    // reading from 24 takes in a blank at both ends, 31 characters in all.
    EXPECT_EQ(s.text(5 + n, 24, 31), " " + item + " ");
  }
  EXPECT_EQ(s.text(14, 25, 28), "H. Regresar a Menú Principal");
  EXPECT_EQ(s.text(15, 25, 21), "I. Salir del programa");
  EXPECT_EQ(rows_in(s, 6, 15, 25, kWhiteOnRed), std::vector<int>{15});
  // Nine items less the lit one. Row 13 is a separator in the panel colour and does not count.
  EXPECT_EQ(rows_in(s, 6, 15, 25, kWhiteOnBlack).size(), 8u);
}

}  // namespace
}  // namespace kova
