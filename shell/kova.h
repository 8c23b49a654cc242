// The menu shell: its shell-wide variables and the routines that draw its
// screens and run its menus.
//
// The routines share the variables below and talk through `nOpcion`, whose
// values are navigation codes: 1 to 4 an item of the menu just shown,
// 8 stay (or, leaving the examples menu, back to the main menu), 9 show the
// same menu again, 10 end the program, 100 the start value. Every screen
// routine draws its whole screen anew into `screen` and leaves `cClrNorm`
// as the current colour.
#ifndef SHELL_KOVA_H_
#define SHELL_KOVA_H_

#include <string>
#include <string_view>

#include "shell/clock.h"
#include "shell/light_bar_menu.h"
#include "shell/program_menu.h"
#include "shell/screen.h"
#include "shell/terminal.h"

namespace kova {

// Navigation codes held in `nOpcion`.
inline constexpr int kStay = 8;
inline constexpr int kShowAgain = 9;
inline constexpr int kEndProgram = 10;
inline constexpr int kExamplesEsc = 11;
inline constexpr int kStartValue = 100;

inline constexpr std::string_view kPlainColour = "W/N, W/N, , , W/N";

class Kova {
 public:
  Kova(Terminal& terminal, const Clock& clock);

  // Start-up, logo screen and main loop; returns when the user leaves.
  void KOVA();

  // Logo screen: banner, shadow, labels and credits; waits for one key.
  void KOVA0();
  void KOVA0A();
  void KOVA0B();
  void KOVA0C();
  // Main menu screen.
  void KOVA1();

  // Chooses the colour set.
  void KOVA00();
  // Standard frame and help line of the menu screens.
  void KOVADB();
  void KOVA01();

  // Program menus: loop routines and screen routines.
  void KOVA11();
  void KOVA110();
  void KOVA12();
  void KOVA120();
  void KOVA13();
  void KOVA130();

  // Examples of chapter 20 and the result viewer.
  void KOVA14();
  void KOVA140();
  void KOVA_EJ(std::string_view cTitVis, std::string_view cNomArch);

  Screen screen;

  bool laColor = false;
  std::string cClrNorm;
  std::string cClrBMnu;
  std::string cClrMenu;
  std::string cClrAvFl;
  std::string cClrMenR;
  std::string cClrLogo;
  int nOpcion = kStartValue;
  bool lMenuNum = false;

 private:
  // Date, time and the screen's tag on the top border.
  void draw_screen_header(std::string_view tag, int tag_column);
  void draw_date_and_time();
  // Frame, help line, header and the empty titled panel of a menu screen,
  // leaving the panel colour current.
  void draw_menu_screen(bool numbered, std::string_view tag, int tag_column, int panel_left,
                        int panel_right, int panel_bottom);
  // Title box and body box over columns left to right, from row 3.
  void draw_titled_panel(int left, int right, int bottom);
  void draw_separator(int row, int left, int right);
  // Items are written by the caller between begin_menu() and select_menu().
  void begin_menu(int default_item);
  void select_menu();
  // Banner glyphs with their top-left corner at (row, column).
  void draw_banner(int row, int column, bool shaping_in_normal_colour);

  void program_menu_loop(const ProgramMenu& menu);
  void program_menu_screen(const ProgramMenu& menu);
  void launch(const ProgramMenu& menu);
  void show_worked_example(const ProgramMenu& menu);

  Terminal& terminal_;
  const Clock& clock_;
  LightBarMenu menu_;
};

}  // namespace kova

#endif  // SHELL_KOVA_H_
