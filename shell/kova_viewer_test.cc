// Tests of the result viewer: title line, key line, window and file rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/keys.h"
#include "shell/kova.h"
#include "shell/utf8.h"
#include "testing/kova_test_screens.h"
#include "testing/scripted_terminal.h"

namespace kova {
namespace {

using namespace testing_screens;

// Runs the viewer over a freshly drawn frame, in a folder of its own that
// is the current directory, as the shell's result files are.
class KovaViewerTest : public ::testing::Test {
 protected:
  // The viewer is given bare file names, so the current directory decides which files it finds.
  // The old directory is saved before the change, and the process number in the folder name keeps
  // test processes that run side by side apart.
  void SetUp() override {
    previous = std::filesystem::current_path();
    folder = std::filesystem::temp_directory_path() / ("kova_viewer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    // Go back first, so that the process does not stand in a folder that is about to disappear.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }
  void store(const std::string& name, const std::string& bytes) {
    // Binary mode keeps line ends and control bytes as given. The temporary stream closes at the
    // end of the statement, so the file is complete before the viewer opens it.
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  // The screens shown while the viewer reads `keys`.
  const std::vector<Screen>& view(const std::string& title, const std::string& file,
                                  std::vector<int> keys = {key::kEsc}) {
    terminal = ScriptedTerminal(std::move(keys));
    kova.KOVA00();
    kova.screen.set_colour(kova.cClrNorm);
    // Draws the frame that the viewer writes over; KOVA_EJ itself draws just the title, the key
    // line and the window.
    kova.KOVADB();
    kova.KOVA_EJ(title, file);
    // The key list must end with a key that closes the viewer and have nothing after it.
    EXPECT_TRUE(terminal.script_used_up());
    return terminal.shown();
  }

  std::filesystem::path previous;
  std::filesystem::path folder;
  ScriptedTerminal terminal;
  SteppingClock clock{{2024, 3, 5, 9, 7, 0}};
  Kova kova{terminal, clock};
};

TEST_F(KovaViewerTest, TitleLineIsCentredOnRow2) {
  struct Case {
    std::string title, file;
    // The length is title plus file name plus 5 for the blanks and brackets. The column is half of
    // what is left of 78, rounded down, plus 1: for 49 that is 29 / 2 = 14, so 15; for 46 it is 32
    // / 2 = 16, so 17.
    int length, column;
  } cases[] = {
      {"Cálculo de Marcos. Ejemplo resuelto", "DERIZ.RES", 49, 15},
      {"Cálculo de Armaduras 2 dimensiones. Ejemplo resuelto", "PLANTR.RES", 67, 6},
      {"Ejemplos resueltos del Cap. 20", "EJEMPLO.201", 46, 17},
      {"T", "X", 7, 36},
  };
  for (const Case& c : cases) {
    // No file is stored for these cases; the title line is drawn before the file is read and does
    // not depend on it.
    const Screen& s = view(c.title, c.file).at(0);
    const std::string line = " " + c.title + " [" + c.file + "] ";
    ASSERT_EQ(static_cast<int>(character_count(line)), c.length);
    EXPECT_EQ(s.text(2, c.column, c.length), line);
    EXPECT_EQ(s.text(2, 1, c.column - 1), std::string(c.column - 1, ' '));
    EXPECT_EQ(s.at(2, c.column).attribute, kGreenOnBlue);
  }
}

TEST_F(KovaViewerTest, KeyLineNamesTheReadingKeys) {
  const Screen& s = view("Ejemplos resueltos del Cap. 20", "EJEMPLO.201").at(0);
  EXPECT_EQ(s.text(23, 0, 80), std::string(19, ' ') + "↓ ↑ AvPg RePg ^AvPg ^RePg      ESC = Salir" +
                                   std::string(19, ' '));
  // The viewer clears from row 23 to the last row, so the bottom border of the frame must be gone
  // as well.
  EXPECT_EQ(s.text(24, 0, 80), std::string(80, ' '));
  for (int column = 0; column < 80; ++column) {
    // The key names are lit one by one. The blanks between them and the "= Salir" after ESC keep
    // the normal colour.
    const bool key_name = column == 19 || column == 21 || (column >= 23 && column <= 26) ||
                          (column >= 28 && column <= 31) || (column >= 33 && column <= 37) ||
                          (column >= 39 && column <= 43) || (column >= 50 && column <= 52);
    EXPECT_EQ(s.at(23, column).attribute, key_name ? kWhiteOnRed : kGreenOnBlue) << column;
  }
}

TEST_F(KovaViewerTest, WindowShowsTheFileOverTheMenuScreen) {
  // One short file covers several rules: CR LF line ends, an empty line, a tab that becomes four
  // blanks at the start of a line, and a closing 0x1A byte.
  store("EJEMPLO.202", "ARMADURA HOWE\r\n\r\n\tNodo  1\r\n\x1A");
  const Screen& s = view("Ejemplos resueltos del Cap. 20", "EJEMPLO.202").at(0);
  EXPECT_EQ(s.text(3, 0, 80), "║ARMADURA HOWE" + std::string(65, ' ') + "║");
  EXPECT_EQ(s.text(4, 1, 78), std::string(78, ' '));
  EXPECT_EQ(s.text(5, 1, 78), "    Nodo  1" + std::string(67, ' '));
  for (int row = 3; row <= 21; ++row) {
    // The arrow is how code page 437 draws 0x1A, so finding one would mean that the end mark was
    // shown as text.
    EXPECT_EQ(s.text(row, 1, 78).find("→"), std::string::npos);
    EXPECT_EQ(s.at(row, 1).attribute, kWhiteOnBlack);
    EXPECT_EQ(s.at(row, 78).attribute, kWhiteOnBlack);
    EXPECT_EQ(s.text(row, 79, 1), "║");
  }
  // These captions belong to the frame on rows 1 and 22, outside the window's rows 3 to 21, and
  // must still be there.
  EXPECT_EQ(s.text(22, 35, 10), " OPCIONES ");
  EXPECT_EQ(s.text(1, 35, 9), " K O V A ");
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.cursor_column(), 1);
}

TEST_F(KovaViewerTest, MissingFileGivesAnEmptyWindow) {
  const Screen& s = view("Cálculo de Marcos. Ejemplo resuelto", "DERIZ.RES").at(0);
  for (int row = 3; row <= 21; ++row) EXPECT_EQ(s.text(row, 1, 78), std::string(78, ' '));
  // The normal colour is back after the viewer closes, even though there was no file to show.
  EXPECT_EQ(kova.screen.colour().standard(), kGreenOnBlue);
}

TEST_F(KovaViewerTest, ReadingKeysScrollTheWindowUntilEscOrCtrlW) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "Linea " + std::to_string(i) + "\r\n";
  store("PLANTR.RES", text);
  const auto& shown = view("Cálculo de Armaduras 2 dimensiones. Ejemplo resuelto", "PLANTR.RES",
                           {key::kPgDn, key::kDown, key::kCtrlPgDn, key::kCtrlPgUp, key::kCtrlW});
  ASSERT_EQ(shown.size(), 5u);
  // The window has 19 rows, so a page moves the top line from 1 to 20.
  EXPECT_EQ(shown[1].text(3, 1, 8), "Linea 20");
  // Down moves within the visible page here, so the top line stays the same.
  EXPECT_EQ(shown[2].text(3, 1, 8), "Linea 20");
  EXPECT_EQ(shown[3].text(21, 1, 8), std::string(8, ' '));  // the empty row after the last line end
  EXPECT_EQ(shown[3].text(20, 1, 8), "Linea 60");
  EXPECT_EQ(shown[4].text(3, 1, 8), "Linea 1 ");
}

}  // namespace
}  // namespace kova
