// Tests of UTF-8 decoding and of cutting bytes on a whole character.
#include "shell/utf8.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

TEST(Utf8, DecodesScreenGlyphsAsSingleCharacters) {
  EXPECT_EQ(decode_utf8("á╔═↓█"), U"á╔═↓█");
  EXPECT_EQ(character_count("Seleccione una opción"), 21u);
  EXPECT_EQ(encode_utf8(decode_utf8("<─┘ número")), "<─┘ número");
}

TEST(Utf8, ReplacesEachBadByte) {
  struct Case {
    const char* bytes;
    std::u32string text;
  } cases[] = {
      {"a\xFF"
       "b",
       U"a\uFFFDb"},
      {"\xE2\x95", U"\uFFFD\uFFFD"},            // sequence cut short at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xC3"
       "a",
       U"\uFFFDa"},  // lead byte without continuation
  };
  for (const Case& c : cases) EXPECT_EQ(decode_utf8(c.bytes), c.text) << c.bytes;
}

TEST(Utf8, CutNeverSplitsACharacter) {
  struct Case {
    std::string bytes;
    std::size_t limit;
    std::size_t length;
  } cases[] = {
      {"abc", 5, 3},
      {"abc", 2, 2},
      {"aá", 2, 1},  // á takes bytes 1 and 2
      {"aá", 3, 3},
      {"a╔b", 2, 1},  // ╔ takes bytes 1 to 3
      {"a╔b", 3, 1},
      {"a╔b", 4, 4},
      {"a\xF0\x9F\x99\x82", 4, 1},
      {"a\xF0\x9F\x99\x82", 5, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cut_on_character(c.bytes, c.limit), c.length) << c.bytes << " at " << c.limit;
  }
}

}  // namespace
}  // namespace kova
