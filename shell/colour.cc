// Reading colour specifications into attributes.
#include "shell/colour.h"

#include <cctype>

namespace kova {
namespace {

// Turns a comma-separated specification into attribute bytes. ColourSetting::set cuts off one pair
// at a time, parse_colour_pair splits it at the slash, and parse_colour reads each half once trim
// has dropped the spaces around it. A half that cannot be read gives nullopt, which passes up to
// set and leaves that slot as it was.
std::string_view trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One colour: a letter, optionally followed by "+" for the bright form.
std::optional<int> parse_colour(std::string_view text, bool allow_bright) {
  text = trim(text);
  bool bright = false;
  // Where bright is not allowed the plus stays in the text, and the length test below then refuses
  // it.
  if (allow_bright && !text.empty() && text.back() == '+') {
    bright = true;
    text.remove_suffix(1);
  }
  if (text.size() != 1) return std::nullopt;
  int value;
  switch (std::toupper(static_cast<unsigned char>(text.front()))) {
    case 'N':
      value = 0;
      break;
    case 'B':
      value = 1;
      break;
    case 'G':
      value = 2;
      break;
    case 'R':
      value = 4;
      break;
    case 'W':
      value = 7;
      break;
    default:
      return std::nullopt;
  }
  return bright ? value + 8 : value;
}

}  // namespace

std::optional<Attribute> parse_colour_pair(std::string_view pair) {
  const auto slash = pair.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto foreground = parse_colour(pair.substr(0, slash), true);
  const auto background = parse_colour(pair.substr(slash + 1), false);
  if (!foreground || !background) return std::nullopt;
  return make_attribute(*foreground, *background);
}

// Position decides the slot: ", W/R" keeps slot 0 and sets slot 1 to 0x47. Pairs after the fifth
// are not read.
void ColourSetting::set(std::string_view specification) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto comma = specification.find(',');
    // With no comma left, the count is npos and the pair is all the remaining text.
    const auto pair = specification.substr(0, comma);
    if (const auto attribute = parse_colour_pair(pair)) slots_[slot] = *attribute;
    if (comma == std::string_view::npos) break;
    specification.remove_prefix(comma + 1);
  }
}

}  // namespace kova
