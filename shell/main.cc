// KOVA: the menu shell of the structural-analysis programs.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <string>

#include "shell/clock.h"
#include "shell/curses_terminal.h"
#include "shell/kova.h"

int main() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("KOVA: la entrada y la salida deben ser una terminal\n", stderr);
    return 1;
  }
  std::setlocale(LC_ALL, "");

  kova::CursesTerminal terminal;
  std::string error;
  if (!terminal.Open(error)) {
    std::fprintf(stderr, "KOVA: %s\n", error.c_str());
    return 1;
  }
  kova::SystemClock clock;
  kova::Kova shell(terminal, clock);
  try {
    shell.KOVA();
  } catch (const std::exception& failure) {
    terminal.Close();
    std::fprintf(stderr, "KOVA: %s\n", failure.what());
    return 1;
  }
  terminal.Close();
  return 0;
}
