// The real console: the screen model shown through ncursesw, keys read as
// PC key codes, other programs run with the console handed back.
//
// Only one exists per process. It puts the terminal into full-screen mode
// when opened and restores it when closed, and also when the process is
// ended by a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the others that
// end a process by default). A signal that comes while another program runs
// is passed on to that program's process group first, and the process ends
// only when the program has. A terminal smaller than 25 x 80 shows a notice
// with its size instead of the screen, and keys wait, until it is enlarged.
#ifndef SHELL_CURSES_TERMINAL_H_
#define SHELL_CURSES_TERMINAL_H_

#include <map>
#include <memory>
#include <string>

#include "shell/terminal.h"

namespace kova {

class CursesTerminal : public Terminal {
 public:
  CursesTerminal() = default;
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // False (with the reason in `error`) when the terminal cannot be used,
  // also when it cannot place the cursor.
  bool open(std::string& error);
  void close();

  bool can_show_colours() const override { return colours_; }
  void show(const Screen& screen) override;
  int read_key(const Screen& shown) override;
  void run_command(const char* command, std::string_view pause_notice) override;

 private:
  void show_size_notice();
  // The ncurses attributes and colour pair that render a PC attribute.
  void render(Attribute attribute, unsigned& attributes, short& pair);
  void define_extra_keys();
  int translate_key(int status, unsigned key) const;
  void wait_for_key_in_normal_mode();

  bool open_ = false;
  bool colours_ = false;
  bool sixteen_colours_ = false;
  std::map<Attribute, short> pairs_;
  std::unique_ptr<Screen> last_shown_;
};

}  // namespace kova

#endif  // SHELL_CURSES_TERMINAL_H_
