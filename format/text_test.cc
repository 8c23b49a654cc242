// Tests of character counting over UTF-8 and stray single bytes.
#include "format/text.h"

#include <gtest/gtest.h>

namespace truss {
namespace {

// Tables of byte strings check that text is counted, cut and padded by characters, with each byte
// outside a well-formed UTF-8 sequence counting as one.
struct CountCase {
  const char* name;
  std::string text;
  std::size_t chars;
};

TEST(CharCount, CountsCharactersNotBytes) {
  // The surrogate row gives 3: after ED the second byte may reach only 9F, so A0 fails and all
  // three bytes count singly.
  const CountCase cases[] = {
      {"empty", "", 0},
      {"ascii", "Nodo", 4},
      {"two-byte", "T\xC3\xADtulo", 6},   // Título
      {"three-byte", "\xE2\x82\xAC", 1},  // euro sign
      {"four-byte",
       "a\xF0\x9F\x98\x80"
       "b",
       3},                                     // emoji
      {"latin-1 byte", "T\xEDtulo", 6},        // í as one old byte
      {"code page 850 byte", "N\xA3mero", 6},  // ú in cp850
      {"lone continuation", "\x80\xBF", 2},
      {"truncated sequence", "ab\xE2\x82", 4},
      {"overlong slash", "\xC0\xAF", 2},
      {"surrogate", "\xED\xA0\x80", 3},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 4},
      {"lead without tail", "\xC3 x", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(char_count(c.text), c.chars) << c.name;
  }
}

TEST(CharPrefixBytes, StopsOnCharacterBoundaries) {
  const std::string title = "T\xC3\xADtulo";
  EXPECT_EQ(char_prefix_bytes(title, 0), 0u);
  EXPECT_EQ(char_prefix_bytes(title, 1), 1u);
  // T takes one byte and í two, so the second character ends at byte 3.
  EXPECT_EQ(char_prefix_bytes(title, 2), 3u);
  EXPECT_EQ(char_prefix_bytes(title, 6), title.size());
  EXPECT_EQ(char_prefix_bytes(title, 50), title.size());
  // E9 would lead three bytes, but t cannot continue it, so it counts alone.
  EXPECT_EQ(char_prefix_bytes("\xE9t\xE9", 2), 2u);  // Latin-1 été
}

TEST(FitChars, CutsOrPadsToExactCharacterCount) {
  struct Case {
    std::string text;
    std::size_t n;
    std::string expected;
  } const cases[] = {
      {"abc", 5, "abc  "},
      {"abcdef", 4, "abcd"},
      {"", 3, "   "},
      {"abc", 0, ""},
      {"T\xC3\xADtulo de", 4, "T\xC3\xADtu"},
      {"\xC3\xB1", 3, "\xC3\xB1  "},
      {"\xEDndice", 2, "\xEDn"},  // old byte kept as it is
      {"ab\xE2\x82", 5, "ab\xE2\x82 "},
  };
  for (const auto& c : cases) {
    const std::string got = fit_chars(c.text, c.n);
    EXPECT_EQ(got, c.expected) << c.text << " / " << c.n;
    // Padding depends on the character count: ab and two stray bytes make 4, so n = 5 adds one
    // blank.
    EXPECT_EQ(char_count(got), c.n) << c.text << " / " << c.n;
  }
}

}  // namespace
}  // namespace truss
