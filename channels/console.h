// The keyboard and screen of the analysis programs, in line mode.
//
// Console is the one platform seam of the programs' dialogue: the real one
// talks to standard input, output and error; tests and fuzzers put strings
// in its place.
#ifndef CHANNELS_CONSOLE_H_
#define CHANNELS_CONSOLE_H_

#include <string>
#include <string_view>

namespace truss {

class Console {
 public:
  virtual ~Console() = default;

  // One typed line without its line end (a trailing CR is removed too);
  // false at the end of input.
  virtual bool read_line(std::string& line) = 0;
  virtual void write(std::string_view bytes) = 0;
  virtual void write_error(std::string_view bytes) = 0;
  virtual void flush() = 0;

  // Whether the screen is a terminal (escape sequences are understood).
  virtual bool screen_is_terminal() const = 0;
  // Whether typed lines are echoed on that same screen by the terminal.
  virtual bool echoes_typing() const = 0;
};

// A console that shows nothing and has nothing typed: for runs whose
// messages nobody reads (the quiet second reading of a data file,
// benchmarks).
class QuietConsole final : public Console {
 public:
  bool read_line(std::string&) override { return false; }
  void write(std::string_view) override {}
  void write_error(std::string_view) override {}
  void flush() override {}
  bool screen_is_terminal() const override { return false; }
  bool echoes_typing() const override { return false; }
};

// Standard input, output and error of the process.
Console& system_console();

}  // namespace truss

#endif  // CHANNELS_CONSOLE_H_
