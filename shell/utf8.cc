// Decoding and encoding of UTF-8 text.
#include "shell/utf8.h"

namespace kova {
namespace {

// Length of the sequence that `lead` starts, or 0 when it cannot start one.
int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms of ASCII, so the range begins at C2, whose lowest
  // value, 2 << 6, is 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // Leads from F5 up would give values past U+10FFFF.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Spreads the code point over groups of six bits, the highest group in the lead byte: U+00E1
// becomes C3 A1.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u32string decode_utf8(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int length = sequence_length(lead);
    // A sequence that would run past the end counts as one bad byte, and the bytes after it are
    // then tried on their own: E2 95 at the end gives two replacement characters.
    if (length == 0 || i + length > bytes.size()) {
      text += kReplacementCharacter;
      ++i;
      continue;
    }
    // The mask drops the length bits of the lead: for three bytes 0x7F >> 3 is 0x0F, which leaves
    // 2 of E2.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(bytes[i + k]);
      if (!is_continuation(byte)) {
        valid = false;
        break;
      }
      c = (c << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (!valid || overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      text += kReplacementCharacter;
      // Advances by one byte, not by the length, so that a good character after a bad lead
      // survives: C3 followed by "a" gives a replacement character and "a".
      ++i;
      continue;
    }
    text += c;
    i += length;
  }
  return text;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

// A byte that decodes to the replacement character counts as one character.
std::size_t character_count(std::string_view bytes) { return decode_utf8(bytes).size(); }

std::size_t cut_on_character(std::string_view bytes, std::size_t limit) {
  if (bytes.size() <= limit) return bytes.size();
  // Only the last character before the limit can be cut short; its lead
  // byte lies at most three bytes back.
  for (std::size_t back = 1; back <= 4 && back <= limit; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[limit - back]);
    if (is_continuation(byte)) continue;
    // The character is cut when it needs more bytes than lie between its lead and the limit. In
    // "a╔b" with a limit of 3 the lead is 2 back and needs 3, so the cut falls at 1; with a limit
    // of 4 it is 3 back and fits.
    return sequence_length(byte) > static_cast<int>(back) ? limit - back : limit;
  }
  // Reached with a limit of 0, or when the bytes looked at are all continuations: there is no lead
  // byte to cut before.
  return limit;
}

}  // namespace kova
