// Helpers for tests of the shell's screens: attributes by name, rules of
// box characters, and which screen a snapshot shows.
#ifndef TESTING_KOVA_TEST_SCREENS_H_
#define TESTING_KOVA_TEST_SCREENS_H_

#include <string>

#include "shell/screen.h"

namespace kova::testing_screens {

inline constexpr Attribute kGreenOnBlue = make_attribute(2, 1);
inline constexpr Attribute kGreenOnBlack = make_attribute(2, 0);
inline constexpr Attribute kWhiteOnBlack = make_attribute(7, 0);
inline constexpr Attribute kWhiteOnRed = make_attribute(7, 4);
inline constexpr Attribute kBrightWhiteOnRed = make_attribute(15, 4);
inline constexpr Attribute kRedOnBlue = make_attribute(4, 1);
inline constexpr Attribute kGreenOnRed = make_attribute(2, 4);
inline constexpr Attribute kWhiteOnBlue = make_attribute(7, 1);
inline constexpr Attribute kBlackOnWhite = make_attribute(0, 7);

inline std::string repeat(const char* glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

// "logo", the tag of a menu screen ("KOVA1", "KOVA12", ...), or
// "viewer [FILE]" while the viewer is on top of a menu.
inline std::string screen_name(const Screen& screen) {
  if (screen.text(23, 50, 3) == "ESC") {
    const std::string title = screen.text(2, 0, 80);
    const auto open = title.find('[');
    return "viewer " + title.substr(open, title.find(']') - open + 1);
  }
  if (screen.text(23, 43, 33) == " Oprima una tecla para continuar ") return "logo";
  std::string tag;
  for (int column = 69; column < 78; ++column) {
    const char32_t glyph = screen.at(1, column).glyph;
    if ((glyph >= U'A' && glyph <= U'Z') || (glyph >= U'0' && glyph <= U'9'))
      tag += static_cast<char>(glyph);
  }
  return tag;
}

// The rows from `top` to `bottom` whose cell at `column` is in `attribute`.
inline std::vector<int> rows_in(const Screen& screen, int top, int bottom, int column,
                                Attribute attribute) {
  std::vector<int> rows;
  for (int row = top; row <= bottom; ++row) {
    if (screen.at(row, column).attribute == attribute) rows.push_back(row);
  }
  return rows;
}

}  // namespace kova::testing_screens

#endif  // TESTING_KOVA_TEST_SCREENS_H_
