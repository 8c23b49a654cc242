// The process's own terminal or pipes as the programs' console.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "channels/channel.h"
#include "channels/console.h"
#include "channels/terminal_text.h"
#include "platform/system_error.h"

namespace truss {
namespace {

class SystemConsole final : public Console {
 public:
  SystemConsole()
      : screen_tty_(::isatty(STDOUT_FILENO) == 1),
        keyboard_tty_(::isatty(STDIN_FILENO) == 1),
        error_tty_(::isatty(STDERR_FILENO) == 1) {}

  bool read_line(std::string& line) override {
    flush();
    line.clear();
    for (;;) {
      if (pos_ == end_) {
        ssize_t n = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          if (line.empty() && !partial_) return false;
          break;  // a last line without its line end still counts
        }
        pos_ = 0;
        end_ = static_cast<std::size_t>(n);
      }
      char c = buffer_[pos_++];
      if (c == '\n') break;
      partial_ = true;
      // Past the longest record the rest is dropped: the caller reports the
      // line as too long, without holding all of it.
      if (line.size() <= kMaxRecordBytes) line.push_back(c);
    }
    partial_ = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  void write(std::string_view bytes) override {
    if (failed_) return;
    out_.append(bytes);
    if (out_.size() > 8192 || pending_ != 0) flush();
  }

  // Standard output is written first, so the two keep their order; its
  // failure then waits for the next write or flush, since an error report
  // may be what is being written. Standard error has nowhere to report to.
  void write_error(std::string_view bytes) override {
    if (!failed_ && !write_all(STDOUT_FILENO, out_)) {
      pending_ = errno;
      failed_ = true;
    }
    out_.clear();
    // Reports quote names and values from the user's files.
    write_all(STDERR_FILENO, error_tty_ ? visible_on_terminal(bytes, true) : std::string(bytes));
  }

  // Output that cannot be written (a full disk, a closed pipe) ends the run
  // with its report, once; what is written after it is dropped.
  void flush() override {
    int error_number = pending_;
    pending_ = 0;
    if (error_number == 0 && !failed_ && !write_all(STDOUT_FILENO, out_)) {
      error_number = errno;
      failed_ = true;
    }
    out_.clear();
    if (error_number == 0) return;
    IoError error = system_io_error(error_number, "");
    error.file.reset();  // the statement under way names its channel
    throw error;
  }

  bool screen_is_terminal() const override { return screen_tty_; }
  bool echoes_typing() const override { return screen_tty_ && keyboard_tty_; }

 private:
  bool screen_tty_;
  bool keyboard_tty_;
  bool error_tty_;
  char buffer_[4096];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool partial_ = false;
  std::string out_;
  bool failed_ = false;  // standard output failed: the run is ending
  int pending_ = 0;      // its error number, not yet reported
};

}  // namespace

Console& system_console() {
  static SystemConsole console;
  return console;
}

}  // namespace truss
