// The real console: the screen model shown through ncursesw, keys read as
// PC key codes, other programs run with the console handed back.
//
// Only one exists per process. It puts the terminal into full-screen mode
// when opened and restores it when closed, and also when the process is
// ended by a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the others that
// end a process by default). Whatever of the 25 x 80 screen does
// not fit a smaller terminal is simply not shown.
#ifndef KOVA_CURSES_TERMINAL_H_
#define KOVA_CURSES_TERMINAL_H_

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

  // False (with the reason in `error`) when the terminal cannot be used.
  bool Open(std::string& error);
  void Close();

  bool CanShowColours() const override { return colours_; }
  int ReadKey(const Screen& shown) override;
  void RunCommand(const char* command, std::string_view pause_notice) override;

 private:
  void Show(const Screen& screen);
  // The ncurses attributes and colour pair that render a PC attribute.
  void Render(Attribute attribute, unsigned& attributes, short& pair);
  void DefineExtraKeys();
  int TranslateKey(int status, unsigned key) const;
  void WaitForKeyInNormalMode();

  bool open_ = false;
  bool colours_ = false;
  bool sixteen_colours_ = false;
  std::map<Attribute, short> pairs_;
  std::unique_ptr<Screen> last_shown_;
};

}  // namespace kova

#endif  // KOVA_CURSES_TERMINAL_H_
