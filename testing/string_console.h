// A console made of strings, for running a program in process.
#ifndef TESTING_STRING_CONSOLE_H_
#define TESTING_STRING_CONSOLE_H_

#include <string>
#include <string_view>

#include "channels/console.h"

namespace truss {

// Typed lines come from `typed`; the screen and error output are collected.
// Neither side is a terminal, as with the programs run from a pipe.
class StringConsole final : public Console {
 public:
  explicit StringConsole(std::string typed) : typed_(std::move(typed)) {}

  bool read_line(std::string& line) override {
    if (pos_ >= typed_.size()) return false;
    std::size_t end = typed_.find('\n', pos_);
    if (end == std::string::npos) end = typed_.size();
    line = typed_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  void write(std::string_view bytes) override { screen_.append(bytes); }
  void write_error(std::string_view bytes) override { errors_.append(bytes); }
  void flush() override {}
  bool screen_is_terminal() const override { return false; }
  bool echoes_typing() const override { return false; }

  const std::string& screen() const { return screen_; }
  const std::string& errors() const { return errors_; }

 private:
  std::string typed_;
  std::size_t pos_ = 0;
  std::string screen_;
  std::string errors_;
};

}  // namespace truss

#endif  // TESTING_STRING_CONSOLE_H_
