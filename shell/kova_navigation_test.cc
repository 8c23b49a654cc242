// Tests of moving between the shell's menus: navigation codes, the main
// loop, launching programs and leaving.
#include <gtest/gtest.h>

#include "shell/keys.h"
#include "shell/kova.h"
#include "testing/kova_test_screens.h"
#include "testing/scripted_terminal.h"

namespace kova {
namespace {

using namespace testing_screens;
using namespace key;

// These tests feed a list of keys to the whole shell, or to one of its routines, and compare the
// trace it leaves: the screens shown while waiting for keys, the commands started and the final
// code in nOpcion. run goes through KOVA, so its first key is spent on the logo. Tests of a single
// routine skip the logo and therefore call KOVA00 and set the normal colour themselves. The key
// lists must end with a key that makes the code under test return.
class KovaNavigationTest : public ::testing::Test {
 protected:
  // Runs the whole shell on `keys`; the first key leaves the logo screen.
  void run(std::vector<int> keys) {
    terminal = ScriptedTerminal(std::move(keys));
    // Done after the assignment, which has just put a new terminal in place. run_command is not
    // given a screen, so this is how a recorded command can carry the colour in force when it
    // started.
    terminal.watch(kova.screen);
    kova.KOVA();
  }
  std::vector<std::string> screens_shown() const {
    std::vector<std::string> names;
    // There is one name per snapshot, so a name that comes twice running means the screen was
    // shown again, not a mistake in the list.
    for (const Screen& s : terminal.shown()) names.push_back(screen_name(s));
    return names;
  }
  std::vector<std::string> commands_run() const {
    std::vector<std::string> commands;
    for (const auto& c : terminal.commands()) commands.push_back(c.command);
    return commands;
  }

