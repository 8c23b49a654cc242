// Start-up, the main menu and the main loop.
#include "shell/kova.h"

namespace kova {

// Runs the shell from start to end: set-up, logo, then a loop in which KOVA1 leaves the user's
// choice in nOpcion and the switch enters the chosen menu. The menus report back through the same
// nOpcion, and kEndProgram from any of them ends the loop.
void Kova::KOVA() {
  laColor = false;
  cClrNorm = cClrBMnu = cClrMenu = cClrAvFl = cClrMenR = "";
  nOpcion = kStartValue;
  KOVA00();
  KOVA0();
  while (nOpcion != kEndProgram) {
    KOVA1();
    if (nOpcion == kEndProgram) break;
    switch (nOpcion) {
      case 1:
        KOVA11();
        break;
      case 2:
        KOVA12();
        break;
      case 3:
        KOVA13();
        break;
      case 4:
        KOVA14();
        break;
      default:
        break;
    }
    // A submenu can end the whole program. Without this check the next line would overwrite
    // kEndProgram and the main menu would come back.
    if (nOpcion == kEndProgram) break;
    nOpcion = kShowAgain;
  }
  screen.clear_all();
  // Seen only where the terminal has no separate full-screen buffer.
  terminal_.show(screen);
  screen.set_colour(kPlainColour);
}

void Kova::KOVA1() {
  draw_menu_screen(true, " KOVA1 ", 70, 10, 69, 11);
  screen.write(4, 33, "MENU PRINCIPAL");
  begin_menu(5);
  menu_.add_item(6, 12, "1. Programas para calcular Marcos");
  menu_.add_item(7, 12, "2. Programas para calcular Armaduras de dos dimensiones");
  menu_.add_item(8, 12, "3. Programas para calcular Armaduras de tres dimensiones");
  menu_.add_item(9, 12, "4. Ver ejemplos resueltos del capítulo 20");
  menu_.add_item(10, 12, "5. Salir del programa");
  select_menu();
  // Esc or an unmatched key ends here. kStay fits no case of the switch, so the menu is simply
  // drawn again.
  if (nOpcion < 1 || nOpcion > 5) {
    nOpcion = kStay;
  } else if (nOpcion == 5) {
    nOpcion = kEndProgram;
  }
}

}  // namespace kova
