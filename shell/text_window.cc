// Moving through the viewer's text and drawing its window.
#include "shell/text_window.h"

#include <algorithm>

#include "shell/keys.h"

namespace kova {

// Keeps a cursor and the number of the first shown row over a fixed list of rows; press() changes
// them and draw() turns them into screen cells. Up, Down and the page keys go through
// move_to_line(), which clamps the line and fits the column, while the other movement keys also
// set the column that later vertical moves aim for. An empty list gets one empty row here, so the
// cursor line exists from the start.
TextWindow::TextWindow(std::vector<std::u32string> rows) : rows_(std::move(rows)) {
  if (rows_.empty()) rows_.emplace_back();
}

void TextWindow::scroll_to_cursor() {
  if (line_ < first_shown_) first_shown_ = line_;
  if (line_ >= first_shown_ + kRows) first_shown_ = line_ - kRows + 1;
}

void TextWindow::move_to_line(int line) {
  line_ = std::clamp(line, 0, last_line());
  // The wanted column itself stays unchanged, so a short line holds the cursor back only while it
  // is on it.
  column_ = std::min(wanted_column_, line_length(line_));
  scroll_to_cursor();
}

bool TextWindow::press(int key) {
  // The highest first row that still fills the window: 49 - 19 + 1 = 31 for 50 rows, and 0 for a
  // text shorter than the window.
  const int last_top = std::max(0, last_line() - kRows + 1);
  switch (key) {
    case key::kEsc:
    case key::kCtrlW:
      return false;
    case key::kDown:
      move_to_line(line_ + 1);
      break;
    case key::kUp:
      move_to_line(line_ - 1);
      break;
    case key::kPgDn:
      first_shown_ = std::min(first_shown_ + kRows, last_top);
      move_to_line(line_ + kRows);
      break;
    case key::kPgUp:
      first_shown_ = std::max(first_shown_ - kRows, 0);
      move_to_line(line_ - kRows);
      break;
    case key::kCtrlPgDn:
      first_shown_ = last_top;
      line_ = last_line();
      column_ = wanted_column_ = line_length(line_);
      scroll_to_cursor();
      break;
    case key::kCtrlPgUp:
      first_shown_ = line_ = column_ = wanted_column_ = 0;
      break;
    case key::kLeft:
      if (column_ > 0) {
        --column_;
      } else if (line_ > 0) {
        --line_;
        column_ = line_length(line_);
        scroll_to_cursor();
      }
      wanted_column_ = column_;
      break;
    case key::kRight:
      if (column_ < line_length(line_)) {
        ++column_;
      } else if (line_ < last_line()) {
        ++line_;
        column_ = 0;
        scroll_to_cursor();
      }
      wanted_column_ = column_;
      break;
    case key::kHome:
      column_ = wanted_column_ = 0;
      break;
    case key::kEnd:
      column_ = wanted_column_ = line_length(line_);
      break;
    default:
      break;
  }
  return true;
}

void TextWindow::draw(Screen& screen) const {
  const Attribute attribute = screen.colour().standard();
  for (int row = 0; row < kRows; ++row) {
    const int line = first_shown_ + row;
    std::u32string text = line <= last_line() ? rows_[line] : std::u32string();
    // Padding to the full width overwrites what the screen held there. Rows of at most 77
    // characters leave a column free for the cursor after the last one.
    text.resize(kColumns, U' ');
    screen.write(kTop + row, kLeft, text, attribute);
  }
  screen.place_cursor(kTop + line_ - first_shown_, kLeft + column_);
}

}  // namespace kova