  ScriptedTerminal terminal;
  SteppingClock clock{{2024, 3, 5, 9, 7, 0}};
  Kova kova{terminal, clock};
};

TEST_F(KovaNavigationTest, WalksThroughTheMenus) {
  using Names = std::vector<std::string>;
  // As an example, x, 1, a, d: x leaves the logo, 1 opens KOVA11, a starts DERIZ and brings the
  // menu back, and d ends the shell from there without passing through KOVA1.
  struct Case {
    const char* what;
    std::vector<int> keys;
    // As long as the key list, because a snapshot goes with each key read. A new case needs one
    // name per key.
    Names screens;
    Names commands;
  } cases[] = {
      {"5 ends at once", {'x', '5'}, {"logo", "KOVA1"}, {}},
      {"Enter ends: item 5 is lit", {kEnter, kEnter}, {"logo", "KOVA1"}, {}},
      {"Esc redraws the main menu", {'x', kEsc, '5'}, {"logo", "KOVA1", "KOVA1"}, {}},
      {"a key matching no item is ignored",
       {'x', 'z', 'A', '5'},
       {"logo", "KOVA1", "KOVA1", "KOVA1"},
       {}},
      {"frames: A starts DERIZ",
       {'x', '1', 'a', 'd'},
       {"logo", "KOVA1", "KOVA11", "KOVA11"},
       {"DERIZ"}},
      {"plane: A starts PLANTR",
       {'x', '2', 'A', 'D'},
       {"logo", "KOVA1", "KOVA12", "KOVA12"},
       {"PLANTR"}},
      {"space: A starts SPACTR",
       {'x', '3', 'a', 'd'},
       {"logo", "KOVA1", "KOVA13", "KOVA13"},
       {"SPACTR"}},
      {"C goes back to the main menu",
       {'x', '2', 'c', '5'},
       {"logo", "KOVA1", "KOVA12", "KOVA1"},
       {}},
      {"D leaves without the main menu", {'x', '3', 'd'}, {"logo", "KOVA1", "KOVA13"}, {}},
      {"Enter on a program menu leaves", {'x', '1', kEnter}, {"logo", "KOVA1", "KOVA11"}, {}},
      {"Esc redraws a program menu",
       {'x', '2', kEsc, 'd'},
       {"logo", "KOVA1", "KOVA12", "KOVA12"},
       {}},
      {"a digit on a lettered menu is ignored",
       {'x', '2', '1', 'd'},
       {"logo", "KOVA1", "KOVA12", "KOVA12"},
       {}},
      {"B shows the frame example",
       {'x', '1', 'b', kEsc, 'd'},
       {"logo", "KOVA1", "KOVA11", "viewer [DERIZ.RES]", "KOVA11"},
       {}},
      {"B shows the plane example",
       {'x', '2', 'b', kCtrlW, 'c', '5'},
       {"logo", "KOVA1", "KOVA12", "viewer [PLANTR.RES]", "KOVA12", "KOVA1"},
       {}},
      {"B shows the space example",
       {'x', '3', 'b', kEsc, 'd'},
       {"logo", "KOVA1", "KOVA13", "viewer [SPACTR.RES]", "KOVA13"},
       {}},
      {"examples A, C and G",
       {'x', '4', 'a', kEsc, 'c', kEsc, 'g', kEsc, 'i'},
       {"logo", "KOVA1", "KOVA14", "viewer [EJEMPLO.201]", "KOVA14", "viewer [EJEMPLO.203]",
        "KOVA14", "viewer [EJEMPLO.207]", "KOVA14"},
       {}},
      {"H goes back to the main menu",
       {'x', '4', 'h', '5'},
       {"logo", "KOVA1", "KOVA14", "KOVA1"},
       {}},
      {"Esc redraws the examples menu",
       {'x', '4', kEsc, 'I'},
       {"logo", "KOVA1", "KOVA14", "KOVA14"},
       {}},
      {"Enter on the examples menu leaves", {'x', '4', kEnter}, {"logo", "KOVA1", "KOVA14"}, {}},
      {"from one menu to another",
       {'x', '1', 'c', '3', 'c', '4', 'h', '5'},
       {"logo", "KOVA1", "KOVA11", "KOVA1", "KOVA13", "KOVA1", "KOVA14", "KOVA1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(c.keys);
    EXPECT_EQ(screens_shown(), c.screens);
    EXPECT_EQ(commands_run(), c.commands);
    // Keys left over would mean that the shell ended too early, even if the screens so far were
    // right.
    EXPECT_TRUE(terminal.script_used_up());
    EXPECT_EQ(kova.nOpcion, kEndProgram);
  }
}

TEST_F(KovaNavigationTest, ScreenRoutinesLeaveTheirCodes) {
  struct Case {
    void (Kova::*screen)();
    // Codes are item numbers except for two results. The exit item gives 10 whatever its position,
    // and Esc gives a code that no item uses: 8 in most menus, but 9 in KOVA140, where 8 already
    // belongs to item H.
    std::vector<std::pair<int, int>> key_to_code;
  } cases[] = {
      {&Kova::KOVA1, {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 10}, {kEsc, 8}}},
      {&Kova::KOVA110, {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 10}, {kEsc, 8}}},
      {&Kova::KOVA120, {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 10}, {kEsc, 8}}},
      {&Kova::KOVA130, {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 10}, {kEsc, 8}}},
      {&Kova::KOVA140,
       {{'a', 1},
        {'b', 2},
        {'c', 3},
        {'d', 4},
        {'e', 5},
        {'f', 6},
        {'g', 7},
        {'h', 8},
        {'i', 10},
        {kEsc, 9}}},
  };
  for (const Case& c : cases) {
    for (const auto& [key, code] : c.key_to_code) {
      // A fresh one-key script per pair: the screen routine must return after that key, leaving
      // any repetition to its caller.
      terminal = ScriptedTerminal({key});
      kova.KOVA00();
      kova.screen.set_colour(kova.cClrNorm);
      (kova.*c.screen)();
      EXPECT_EQ(kova.nOpcion, code) << "key " << key;
      // The menu has to put the normal colour back before it returns, or what is drawn next would
      // take on the menu's colours.
      EXPECT_EQ(kova.screen.colour().standard(), kGreenOnBlue);
    }
  }
}

TEST_F(KovaNavigationTest, MenuLoopsReturnBackOrEnd) {
  struct Case {
    void (Kova::*loop)();
    int key;
    int code;
  } cases[] = {
      {&Kova::KOVA11, 'c', 3},  {&Kova::KOVA12, 'c', 3},  {&Kova::KOVA13, 'c', 3},
      {&Kova::KOVA14, 'h', 8},  {&Kova::KOVA11, 'd', 10}, {&Kova::KOVA12, 'd', 10},
      {&Kova::KOVA13, 'd', 10}, {&Kova::KOVA14, 'i', 10},
  };
  for (const Case& c : cases) {
    // With a single key in the script, the loop has to return at once and not draw its menu a
    // second time.
    terminal = ScriptedTerminal({c.key});
    kova.KOVA00();
    kova.screen.set_colour(kova.cClrNorm);
    kova.nOpcion = kEndProgram;  // the loop starts afresh whatever it finds
    (kova.*c.loop)();
    // The choice to go back must survive the loop: it breaks out on 3 before nOpcion is set to
    // kShowAgain, so the caller still finds 3. For KOVA14 the matching code is 8.
    EXPECT_EQ(kova.nOpcion, c.code);
    EXPECT_TRUE(terminal.script_used_up());
  }
}

