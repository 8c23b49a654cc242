// The console as the shell needs it: show the screen, read keys, run another
// program.
//
// The shell's routines draw into a Screen and talk to the console only
// through this interface, so they run the same on a real terminal and on a
// scripted one in tests.
#ifndef SHELL_TERMINAL_H_
#define SHELL_TERMINAL_H_

#include <string_view>

#include "shell/screen.h"

namespace kova {

class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual bool can_show_colours() const = 0;

  // Brings the console up to date with `shown` without waiting.
  virtual void show(const Screen& shown) = 0;

  // Brings the console up to date with `shown` and waits for one key
  // (codes of keys.h).
  virtual int read_key(const Screen& shown) = 0;

  // Hands the console back in its normal mode, runs `command` through
  // /bin/sh -c and waits for it; then writes `pause_notice` on a new line,
  // waits for one key and takes the console back. `command` is always one
  // of the shell's own fixed program names.
  virtual void run_command(const char* command, std::string_view pause_notice) = 0;
};

}  // namespace kova

#endif  // SHELL_TERMINAL_H_
