// Texts and places of the three program menus.
#include "shell/program_menu.h"

namespace kova {
namespace {

// Holds the data of the three menus, each built on the first call of its function and shared by
// reference from then on. The values are given by position, so their order must follow the fields
// of ProgramMenu. The rows depend on one another: the explanations start at row 7, and the
// separators, items B to D and the panel's bottom follow below them.
constexpr const char* kByKeyboard = "1. Anotando los datos conforme corre el programa";
constexpr const char* kByFile = "2. Con archivo de datos, al correr el programa";
// Shared by the frame and plane truss menus, which list several files; the space truss menu has
// one file and words its own line.
constexpr const char* kNameOneOf = "anote el nombre de uno de estos archivos:";

}  // namespace

// Six explanations fill rows 7 to 12. The separators on 13, 15 and 17 then alternate with items B,
// C and D on 14, 16 and 18, and the panel closes on row 19. A further explanation would move all
// of these down by one.
const ProgramMenu& frame_menu() {
  // A local static is built once, even if threads call together, and lives to the end of the
  // program, so callers may keep the reference.
  static const ProgramMenu menu{" KOVA11 ",
                                67,
                                19,
                                {4, 25, "PROGRAMAS PARA CALCULAR MARCOS"},
                                {{7, 16, kByKeyboard},
                                 {8, 16, kByFile},
                                 {9, 19, kNameOneOf},
                                 {10, 21, "- DERIZ.DAT, cálculo de un ejemplo imaginario"},
                                 {11, 21, "- 1012.DAT, cálculo de la sección 10.12"},
                                 {12, 21, "- 136.DAT, cálculo del ejemplo 13.6"}},
                                {13, 15, 17},
                                66,
                                "A. Resolver un marco:",
                                14,
                                "DERIZ",
                                "Cálculo de Marcos. Ejemplo resuelto",
                                "DERIZ.RES"};
  return menu;
}

// One explanation fewer than the frame menu, so separators, item B and bottom lie one row higher.
// The panel is one column wider, and separator_right grows with it to stay one column inside the
// border: 67 against 68.
const ProgramMenu& plane_truss_menu() {
  static const ProgramMenu menu{" KOVA12 ",
                                68,
                                18,
                                {4, 14, "PROGRAMAS PARA CALCULAR ARMADURAS DE DOS DIMENSIONES"},
                                {{7, 16, kByKeyboard},
                                 {8, 16, kByFile},
                                 {9, 19, kNameOneOf},
                                 {10, 21, "- PLANTR.DAT, cálculo de un ejemplo imaginario"},
                                 {11, 21, "- 119.DAT, cálculo del ejemplo 11.9"}},
                                {12, 14, 16},
                                67,
                                "A. Resolver una armadura",
                                13,
                                "PLANTR",
                                "Cálculo de Armaduras 2 dimensiones. Ejemplo resuelto",
                                "PLANTR.RES"};
  return menu;
}

// Four explanations end on row 10, which puts the first separator on 11, items B, C and D on 12,
// 14 and 16, and the bottom on 17.
const ProgramMenu& space_truss_menu() {
  static const ProgramMenu menu{" KOVA13 ",
                                68,
                                17,
                                {4, 13, "PROGRAMAS PARA CALCULAR ARMADURAS DE TRES DIMENSIONES"},
                                {{7, 16, kByKeyboard},
                                 {8, 16, kByFile},
                                 {9, 19, "anote el nombre del archivo:"},
                                 {10, 23, "SPACTR.DAT, cálculo de un ejemplo imaginario"}},
                                {11, 13, 15},
                                67,
                                "A. Resolver una armadura",
                                12,
                                "SPACTR",
                                "Cálculo de Armaduras 3 dimensiones. Ejemplo resuelto",
                                "SPACTR.RES"};
  return menu;
}

}  // namespace kova
