// Helpers for tests of the shell's screens: attributes by name, rules of
// box characters, and which screen a snapshot shows.
#ifndef KOVA_KOVA_TEST_SCREENS_H_
#define KOVA_KOVA_TEST_SCREENS_H_

#include <string>

#include "shell/screen.h"

namespace kova::testing_screens {

inline constexpr Attribute kGreenOnBlue = MakeAttribute(2, 1);
inline constexpr Attribute kGreenOnBlack = MakeAttribute(2, 0);
inline constexpr Attribute kWhiteOnBlack = MakeAttribute(7, 0);
inline constexpr Attribute kWhiteOnRed = MakeAttribute(7, 4);
inline constexpr Attribute kBrightWhiteOnRed = MakeAttribute(15, 4);
inline constexpr Attribute kRedOnBlue = MakeAttribute(4, 1);
inline constexpr Attribute kGreenOnRed = MakeAttribute(2, 4);
inline constexpr Attribute kWhiteOnBlue = MakeAttribute(7, 1);
inline constexpr Attribute kBlackOnWhite = MakeAttribute(0, 7);

inline std::string Repeat(const char* glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

// "logo", the tag of a menu screen ("KOVA1", "KOVA12", ...), or
// "viewer [FILE]" while the viewer is on top of a menu.
inline std::string ScreenName(const Screen& screen) {
  if (screen.Text(23, 50, 3) == "ESC") {
    const std::string title = screen.Text(2, 0, 80);
    const auto open = title.find('[');
    return "viewer " + title.substr(open, title.find(']') - open + 1);
  }
  if (screen.Text(23, 43, 33) == " Oprima una tecla para continuar ") return "logo";
  std::string tag;
  for (int column = 69; column < 78; ++column) {
    const char32_t glyph = screen.at(1, column).glyph;
    if ((glyph >= U'A' && glyph <= U'Z') || (glyph >= U'0' && glyph <= U'9')) tag += static_cast<char>(glyph);
  }
  return tag;
}

// The rows from `top` to `bottom` whose cell at `column` is in `attribute`.
inline std::vector<int> RowsIn(const Screen& screen, int top, int bottom, int column, Attribute attribute) {
  std::vector<int> rows;
  for (int row = top; row <= bottom; ++row) {
    if (screen.at(row, column).attribute == attribute) rows.push_back(row);
  }
  return rows;
}

}  // namespace kova::testing_screens

#endif  // KOVA_KOVA_TEST_SCREENS_H_
