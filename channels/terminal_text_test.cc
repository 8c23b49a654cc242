// Tests of the text a terminal is given and of the screen that uses it.
#include "channels/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

#include "channels/screen.h"
#include "format/format.h"

namespace truss {
namespace {

TEST(VisibleOnTerminal, ShowsControlCharactersAsSigns) {
  struct Case {
    std::string text;
    std::string shown;  // in a record
  };
  const Case cases[] = {
      {"Armadura plana", "Armadura plana"},
      {"\x1b]0;HOLA\x07", "←]0;HOLA•"},  // a window title
      {"\x1b[2J\x1b[H", "←[2J←[H"},      // clear the screen
      {std::string("a\0b", 3), "a b"},
      {"\x01\x08\x0c\x1f", "☺◘♀▼"},
      {"a\rb\nc", "a♪b◙c"},  // no line moves of its own
      {"x\ty", "x\ty"},
      {"\x7f", "⌂"},
      {"\xc2\x9b"
       "2J \xc2\x85",
       "?2J ?"},  // C1 in UTF-8
      {"\x9b"
       "2J \x80",
       "?2J ?"},                                 // C1 bytes alone
      {"ñ á € 𝄞 \xc2\xa0", "ñ á € 𝄞 \xc2\xa0"},  // text stays
      {"\xff\xfe \xc3", "\xff\xfe \xc3"},        // invalid, not control
  };
  for (const Case& c : cases) {
    EXPECT_EQ(visible_on_terminal(c.text, false), c.shown) << c.text;
  }
  EXPECT_EQ(visible_on_terminal("? Error\r\n\x1b[31m\n", true), "? Error\r\n←[31m\n");
}

// A console on a terminal, collecting what it is given.
class TerminalConsole final : public Console {
 public:
  bool read_line(std::string&) override { return false; }
  void write(std::string_view bytes) override { screen_.append(bytes); }
  void write_error(std::string_view) override {}
  void flush() override {}
  bool screen_is_terminal() const override { return terminal_; }
  bool echoes_typing() const override { return terminal_; }

  bool terminal_ = true;
  std::string screen_;
};

TEST(VisibleOnTerminal, OnlyATerminalScreenGetsTheSigns) {
  const std::string title = "T\x1b]0;X\x07\x1b[2J";
  for (bool terminal : {true, false}) {
    TerminalConsole console;
    console.terminal_ = terminal;
    Screen screen(console);
    screen.clear();
    "(1X,A)"_fmt.write(std::vector<Value>{title}, screen);
    "('+',A)"_fmt.write(std::vector<Value>{std::string("\x9b")}, screen);
    screen.finish_line();
    EXPECT_EQ(console.screen_, terminal ? "\x1b[H\x1b[2JT←]0;X•←[2J\r?\n" : title + "\r\x9b\n");
  }
}

}  // namespace
}  // namespace truss
