// The viewer's read-only text window: 19 rows of 78 columns over a text,
// with an editor's cursor that the reading keys move.
//
// The window never changes its text; keys that would edit it are ignored.
// Esc and Ctrl+W end the reading.
#ifndef SHELL_TEXT_WINDOW_H_
#define SHELL_TEXT_WINDOW_H_

#include <string>
#include <vector>

#include "shell/screen.h"

namespace kova {

class TextWindow {
 public:
  static constexpr int kTop = 3;
  static constexpr int kLeft = 1;
  static constexpr int kRows = 19;
  static constexpr int kColumns = 78;

  // `rows` as laid out by lay_out_text(): never empty, none wider than 77.
  explicit TextWindow(std::vector<std::u32string> rows);

  // Acts on one key; false when the key ends the reading.
  bool press(int key);

  // Fills the window in the standard pair of the current colour and places
  // the cursor on the text.
  void draw(Screen& screen) const;

  int first_shown() const { return first_shown_; }
  int cursor_line() const { return line_; }
  int cursor_column() const { return column_; }

 private:
  int last_line() const { return static_cast<int>(rows_.size()) - 1; }
  int line_length(int line) const { return static_cast<int>(rows_[line].size()); }
  // Keeps the cursor line inside the window by scrolling it.
  void scroll_to_cursor();
  void move_to_line(int line);

  std::vector<std::u32string> rows_;
  int first_shown_ = 0;
  int line_ = 0;
  int column_ = 0;
  // Up and down keep to this column where the lines are long enough.
  int wanted_column_ = 0;
};

}  // namespace kova

#endif  // SHELL_TEXT_WINDOW_H_
