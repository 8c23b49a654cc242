// Splitting, expanding and folding the lines of a result text.
#include "shell/text_layout.h"

#include "shell/utf8.h"

namespace kova {
namespace {

// The glyphs the PC console shows for the control codes 0 to 31.
constexpr char32_t kControlGlyphs[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
constexpr char32_t kDeleteGlyph = U'\u2302';

std::u32string expand_line(std::u32string_view line) {
  std::u32string row;
  for (char32_t c : line) {
    if (c == U'\t') {
      row.append(kTabWidth - row.size() % kTabWidth, U' ');
    } else if (c < 32) {
      row += kControlGlyphs[c];
    } else if (c == 127) {
      row += kDeleteGlyph;
    } else {
      row += c;
    }
  }
  return row;
}

void fold_line(std::u32string_view line, std::vector<std::u32string>& rows) {
  while (line.size() > kRowWidth) {
    std::size_t cut;
    std::size_t skip = 0;
    if (line[kRowWidth] == U' ') {
      // The break falls on a blank: the row is full and the blank goes.
      cut = kRowWidth;
      skip = 1;
    } else {
      // Break after the last blank that fits, keeping it at the row's end.
      const auto blank = line.substr(0, kRowWidth).find_last_of(U' ');
      cut = blank == std::u32string_view::npos || blank == 0 ? kRowWidth : blank + 1;
    }
    rows.emplace_back(line.substr(0, cut));
    line.remove_prefix(cut + skip);
  }
  rows.emplace_back(line);
}

}  // namespace

std::vector<std::u32string> lay_out_text(std::string_view utf8_text) {
  const std::u32string text = decode_utf8(utf8_text);
  std::vector<std::u32string> rows;
  std::u32string_view rest = text;
  for (;;) {
    const auto end = rest.find(U'\n');
    std::u32string_view line = rest.substr(0, end);
    if (end != std::u32string_view::npos && !line.empty() && line.back() == U'\r') {
      line.remove_suffix(1);
    }
    fold_line(expand_line(line), rows);
    if (end == std::u32string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return rows;
}

}  // namespace kova
