// Character columns of UTF-8 text.
//
// Fields of the records are measured in characters, not bytes, so that a
// title such as "Título" takes six columns. Old data files may still hold
// single-byte code-page text; a byte that does not belong to a well-formed
// UTF-8 sequence counts as one character of its own and is kept unchanged.
#ifndef FORMAT_TEXT_H_
#define FORMAT_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace truss {

namespace text_detail {

constexpr bool in_range(unsigned char b, unsigned char lo, unsigned char hi) {
  return b >= lo && b <= hi;
}

// Length in bytes of the character that starts at s[i]: the length of a
// well-formed sequence (no overlong forms, no surrogates, nothing above
// U+10FFFF), otherwise 1 so that the byte stands for itself.
constexpr std::size_t char_bytes_at(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;

  std::size_t len = 0;
  unsigned char lo = 0x80;  // allowed range of the second byte
  unsigned char hi = 0xBF;
  if (in_range(b0, 0xC2, 0xDF)) {
    len = 2;
  } else if (b0 == 0xE0) {
    len = 3;
    lo = 0xA0;
  } else if (b0 == 0xED) {
    len = 3;
    hi = 0x9F;
  } else if (in_range(b0, 0xE1, 0xEF)) {
    len = 3;
  } else if (b0 == 0xF0) {
    len = 4;
    lo = 0x90;
  } else if (b0 == 0xF4) {
    len = 4;
    hi = 0x8F;
  } else if (in_range(b0, 0xF1, 0xF3)) {
    len = 4;
  } else {
    return 1;
  }

  if (s.size() - i < len) return 1;
  if (!in_range(byte(1), lo, hi)) return 1;
  for (std::size_t k = 2; k < len; ++k) {
    if (!in_range(byte(k), 0x80, 0xBF)) return 1;
  }
  return len;
}

}  // namespace text_detail

// Number of characters in `s`. Constant-evaluable: format strings are
// checked with it while the programs are built.
constexpr std::size_t char_count(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += text_detail::char_bytes_at(s, i)) ++count;
  return count;
}

// Bytes taken by the first `n` characters of `s` (all of `s` if it has
// fewer characters).
constexpr std::size_t char_prefix_bytes(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i += text_detail::char_bytes_at(s, i);
  return i;
}

// The first `n` characters of `s`, blank-padded to exactly `n` characters.
std::string fit_chars(std::string_view s, std::size_t n);

}  // namespace truss

#endif  // FORMAT_TEXT_H_
