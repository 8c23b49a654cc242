// Carriage control on the console screen.
#include "channels/screen.h"

#include "channels/terminal_text.h"
#include "format/text.h"

namespace truss {

void Screen::record(std::string_view text, bool ends) {
  // Text from a data file must not drive a terminal.
  std::string visible;
  if (console_.screen_is_terminal()) {
    visible = visible_on_terminal(text, false);
    text = visible;
  }
  if (record_open_) {
    // The output continues a record left open by a backslash: no control
    // character of its own.
    console_.write(text);
  } else {
    std::size_t control_bytes = char_prefix_bytes(text, 1);
    char control = text.empty() ? ' ' : text[0];
    std::string_view shown = text.substr(control_bytes);
    switch (control) {
      case '+':
        console_.write("\r");
        break;
      case '0':
        if (advance_owed_) console_.write("\n");
        console_.write("\n");
        break;
      default:
        // "1" asks for a new page; a terminal shows it as a fresh line, so it
        // moves like a blank and leaves no form-feed trace.
        if (advance_owed_) console_.write("\n");
        break;
    }
    console_.write(shown);
  }
  advance_owed_ = ends;
  record_open_ = !ends;
}

void Screen::before_typing() {
  if (advance_owed_) console_.write("\n");
  advance_owed_ = false;
  record_open_ = false;
  console_.flush();
}

void Screen::after_typing() {
  // Where the terminal does not echo the typed line onto this screen (a pipe
  // on either side), the line end the user typed is shown for it.
  if (!console_.echoes_typing()) console_.write("\n");
  advance_owed_ = false;
  record_open_ = false;
}

void Screen::clear() {
  if (console_.screen_is_terminal()) console_.write("\x1b[H\x1b[2J");
  advance_owed_ = false;
  record_open_ = false;
}

void Screen::finish_line() {
  if (advance_owed_ || record_open_) console_.write("\n");
  advance_owed_ = false;
  record_open_ = false;
  console_.flush();
}

}  // namespace truss
