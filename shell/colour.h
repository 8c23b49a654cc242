// Colour specifications and the PC text attributes they stand for.
//
// A specification such as "G/B, N/W, , , W/R" names up to five colour
// pairs (standard, enhanced, border, background, unselected). Setting one
// changes only the slots it names; the screen writes in the standard pair
// and lights menu items in the enhanced pair.
#ifndef SHELL_COLOUR_H_
#define SHELL_COLOUR_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kova {

// Background in the high nibble, foreground in the low one; foreground
// values 8 to 15 are the bright forms.
using Attribute = std::uint8_t;

inline constexpr Attribute make_attribute(int foreground, int background) {
  return static_cast<Attribute>((background << 4) | foreground);
}
inline constexpr int foreground_of(Attribute a) { return a & 0x0F; }
inline constexpr int background_of(Attribute a) { return (a >> 4) & 0x0F; }

// "W+/R" -> bright white on red; nullopt for an empty or unreadable pair.
std::optional<Attribute> parse_colour_pair(std::string_view pair);

class ColourSetting {
 public:
  enum Slot { kStandard, kEnhanced, kBorder, kBackground, kUnselected, kSlotCount };

  void set(std::string_view specification);
  Attribute standard() const { return slots_[kStandard]; }
  Attribute enhanced() const { return slots_[kEnhanced]; }

 private:
  // The console's own colours before any setting: white on black, lit in
  // black on white.
  std::array<Attribute, kSlotCount> slots_ = {make_attribute(7, 0), make_attribute(0, 7),
                                              make_attribute(0, 0), make_attribute(0, 0),
                                              make_attribute(0, 7)};
};

}  // namespace kova

#endif  // SHELL_COLOUR_H_
