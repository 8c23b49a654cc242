// Control characters replaced by visible signs for a terminal.
#include "channels/terminal_text.h"

namespace truss {
namespace {

// The glyphs the PC console shows for the codes 0 to 31.
constexpr std::string_view kControlGlyphs[32] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
constexpr std::string_view kDeleteGlyph = "⌂";

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the well-formed UTF-8 sequence of two or more bytes at the
// start of `text`, or 0.
std::size_t sequence_bytes(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t n = lead >= 0xF0 && lead <= 0xF4   ? 4
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                                                 : 0;
  if (n == 0 || text.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (!continuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  return n;
}

}  // namespace

std::string visible_on_terminal(std::string_view text, bool keep_line_ends) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    std::size_t used = 1;
    if (c < 0x20) {
      if (c == '\t' || (keep_line_ends && (c == '\n' || c == '\r'))) {
        shown += static_cast<char>(c);
      } else {
        shown += kControlGlyphs[c];
      }
    } else if (c == 0x7F) {
      shown += kDeleteGlyph;
    } else if (c < 0x80) {
      shown += static_cast<char>(c);
    } else if (std::size_t n = sequence_bytes(text); n > 0) {
      const bool c1 = c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
      shown += c1 ? std::string_view("?") : text.substr(0, n);
      used = n;
    } else {
      // A byte outside any sequence: a lone C1 code would still be obeyed
      // by a terminal in an 8-bit mode.
      if (c < 0xA0) {
        shown += '?';
      } else {
        shown += static_cast<char>(c);
      }
    }
    text.remove_prefix(used);
  }
  return shown;
}

}  // namespace truss
