// The credits screen.
#include "program/credits.h"

#include "channels/io_statements.h"
#include "channels/io_system.h"

namespace truss {

// The size is repeated in the header's declaration, so adding a line means changing both.
const std::array<std::string_view, 5> kCredits = {
    "      2026 Programas de análisis estructural",
    "         Se reservan todos los derechos.       ",
    "                Elaborado por:              ",
    "          Grupo de análisis estructural     ",
    "          Grupo de métodos matriciales      ",
};

// Clears first, then writes the lines in array order, each as a list-directed record of its own on
// the console unit.
void IMPRIM() {
  Routine routine("IMPRIM");
  io().screen().clear();
  for (std::string_view line : kCredits) write_list(kConsoleUnit, {line});
}

}  // namespace truss
