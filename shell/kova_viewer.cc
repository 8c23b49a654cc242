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
  const int length = static_cast<int>(CharacterCount(cTitTot));
  // Centred on 80 columns; an odd length starts half a column to the left.
  const int difference = 78 - length;
  const int column = (difference >= 0 ? difference / 2 : (difference - 1) / 2) + 1;
  screen.Write(2, column, cTitTot);

  screen.Clear(23, 0, Screen::kRows - 1, Screen::kColumns - 1);
  screen.Write(23, 54, "= Salir");
  screen.SetColour(cClrMenR);
  screen.Write(23, 19, "↓");
  screen.Write(23, 21, "↑");
  screen.Write(23, 23, "AvPg");
  screen.Write(23, 28, "RePg");
  screen.Write(23, 33, "^AvPg");
  screen.Write(23, 39, "^RePg");
  screen.Write(23, 50, "ESC");
  screen.SetColour(cClrMenu);

  TextWindow window(LayOutText(ReadResultFile(std::string(cNomArch))));
  const bool cursor_was_visible = screen.cursor_visible();
  screen.ShowCursor();
  do {
    window.Draw(screen);
  } while (window.Press(terminal_.ReadKey(screen)));
  screen.SetCursorVisible(cursor_was_visible);
  screen.SetColour(cClrNorm);
}

}  // namespace kova
