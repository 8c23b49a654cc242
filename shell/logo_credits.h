// The credit lines of the logo screen.
//
// Each is a setting of the program, written at a fixed place with a fixed
// length in characters; the two-part lines start their second part 40
// columns after the first.
#ifndef SHELL_LOGO_CREDITS_H_
#define SHELL_LOGO_CREDITS_H_

#include "shell/program_menu.h"

namespace kova {

inline constexpr int kCreditHalfDistance = 40;

inline constexpr PlacedText kCreditBookTitle = {12, 47, "Análisis de estructuras"};
inline constexpr PlacedText kCreditAuthors = {13, 43, "Programas del paquete de cálculo"};
inline constexpr PlacedText kCreditProgrammers = {
    18, 7, "Análisis de armaduras                   Menú de programas y ejemplos"};
inline constexpr PlacedText kCreditInstitutions = {
    19, 4, "Paquete de cálculo estructural          Interfaz de programas y resultados"};
inline constexpr PlacedText kCreditRights = {21, 16,
                                             "Derechos reservados, paquete de armaduras (2026)"};
inline constexpr PlacedText kCreditMenus = {23, 4, "Menú de programas del paquete"};

}  // namespace kova

#endif  // SHELL_LOGO_CREDITS_H_
