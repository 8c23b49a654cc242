// The three program menus: starting an analysis program and showing its
// worked example.
#include "shell/kova.h"

namespace kova {
namespace {

// After the child ends, its last screen stays until a key is pressed, or
// the redrawn menu would wipe a report shown on the screen.
constexpr std::string_view kPauseNotice = "Oprima una tecla para continuar";

}  // namespace

void Kova::KOVA11() { ProgramMenuLoop(FrameMenu()); }
void Kova::KOVA110() { ProgramMenuScreen(FrameMenu()); }
void Kova::KOVA12() { ProgramMenuLoop(PlaneTrussMenu()); }
void Kova::KOVA120() { ProgramMenuScreen(PlaneTrussMenu()); }
void Kova::KOVA13() { ProgramMenuLoop(SpaceTrussMenu()); }
void Kova::KOVA130() { ProgramMenuScreen(SpaceTrussMenu()); }

void Kova::ProgramMenuScreen(const ProgramMenu& menu) {
  DrawMenuScreen(false, menu.tag, 69, 11, menu.panel_right, menu.panel_bottom);
  screen.Write(menu.title.row, menu.title.column, menu.title.text);
  for (const PlacedText& line : menu.explanations) screen.Write(line.row, line.column, line.text);
  for (int row : menu.separator_rows) DrawSeparator(row, 12, menu.separator_right);
  BeginMenu(4);
  menu_.AddItem(6, 13, menu.item_a);
  menu_.AddItem(menu.item_b_row, 13, "B. Ver un ejemplo resuelto");
  menu_.AddItem(menu.item_b_row + 2, 13, "C. Otro tipo de problema (Menú Principal)");
  menu_.AddItem(menu.item_b_row + 4, 13, "D. Salir del programa");
  SelectMenu();
  if (nOpcion < 1 || nOpcion > 4) {
    nOpcion = kStay;
  } else if (nOpcion == 4) {
    nOpcion = kEndProgram;
  }
}

void Kova::ProgramMenuLoop(const ProgramMenu& menu) {
  nOpcion = kStartValue;
  while (nOpcion != kEndProgram) {
    ProgramMenuScreen(menu);
    if (nOpcion == kEndProgram) break;
    if (nOpcion == 1) {
      Launch(menu);
    } else if (nOpcion == 2) {
      ShowWorkedExample(menu);
    } else if (nOpcion == 3) {
      break;
    }
    nOpcion = kShowAgain;
  }
}

void Kova::Launch(const ProgramMenu& menu) {
  screen.SetColour(kPlainColour);
  terminal_.RunCommand(menu.program, kPauseNotice);
  screen.SetColour(cClrNorm);
}

void Kova::ShowWorkedExample(const ProgramMenu& menu) {
  const std::string cTitPro = menu.example_title;
  const std::string cNomEj = menu.example_file;
  KOVA_EJ(cTitPro, cNomEj);
}

}  // namespace kova
