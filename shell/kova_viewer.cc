// The result viewer: title line, key line and the read-only text window.
#include <string>

#include "shell/kova.h"
#include "shell/result_file.h"
#include "shell/text_layout.h"
#include "shell/text_window.h"
#include "shell/utf8.h"

namespace kova {

void Kova::KOVA_EJ(std::string_view cTitVis, std::string_view cNomArch) {
  std::string cTitTot(1, ' ');
  cTitTot.append(cTitVis).append(" [").append(cNomArch).append("] ");
  const int length = static_cast<int>(character_count(cTitTot));
  // Centred on 80 columns; an odd length starts half a column to the left.
  const int difference = 78 - length;
  const int column = (difference >= 0 ? difference / 2 : (difference - 1) / 2) + 1;
  screen.write(2, column, cTitTot);

  screen.clear(23, 0, Screen::kRows - 1, Screen::kColumns - 1);
  screen.write(23, 54, "= Salir");
  screen.set_colour(cClrMenR);
  screen.write(23, 19, "↓");
  screen.write(23, 21, "↑");
  screen.write(23, 23, "AvPg");
  screen.write(23, 28, "RePg");
  screen.write(23, 33, "^AvPg");
  screen.write(23, 39, "^RePg");
  screen.write(23, 50, "ESC");
  screen.set_colour(cClrMenu);

  TextWindow window(lay_out_text(read_result_file(std::string(cNomArch))));
  const bool cursor_was_visible = screen.cursor_visible();
  screen.show_cursor();
  do {
    window.draw(screen);
  } while (window.press(terminal_.read_key(screen)));
  screen.set_cursor_visible(cursor_was_visible);
  screen.set_colour(cClrNorm);
}

}  // namespace kova
