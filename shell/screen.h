// The 25 x 80 text screen that every routine of the shell draws into.
//
// Each cell holds one character and one PC colour attribute. Writes, clears
// and boxes use the standard pair of the current colour; menus light items
// in its enhanced pair. The terminal only ever copies this model out, so
// screens can be checked cell by cell without a terminal.
#ifndef SHELL_SCREEN_H_
#define SHELL_SCREEN_H_

#include <array>
#include <string>
#include <string_view>

#include "shell/colour.h"

namespace kova {

struct Cell {
  char32_t glyph = U' ';
  Attribute attribute = make_attribute(7, 0);
  bool operator==(const Cell&) const = default;
};

// Frames for box(): corners and edges clockwise from the top-left corner,
// then the left edge, then an optional fill character.
inline constexpr std::string_view kSingleFrame = "┌─┐│┘─└│";
inline constexpr std::string_view kDoubleFrame = "╔═╗║╝═╚║";

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  void set_colour(std::string_view specification) { colour_.set(specification); }
  const ColourSetting& colour() const { return colour_; }

  // Cells outside the screen are dropped. The cursor ends after the text.
  void write(int row, int column, std::string_view text);
  void write_enhanced(int row, int column, std::string_view text);
  void write(int row, int column, std::u32string_view text, Attribute attribute);

  void clear(int top, int left, int bottom, int right);
  void clear_all() { clear(0, 0, kRows - 1, kColumns - 1); }
  void box(int top, int left, int bottom, int right, std::string_view frame);

  void hide_cursor() { cursor_visible_ = false; }
  void show_cursor() { cursor_visible_ = true; }
  void set_cursor_visible(bool visible) { cursor_visible_ = visible; }
  void place_cursor(int row, int column);
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }

  const Cell& at(int row, int column) const { return cells_[row][column]; }
  // The characters of `length` cells from (row, column), as UTF-8.
  std::string text(int row, int column, int length) const;

 private:
  void put(int row, int column, char32_t glyph, Attribute attribute);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  ColourSetting colour_;
  bool cursor_visible_ = true;
  int cursor_row_ = 0;
  int cursor_column_ = 0;
};

}  // namespace kova

#endif  // SHELL_SCREEN_H_
