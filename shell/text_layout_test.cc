// Tests of laying result texts out in window rows.
#include "shell/text_layout.h"

#include <gtest/gtest.h>

#include "shell/utf8.h"

namespace kova {
namespace {

using Rows = std::vector<std::u32string>;

// Feeds short UTF-8 texts to lay_out_text() and compares the rows that come back, from line ends
// through tabs and control glyphs to folding. The order inside the layout matters to the last
// test: tabs are expanded first, and the fold then counts the blanks they became.
TEST(TextLayout, LinesEndInCrLfOrLf) {
  EXPECT_EQ(lay_out_text("uno\r\ndos\ntres"), (Rows{U"uno", U"dos", U"tres"}));
  EXPECT_EQ(lay_out_text("uno\r\n"), (Rows{U"uno", U""}));
  EXPECT_EQ(lay_out_text(""), (Rows{U""}));
  EXPECT_EQ(lay_out_text("\n\n"), (Rows{U"", U"", U""}));
}

TEST(TextLayout, TabsStopEveryFourColumns) {
  EXPECT_EQ(lay_out_text("\tx"), (Rows{U"    x"}));
  EXPECT_EQ(lay_out_text("ab\tc"), (Rows{U"ab  c"}));
  // The first tab runs from column 4 to 8, the second from 9 to 12 and the third from 12 to 16.
  EXPECT_EQ(lay_out_text("abcd\te\t\tf"), (Rows{U"abcd    e       f"}));
  // The accented letter is two bytes but one column, so the tab adds three blanks.
  EXPECT_EQ(lay_out_text("á\tb"), (Rows{U"á   b"}));
}

TEST(TextLayout, OtherControlCharactersShowAsGlyphs) {
  // A CR is dropped only right before an LF; elsewhere it shows as a glyph like other control
  // codes.
  EXPECT_EQ(lay_out_text("a\rb\x01\x0C\x7F"), (Rows{U"a♪b☺♀⌂"}));
}

TEST(TextLayout, LongLinesFoldAtAWordBoundary) {
  const std::u32string a70(70, U'a'), b10(10, U'b'), a77(77, U'a');
  struct Case {
    const char* what;
    std::u32string line;
    Rows rows;
  } cases[] = {
      {"exactly 77 fits", a77, {a77}},
      {"77 accented characters fit", std::u32string(77, U'á'), {std::u32string(77, U'á')}},
      {"break after the last blank that fits", a70 + U' ' + b10, {a70 + U' ', b10}},
      {"a blank just past the width is the break", a77 + U' ' + U'b', {a77, U"b"}},
      {"a word longer than a row is cut",
       std::u32string(80, U'c'),
       {std::u32string(77, U'c'), U"ccc"}},
      {"folding goes on", a70 + U' ' + a70 + U' ' + b10, {a70 + U' ', a70 + U' ', b10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lay_out_text(encode_utf8(c.line)), c.rows);
  }
}

TEST(TextLayout, TabsCountTowardsTheWidth) {
  // Four blanks, 72 letters and one blank make exactly 77. Counted as a single column, the tab
  // would let the whole line fit in one row.
  const std::string line = "\t" + std::string(72, 'a') + " bbb";
  EXPECT_EQ(lay_out_text(line), (Rows{U"    " + std::u32string(72, U'a') + U" ", U"bbb"}));
}

}  // namespace
}  // namespace kova
