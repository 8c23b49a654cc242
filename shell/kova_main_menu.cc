// Start-up, the main menu and the main loop.
#include "shell/kova.h"

namespace kova {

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
      case 1: KOVA11(); break;
      case 2: KOVA12(); break;
      case 3: KOVA13(); break;
      case 4: KOVA14(); break;
      default: break;
    }
    if (nOpcion == kEndProgram) break;
    nOpcion = kShowAgain;
  }
  screen.ClearAll();
  // Seen only where the terminal has no separate full-screen buffer.
  terminal_.Show(screen);
  screen.SetColour(kPlainColour);
}

void Kova::KOVA1() {
  DrawMenuScreen(true, " KOVA1 ", 70, 10, 69, 11);
  screen.Write(4, 33, "MENU PRINCIPAL");
  BeginMenu(5);
  menu_.AddItem(6, 12, "1. Programas para calcular Marcos");
  menu_.AddItem(7, 12, "2. Programas para calcular Armaduras de dos dimensiones");
  menu_.AddItem(8, 12, "3. Programas para calcular Armaduras de tres dimensiones");
  menu_.AddItem(9, 12, "4. Ver ejemplos resueltos del capítulo 20");
  menu_.AddItem(10, 12, "5. Salir del programa");
  SelectMenu();
  if (nOpcion < 1 || nOpcion > 5) {
    nOpcion = kStay;
  } else if (nOpcion == 5) {
    nOpcion = kEndProgram;
  }
}

}  // namespace kova
