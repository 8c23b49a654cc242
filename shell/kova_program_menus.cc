// The three program menus: starting an analysis program and showing its
// worked example.
#include "shell/kova.h"

namespace kova {
namespace {

// After the child ends, its last screen stays until a key is pressed, or
// the redrawn menu would wipe a report shown on the screen.
constexpr std::string_view kPauseNotice = "Oprima una tecla para continuar";

}  // namespace

void Kova::KOVA11() { program_menu_loop(frame_menu()); }
void Kova::KOVA110() { program_menu_screen(frame_menu()); }
void Kova::KOVA12() { program_menu_loop(plane_truss_menu()); }
void Kova::KOVA120() { program_menu_screen(plane_truss_menu()); }
void Kova::KOVA13() { program_menu_loop(space_truss_menu()); }
void Kova::KOVA130() { program_menu_screen(space_truss_menu()); }

void Kova::program_menu_screen(const ProgramMenu& menu) {
  draw_menu_screen(false, menu.tag, 69, 11, menu.panel_right, menu.panel_bottom);
  screen.write(menu.title.row, menu.title.column, menu.title.text);
  for (const PlacedText& line : menu.explanations) screen.write(line.row, line.column, line.text);
  for (int row : menu.separator_rows) draw_separator(row, 12, menu.separator_right);
  begin_menu(4);
  menu_.add_item(6, 13, menu.item_a);
  menu_.add_item(menu.item_b_row, 13, "B. Ver un ejemplo resuelto");
  menu_.add_item(menu.item_b_row + 2, 13, "C. Otro tipo de problema (Menú Principal)");
  menu_.add_item(menu.item_b_row + 4, 13, "D. Salir del programa");
  select_menu();
  if (nOpcion < 1 || nOpcion > 4) {
    nOpcion = kStay;
  } else if (nOpcion == 4) {
    nOpcion = kEndProgram;
  }
}

void Kova::program_menu_loop(const ProgramMenu& menu) {
  nOpcion = kStartValue;
  while (nOpcion != kEndProgram) {
    program_menu_screen(menu);
    if (nOpcion == kEndProgram) break;
    if (nOpcion == 1) {
      launch(menu);
    } else if (nOpcion == 2) {
      show_worked_example(menu);
    } else if (nOpcion == 3) {
      break;
    }
    nOpcion = kShowAgain;
  }
}

void Kova::launch(const ProgramMenu& menu) {
  screen.set_colour(kPlainColour);
  terminal_.run_command(menu.program, kPauseNotice);
  screen.set_colour(cClrNorm);
}

void Kova::show_worked_example(const ProgramMenu& menu) {
  const std::string cTitPro = menu.example_title;
  const std::string cNomEj = menu.example_file;
  KOVA_EJ(cTitPro, cNomEj);
}

}  // namespace kova
