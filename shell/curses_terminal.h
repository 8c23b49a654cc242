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

  // False (with the reason in `error`) when the terminal cannot be used,
  // also when it cannot place the cursor.
  bool Open(std::string& error);
  void Close();

  bool CanShowColours() const override { return colours_; }
  void Show(const Screen& screen) override;
  int ReadKey(const Screen& shown) override;
  void RunCommand(const char* command, std::string_view pause_notice) override;

 private:
  void ShowSizeNotice();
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
