// The examples menu of chapter 20 and its loop.
#include <string>

#include "shell/kova.h"

namespace kova {

// Offers the seven solved examples as a lettered menu and opens the chosen one until the user
// leaves. KOVA140() draws the screen and turns the choice into a navigation code in `nOpcion`, on
// which the loop in KOVA14() acts.
void Kova::KOVA140() {
  draw_menu_screen(false, " KOVA14 ", 69, 19, 60, 16);
  screen.write(4, 21, "VER EJEMPLOS RESUELTOS DEL CAPITULO 20");
  draw_separator(13, 20, 59);
  begin_menu(9);
  for (int example = 1; example <= 7; ++example) {
    const char letter = static_cast<char>('A' + example - 1);
    menu_.add_item(
        5 + example, 25,
        std::string(1, letter) + ". Respuesta del ejemplo 20." + std::to_string(example));
  }
  menu_.add_item(14, 25, "H. Regresar a Menú Principal");
  menu_.add_item(15, 25, "I. Salir del programa");
  select_menu();
  if (nOpcion < 1 || nOpcion > 9) nOpcion = kExamplesEsc;
  // Item 9 must become 10 before an out-of-range choice (11) becomes 9, or that choice would end
  // the program too.
  if (nOpcion == 9) nOpcion = kEndProgram;
  if (nOpcion == kExamplesEsc) nOpcion = kShowAgain;
}

void Kova::KOVA14() {
  nOpcion = kStartValue;
  while (nOpcion != kEndProgram) {
    KOVA140();
    if (nOpcion == kEndProgram || nOpcion == kStay) break;
    if (nOpcion < 1 || nOpcion > 7) continue;
    const std::string cTitPro = "Ejemplos resueltos del Cap. 20";
    // Choice 3 gives "EJEMPLO.203".
    const std::string cNomEj = "EJEMPLO.20" + std::to_string(nOpcion);
    KOVA_EJ(cTitPro, cNomEj);
    // Whatever the viewer left in `nOpcion`, the menu is shown again.
    nOpcion = kShowAgain;
  }
}

}  // namespace kova
