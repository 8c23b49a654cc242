// Tests of the light-bar menu: moving, choosing, Esc and the cursor.
#include "shell/light_bar_menu.h"

#include <gtest/gtest.h>

#include "shell/keys.h"
#include "testing/scripted_terminal.h"

namespace kova {
namespace {

// Plays scripted keys to a menu that draws on a real Screen, then checks the returned number, the
// cell attributes and the cursor. The fixture adds five items and finds the lit one by its
// attribute. Where a test needs the screen as it stood at a key read, it takes it from the
// terminal's shown() list.
constexpr Attribute kItem = make_attribute(7, 0);
constexpr Attribute kBar = make_attribute(7, 4);

// Five lettered items on rows 6 to 10; the last starts with blanks.
class LightBarMenuTest : public ::testing::Test {
 protected:
  void add_items() {
    screen.set_colour("W/N, W/R");
    for (const char* text : {"A. Alfa", "B. Beta", "C. Gamma", "D. Delta", "  E. Eco"}) {
      menu.add_item(row_of_next_item++, 12, text);
    }
  }
  // The rows whose first cell is in the enhanced pair.
  std::vector<int> lit_rows() const {
    std::vector<int> rows;
    for (int row = 6; row <= 10; ++row) {
      // One cell is enough to tell, since an item is written whole in one pair, leading blanks
      // included.
      if (screen.at(row, 12).attribute == kBar) rows.push_back(row);
    }
    return rows;
  }

  Screen screen;
  ScriptedTerminal terminal;
  LightBarMenu menu{screen, terminal};
  // Runs on from call to call: a second add_items without a reset puts its items on rows 11 to 15.
  int row_of_next_item = 6;
};

TEST_F(LightBarMenuTest, KeysMoveAndChoose) {
  using namespace key;
  struct Case {
    const char* what;
    int initial;
    bool wrap;
    std::vector<int> keys;
    int result;
  } cases[] = {
      {"Enter takes the initial item", 5, true, {kEnter}, 5},
      {"below 1 starts on the first", 0, true, {kEnter}, 1},
      {"past the end starts on the last", 100, true, {kEnter}, 5},
      {"Down from the last wraps", 5, true, {kDown, kEnter}, 1},
      {"Up from the first wraps", 1, true, {kUp, kEnter}, 5},
      {"Right and Left move as Down and Up", 3, true, {kRight, kRight, kLeft, kEnter}, 4},
      {"Down from the last stays without wrap", 5, false, {kDown, kEnter}, 5},
      {"Up from the first stays without wrap", 1, false, {kUp, kEnter}, 1},
      {"Home", 4, true, {kHome, kEnter}, 1},
      {"End", 2, true, {kEnd, kEnter}, 5},
      {"PgUp chooses", 2, true, {kDown, kPgUp}, 3},
      {"PgDn chooses", 2, true, {kPgDn}, 2},
      {"a letter chooses at once", 5, true, {'c'}, 3},
      {"either case", 5, true, {'C'}, 3},
      {"leading blanks are passed over", 1, true, {'e'}, 5},
      {"no match is ignored", 2, true, {'7', 'z', kCtrlPgDn, kUnknown, kEnter}, 2},
      {"Esc gives 0", 2, true, {kDown, kEsc}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The menu holds references to screen and terminal, so assigning to these same objects gives
    // it a blank screen and a new script. Its own list was emptied by the previous select.
    screen = Screen();
    // lit_rows looks at rows 6 to 10 only, so each case must start there again.
    row_of_next_item = 6;
    terminal = ScriptedTerminal(c.keys);
    add_items();
    menu.set_wrap(c.wrap);
    int choice = c.initial;
    EXPECT_EQ(menu.select(choice), c.result);
    EXPECT_EQ(choice, c.result);
    // Shows that the selection did not end early: a key wrongly taken as a choice would leave the
    // rest of the script unread.
    EXPECT_TRUE(terminal.script_used_up());
    // The chosen item stays lit; after Esc the item that was lit stays so.
    const int lit_row = c.result > 0 ? 5 + c.result : 0;
    // Item 1 is on row 6, so result 3 means row 8. A result of 0 names no row, and the check is
    // passed over.
    if (lit_row > 0) {
      EXPECT_EQ(lit_rows(), std::vector<int>{lit_row});
    }
  }
}

TEST_F(LightBarMenuTest, EscLeavesTheLitItemInTheEnhancedPair) {
  // Two Downs from item 1 light item 3, on row 8, before Esc ends the loop.
  terminal = ScriptedTerminal({key::kDown, key::kDown, key::kEsc});
  add_items();
  int choice = 1;
  EXPECT_EQ(menu.select(choice), 0);
  EXPECT_EQ(lit_rows(), std::vector<int>{8});
}

TEST_F(LightBarMenuTest, BarMovesOneItemAtATime) {
  terminal = ScriptedTerminal({key::kDown, key::kEnter});
  add_items();
  int choice = 2;
  menu.select(choice);
  // One screen for each key read: the first before Down, the second before Enter.
  ASSERT_EQ(terminal.shown().size(), 2u);
  const Screen& first = terminal.shown()[0];
  const Screen& second = terminal.shown()[1];
  EXPECT_EQ(first.at(7, 12).attribute, kBar);
  EXPECT_EQ(first.at(8, 12).attribute, kItem);
  EXPECT_EQ(second.at(7, 12).attribute, kItem);
  // Column 18 lies inside "C. Gamma" (columns 12 to 19), so the bar is seen to reach past the
  // first cell.
  EXPECT_EQ(second.at(8, 18).attribute, kBar);
  EXPECT_EQ(second.text(8, 12, 8), "C. Gamma");
}

TEST_F(LightBarMenuTest, CursorIsHiddenWhileChoosingAndLeftOnRow23) {
  terminal = ScriptedTerminal({key::kEnter, key::kEnter});
  add_items();
  int choice = 1;
  menu.select(choice);
  EXPECT_FALSE(terminal.shown()[0].cursor_visible());
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_EQ(screen.cursor_row(), 23);
  EXPECT_EQ(screen.cursor_column(), 0);

  // A cursor hidden before the call must still be hidden after it: select restores the earlier
  // state and does not simply show the cursor.
  screen.hide_cursor();
  add_items();
  menu.select(choice);
  EXPECT_FALSE(screen.cursor_visible());
}

TEST_F(LightBarMenuTest, EachSelectionStartsWithOnlyItsOwnItems) {
  // Enter ends the first selection. In the second, 'a' must find nothing; if "A. Alfa" were still
  // listed it would be chosen at once and give 1. End then goes to item 2.
  terminal = ScriptedTerminal({key::kEnter, 'a', key::kEnd, key::kEnter});
  add_items();
  int choice = 1;
  menu.select(choice);
  screen.set_colour("W/N, W/R");
  menu.add_item(14, 12, "X. Equis");
  menu.add_item(15, 12, "Y. Ye");
  choice = 1;
  EXPECT_EQ(menu.select(choice), 2);
}

}  // namespace
}  // namespace kova
