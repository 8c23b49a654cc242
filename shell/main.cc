// KOVA: the menu shell of the structural-analysis programs.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <string>

#include "shell/clock.h"
#include "shell/curses_terminal.h"
#include "shell/kova.h"

namespace {

// Reads the options, opens the terminal, runs the shell until it returns and turns failures into a
// message on stderr and exit status 1. The options come first, so help and version also work when
// the output is a pipe. After that both standard input and output must be terminals.
const char kUsage[] =
    "Uso: KOVA [opción]\n"
    "\n"
    "KOVA es el menú de los programas de análisis estructural: muestra una\n"
    "pantalla de presentación y un menú de barra luminosa (flechas, Inicio, Fin,\n"
    "Enter, Esc o la tecla de la opción) que inicia PLANTR (armaduras planas),\n"
    "SPACTR (armaduras en el espacio) y DERIZ (marcos planos), y muestra los\n"
    "resultados guardados de los ejemplos resueltos. Los archivos de resultados\n"
    "(PLANTR.RES, SPACTR.RES, DERIZ.RES, EJEMPLO.201 a EJEMPLO.207) se leen del\n"
    "directorio actual; los programas se buscan en el PATH. Necesita una\n"
    "terminal de al menos 80 columnas y 25 líneas.\n"
    "\n"
    "Opciones:\n"
    "  -h, --help     muestra esta ayuda y termina\n"
    "      --version  muestra la versión y termina\n"
    "\n"
    "Estado de salida:\n"
    "  0  fin normal\n"
    "  1  la entrada o la salida no es una terminal, o no se pudo usar\n"
    "\n"
    "Manual: man KOVA\n";

}  // namespace

int main(int argc, char** argv) {
  // Options only; other words are ignored, as they always were.
  for (int i = 1; i < argc; ++i) {
    // The words are taken from left to right, and the first option met settles the run.
    const std::string word = argv[i];
    if (word == "--help" || word == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (word == "--version") {
      // The two literals are joined at compile time, so KOVA_VERSION has to be a string literal.
      std::puts("KOVA " KOVA_VERSION);
      return 0;
    }
    // A lone "-" has size 1 and is ignored like any other plain word.
    if (word.size() > 1 && word[0] == '-') {
      std::fprintf(stderr, "KOVA: opción desconocida \"%s\" (KOVA --help muestra las opciones)\n",
                   word.c_str());
      return 1;
    }
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("KOVA: la entrada y la salida deben ser una terminal\n", stderr);
    return 1;
  }
  // Has to come before curses starts, because curses takes the character encoding from the locale,
  // and the texts hold accented letters and line-drawing characters.
  std::setlocale(LC_ALL, "");

  // Declared outside the try block, so that the handler can still close it.
  kova::CursesTerminal terminal;
  std::string error;
  if (!terminal.open(error)) {
    std::fprintf(stderr, "KOVA: %s\n", error.c_str());
    return 1;
  }
  kova::SystemClock clock;
  kova::Kova shell(terminal, clock);
  try {
    shell.KOVA();
  } catch (const std::exception& failure) {
    // Closed before the message is printed, so that it appears on the ordinary screen and not on
    // the one curses is using.
    terminal.close();
    std::fprintf(stderr, "KOVA: %s\n", failure.what());
    return 1;
  }
  terminal.close();
  return 0;
}
