// Laying a result text out in the rows of the viewer's window.
//
// Lines end in CR LF or LF. Tabs stop every kTabWidth columns; a line
// longer than kRowWidth characters is folded at a word boundary (at the
// width itself when a word is longer than a row). Other control characters
// show as their PC glyphs, so nothing in a file can move the cursor.
#ifndef SHELL_TEXT_LAYOUT_H_
#define SHELL_TEXT_LAYOUT_H_

#include <string>
#include <string_view>
#include <vector>

namespace kova {

inline constexpr std::size_t kRowWidth = 77;
inline constexpr std::size_t kTabWidth = 4;

// Always at least one row; a line end at the very end opens a last, empty row.
std::vector<std::u32string> lay_out_text(std::string_view utf8_text);

}  // namespace kova

#endif  // SHELL_TEXT_LAYOUT_H_
