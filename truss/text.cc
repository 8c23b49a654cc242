// Character counting over UTF-8 that tolerates stray single-byte text.
#include "truss/text.h"

namespace truss {
namespace {

bool in_range(unsigned char b, unsigned char lo, unsigned char hi) {
  return b >= lo && b <= hi;
}

// Length in bytes of the character that starts at s[i]: the length of a
// well-formed sequence (no overlong forms, no surrogates, nothing above
// U+10FFFF), otherwise 1 so that the byte stands for itself.
std::size_t char_bytes_at(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) {
    return static_cast<unsigned char>(s[i + k]);
  };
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

}  // namespace

std::size_t char_count(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += char_bytes_at(s, i)) ++count;
  return count;
}

std::size_t char_prefix_bytes(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i += char_bytes_at(s, i);
  return i;
}

std::string fit_chars(std::string_view s, std::size_t n) {
  const std::size_t bytes = char_prefix_bytes(s, n);
  std::string out(s.substr(0, bytes));
  out.append(n - char_count(out), ' ');
  return out;
}

}  // namespace truss
