// UTF-8 text as the screen sees it: one character per cell.
//
// Screen texts and result files are UTF-8; the screen model holds one code
// point per cell, so widths are counted in characters, never in bytes.
#ifndef SHELL_UTF8_H_
#define SHELL_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kova {

// Replaces each byte that does not start or continue a valid sequence.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string decode_utf8(std::string_view bytes);
std::string encode_utf8(std::u32string_view text);
std::size_t character_count(std::string_view bytes);

// The largest length not above `limit` that does not split the character
// running across the limit.
std::size_t cut_on_character(std::string_view bytes, std::size_t limit);

}  // namespace kova

#endif  // SHELL_UTF8_H_
