// Tests of moving through the viewer's window and of drawing it.
#include "shell/text_window.h"

#include <gtest/gtest.h>

#include "shell/keys.h"

namespace kova {
namespace {

// Rows "Linea 1" to "Linea <count>".
std::vector<std::u32string> numbered_rows(int count) {
  std::vector<std::u32string> rows;
  for (int i = 1; i <= count; ++i) {
    const std::string text = "Linea " + std::to_string(i);
    // The text is plain ASCII, so each char widens to one code point without decoding.
    rows.emplace_back(text.begin(), text.end());
  }
  return rows;
}

struct Position {
  int first_shown;
  int line;
  int column;
  bool operator==(const Position&) const = default;
};

// Takes the window by value, so the caller's own is not moved. Each key must leave the reading
// open, which rules out Esc and Ctrl+W here.
Position after(TextWindow window, const std::vector<int>& keys) {
  for (int k : keys) EXPECT_TRUE(window.press(k));
  return {window.first_shown(), window.cursor_line(), window.cursor_column()};
}

TEST(TextWindow, ReadingKeysMoveTheCursorAndScroll) {
  using namespace key;
  // Nineteen is the height of the window: the last of these keys is the first to reach a line
  // below it, and the only one that scrolls.
  const std::vector<int> nineteen_downs(19, kDown);
  std::vector<int> down_then_up = nineteen_downs;
  down_then_up.insert(down_then_up.end(), 19, kUp);
  struct Case {
    const char* what;
    std::vector<int> keys;
    Position position;
  } cases[] = {
      {"down inside the window", {kDown, kDown}, {0, 2, 0}},
      {"down at the bottom edge scrolls one row", nineteen_downs, {1, 19, 0}},
      {"up at the top edge scrolls back", down_then_up, {0, 0, 0}},
      {"up on the first line stays", {kUp}, {0, 0, 0}},
      {"PgDn moves one window", {kPgDn}, {19, 19, 0}},
      {"PgDn stops at the end", {kPgDn, kPgDn, kPgDn}, {31, 49, 0}},
      {"PgUp moves back one window", {kPgDn, kPgDn, kPgUp}, {12, 19, 0}},
      {"Ctrl+PgDn goes to the end of the text", {kCtrlPgDn}, {31, 49, 8}},
      {"Ctrl+PgUp goes to the beginning", {kCtrlPgDn, kCtrlPgUp}, {0, 0, 0}},
      {"End then Left within the line", {kEnd, kLeft, kLeft}, {0, 0, 5}},
      {"Home goes to the start of the line", {kEnd, kHome}, {0, 0, 0}},
      {"Right past the end goes to the next line", {kEnd, kRight}, {0, 1, 0}},
      {"Left at the start goes to the previous line's end", {kDown, kLeft}, {0, 0, 7}},
      {"keys that would edit change nothing",
       {'x', kDelete, kBackspace, kInsert, kEnter, kTab},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(after(TextWindow(numbered_rows(50)), c.keys), c.position);
  }
}

TEST(TextWindow, UpAndDownKeepTheColumnWhereLinesAllowIt) {
  std::vector<std::u32string> rows = {U"larga linea", U"ab", U"otra larga"};
  // End sets the wanted column to 11, and "ab" allows only 2 of it. Had the shortened column been
  // taken over, the next case would end at 2 instead of 10.
  EXPECT_EQ(after(TextWindow(rows), {key::kEnd, key::kDown}), (Position{0, 1, 2}));
  EXPECT_EQ(after(TextWindow(rows), {key::kEnd, key::kDown, key::kDown}), (Position{0, 2, 10}));
}

TEST(TextWindow, ShortTextsDoNotScroll) {
  EXPECT_EQ(after(TextWindow(numbered_rows(5)), {key::kPgDn}), (Position{0, 4, 0}));
  // The constructor gives the empty text one empty row, so both keys have a line to stand on.
  EXPECT_EQ(after(TextWindow({}), {key::kCtrlPgDn, key::kDown}), (Position{0, 0, 0}));
}

TEST(TextWindow, EscAndCtrlWEndTheReading) {
  TextWindow window(numbered_rows(3));
  EXPECT_FALSE(window.press(key::kEsc));
  EXPECT_FALSE(window.press(key::kCtrlW));
}

TEST(TextWindow, DrawFillsTheWholeWindowAndPlacesTheCursor) {
  Screen screen;
  // The mark occurs in no row of the text, so it shows both that the cells around the window were
  // left alone and that the blanks inside it were really written.
  for (int row = 0; row < Screen::kRows; ++row) screen.write(row, 0, std::string(80, '#'));
  screen.set_colour("W/N, W/R");
  TextWindow window(numbered_rows(30));
  window.press(key::kCtrlPgDn);
  window.draw(screen);
  // At the end of 30 rows the first shown is number 11 from 0, "Linea 12"; its 8 characters and 70
  // blanks fill the 78 columns between the two marks.
  EXPECT_EQ(screen.text(3, 0, 80), "#Linea 12" + std::string(70, ' ') + "#");
  EXPECT_EQ(screen.text(21, 1, 78), "Linea 30" + std::string(70, ' '));
  EXPECT_EQ(screen.text(2, 1, 1), "#");
  EXPECT_EQ(screen.text(22, 1, 1), "#");
  EXPECT_EQ(screen.at(21, 78).attribute, make_attribute(7, 0));
  EXPECT_EQ(screen.cursor_row(), 21);
  // The window's left edge, 1, plus the 8 characters of "Linea 30".
  EXPECT_EQ(screen.cursor_column(), 9);

  // Drawn on the same screen, the short text has to blank "Linea 14", which the longer one left in
  // row 5.
  TextWindow short_text(numbered_rows(2));
  short_text.draw(screen);
  EXPECT_EQ(screen.text(5, 1, 78), std::string(78, ' '));
}

}  // namespace
}  // namespace kova