TEST_F(KovaNavigationTest, LaunchRunsTheBareNameInPlainColourAndPauses) {
  // Home brings the bar to item A wherever Down has left it, and Enter then starts the program.
  // The d ends the shell from the menu drawn afterwards.
  run({'x', '2', kDown, kHome, kEnter, 'd'});
  ASSERT_EQ(terminal.commands().size(), 1u);
  const auto& command = terminal.commands()[0];
  EXPECT_EQ(command.command, "PLANTR");
  EXPECT_EQ(command.pause_notice, "Oprima una tecla para continuar");
  // launch switches to the plain colour before it runs the command and back to the normal colour
  // after it.
  EXPECT_EQ(command.colour, kWhiteOnBlack);
  // Drawn again afterwards, with the light bar back on item D.
  const Screen& after = terminal.shown().back();
  EXPECT_EQ(screen_name(after), "KOVA12");
  // Item D of KOVA12 is on row 17, four rows below item B on row 13.
  EXPECT_EQ(rows_in(after, 6, 17, 13, kWhiteOnRed), std::vector<int>{17});
}

TEST_F(KovaNavigationTest, RedrawnMenusHaveAFreshTimeAndTheBarOnTheExitItem) {
  // Snapshot i shows the state after i keys. 1 is the main menu, 3 follows two Ups and 4 the
  // redraw after Esc; 5 is the examples menu, 6 follows Home and 7 its redraw.
  run({'x', kUp, kUp, kEsc, '4', kHome, kEsc, 'i'});
  const auto& shown = terminal.shown();
  ASSERT_EQ(shown.size(), 8u);
  // Two steps up from the exit item on row 10. The redraw in the next snapshot must forget this
  // position.
  EXPECT_EQ(rows_in(shown[3], 6, 10, 12, kWhiteOnRed), std::vector<int>{8});
  EXPECT_EQ(rows_in(shown[4], 6, 10, 12, kWhiteOnRed), std::vector<int>{10});
  // The clock steps on, so a differing time proves that the header was drawn anew and not kept
  // from the first drawing.
  EXPECT_NE(shown[4].text(0, 72, 5), shown[1].text(0, 72, 5));
  EXPECT_EQ(rows_in(shown[6], 6, 15, 25, kWhiteOnRed), std::vector<int>{6});
  EXPECT_EQ(rows_in(shown[7], 6, 15, 25, kWhiteOnRed), std::vector<int>{15});
  EXPECT_NE(shown[7].text(0, 72, 5), shown[5].text(0, 72, 5));
}

TEST_F(KovaNavigationTest, ViewerLeavesNoTraceOnTheRedrawnMenu) {
  run({'x', '3', 'b', kEsc, 'd'});
  const auto& shown = terminal.shown();
  ASSERT_EQ(shown.size(), 5u);
  // Snapshot 2 is KOVA13 before the viewer, 3 the viewer itself and 4 the menu after it.
  const Screen& before = shown[2];
  const Screen& after = shown[4];
  // Row 0 is left out because the time in it changes between the two drawings.
  for (int row = 1; row < Screen::kRows; ++row) {
    for (int column = 0; column < Screen::kColumns; ++column) {
      EXPECT_EQ(before.at(row, column), after.at(row, column)) << row << "," << column;
    }
  }
}

TEST_F(KovaNavigationTest, EndLeavesTheScreenClearedAndThePlainColour) {
  run({'x', '5'});
  // The cleared screen is shown, not only drawn.
  ASSERT_FALSE(terminal.updates().empty());
  const Screen& last = terminal.updates().back();
  for (int row = 0; row < Screen::kRows; ++row) {
    EXPECT_EQ(last.text(row, 0, 80), std::string(80, ' '));
    // The screen is cleared while the normal colour is still set, and the plain colour follows.
    // The last picture is therefore green on blue although the shell ends in white on black.
    for (int column : {0, 79}) EXPECT_EQ(last.at(row, column).attribute, kGreenOnBlue);
  }
  EXPECT_EQ(kova.screen.colour().standard(), kWhiteOnBlack);
  EXPECT_EQ(kova.screen.colour().enhanced(), kWhiteOnBlack);
}

}  // namespace
}  // namespace kova
