// Moving through the viewer's text and drawing its window.
#include "shell/text_window.h"

#include <algorithm>

#include "shell/keys.h"

namespace kova {

TextWindow::TextWindow(std::vector<std::u32string> rows) : rows_(std::move(rows)) {
  if (rows_.empty()) rows_.emplace_back();
}

void TextWindow::ScrollToCursor() {
  if (line_ < first_shown_) first_shown_ = line_;
  if (line_ >= first_shown_ + kRows) first_shown_ = line_ - kRows + 1;
}

void TextWindow::MoveToLine(int line) {
  line_ = std::clamp(line, 0, LastLine());
  column_ = std::min(wanted_column_, LineLength(line_));
  ScrollToCursor();
}

bool TextWindow::Press(int key) {
  const int last_top = std::max(0, LastLine() - kRows + 1);
  switch (key) {
    case key::kEsc:
    case key::kCtrlW:
      return false;
    case key::kDown: MoveToLine(line_ + 1); break;
    case key::kUp: MoveToLine(line_ - 1); break;
    case key::kPgDn:
      first_shown_ = std::min(first_shown_ + kRows, last_top);
      MoveToLine(line_ + kRows);
      break;
    case key::kPgUp:
      first_shown_ = std::max(first_shown_ - kRows, 0);
      MoveToLine(line_ - kRows);
      break;
    case key::kCtrlPgDn:
      first_shown_ = last_top;
      line_ = LastLine();
      column_ = wanted_column_ = LineLength(line_);
      ScrollToCursor();
      break;
    case key::kCtrlPgUp:
      first_shown_ = line_ = column_ = wanted_column_ = 0;
      break;
    case key::kLeft:
      if (column_ > 0) {
        --column_;
      } else if (line_ > 0) {
        --line_;
        column_ = LineLength(line_);
        ScrollToCursor();
      }
      wanted_column_ = column_;
      break;
    case key::kRight:
      if (column_ < LineLength(line_)) {
        ++column_;
      } else if (line_ < LastLine()) {
        ++line_;
        column_ = 0;
        ScrollToCursor();
      }
      wanted_column_ = column_;
      break;
    case key::kHome: column_ = wanted_column_ = 0; break;
    case key::kEnd: column_ = wanted_column_ = LineLength(line_); break;
    default: break;
  }
  return true;
}

void TextWindow::Draw(Screen& screen) const {
  const Attribute attribute = screen.colour().standard();
  for (int row = 0; row < kRows; ++row) {
    const int line = first_shown_ + row;
    std::u32string text = line <= LastLine() ? rows_[line] : std::u32string();
    text.resize(kColumns, U' ');
    screen.Write(kTop + row, kLeft, text, attribute);
  }
  screen.PlaceCursor(kTop + line_ - first_shown_, kLeft + column_);
}

}  // namespace kova
