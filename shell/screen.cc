// Writing, clearing and boxing on the screen model.
#include "shell/screen.h"

#include "shell/utf8.h"

namespace kova {

// Changes the cells of the screen model. Writes, clears and boxes all end in put, which drops
// positions outside the 25 by 80 cells, so the callers need no bounds checks of their own. UTF-8
// text is decoded first, so that one character fills one cell, and takes its attribute from the
// current colour.
void Screen::put(int row, int column, char32_t glyph, Attribute attribute) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  cells_[row][column] = Cell{glyph, attribute};
}

void Screen::write(int row, int column, std::u32string_view text, Attribute attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    put(row, column + static_cast<int>(i), text[i], attribute);
  }
  // Counts the dropped characters too: seven written from column 75 leave the cursor at column 82.
  place_cursor(row, column + static_cast<int>(text.size()));
}

void Screen::write(int row, int column, std::string_view text) {
  write(row, column, decode_utf8(text), colour_.standard());
}

void Screen::write_enhanced(int row, int column, std::string_view text) {
  write(row, column, decode_utf8(text), colour_.enhanced());
}

// Both corners are included; a bottom above the top, or a right before the left, clears nothing.
void Screen::clear(int top, int left, int bottom, int right) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      put(row, column, U' ', colour_.standard());
    }
  }
}

void Screen::box(int top, int left, int bottom, int right, std::string_view frame) {
  const std::u32string f = decode_utf8(frame);
  // Fewer than eight characters cannot supply all corners and edges, so nothing is drawn.
  if (f.size() < 8) return;
  // Indexes into the frame string, so the order must match that of the frame constants.
  enum { kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft, kFill };
  const Attribute a = colour_.standard();
  if (top == bottom) {
    // A box one row high is a rule of the top-edge character, no corners.
    for (int column = left; column <= right; ++column) put(top, column, f[kTop], a);
    return;
  }
  for (int column = left + 1; column < right; ++column) {
    put(top, column, f[kTop], a);
    put(bottom, column, f[kBottom], a);
  }
  for (int row = top + 1; row < bottom; ++row) {
    put(row, left, f[kLeft], a);
    put(row, right, f[kRight], a);
  }
  put(top, left, f[kTopLeft], a);
  put(top, right, f[kTopRight], a);
  put(bottom, right, f[kBottomRight], a);
  put(bottom, left, f[kBottomLeft], a);
  // Only a ninth character repaints the inside; without it the cells there keep their glyphs and
  // attributes.
  if (f.size() > kFill) {
    for (int row = top + 1; row < bottom; ++row) {
      for (int column = left + 1; column < right; ++column) put(row, column, f[kFill], a);
    }
  }
}

void Screen::place_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

std::string Screen::text(int row, int column, int length) const {
  std::u32string text;
  // Cells off the screen are left out, so the result can be shorter than asked: five from column
  // 78 give two.
  for (int c = column; c < column + length && c < kColumns; ++c) {
    if (row >= 0 && row < kRows && c >= 0) text += cells_[row][c].glyph;
  }
  return encode_utf8(text);
}

}  // namespace kova
