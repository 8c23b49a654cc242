// Moving the light bar and choosing an item.
#include "shell/light_bar_menu.h"

#include "shell/keys.h"

namespace kova {
namespace {

// Runs a menu on the screen: add_item draws and stores items, select lights one, moves the light
// with the keys and hands back a number counted from 1. Both share the item list, which select
// empties on its way out, so items must be added again before the next selection.
int upper_ascii(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

void LightBarMenu::add_item(int row, int column, std::string text) {
  screen_.write(row, column, text);
  // Moved only after the write above, which still needs the text.
  items_.push_back(Item{row, column, std::move(text)});
}

int LightBarMenu::item_starting_with(int key) const {
  const int wanted = upper_ascii(key);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto first = items_[i].text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (upper_ascii(static_cast<unsigned char>(items_[i].text[first])) == wanted) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int LightBarMenu::select(int& choice) {
  const int last = static_cast<int>(items_.size()) - 1;
  int result = 0;
  // With no items no key is read and the result is 0.
  if (last >= 0) {
    // Turns the 1-based choice into an index inside the list: with five items, 0 gives 0 and 100
    // gives 4.
    int current = choice < 1 ? 0 : (choice - 1 > last ? last : choice - 1);
    const bool cursor_was_visible = screen_.cursor_visible();
    screen_.hide_cursor();
    bool chosen = false;
    for (;;) {
      const Item& lit = items_[current];
      screen_.write_enhanced(lit.row, lit.column, lit.text);
      if (chosen) break;
      const int key = terminal_.read_key(screen_);
      // Tested outside the switch, so that break leaves the loop and skips the repainting below.
      if (key == key::kEsc) break;
      switch (key) {
        case key::kUp:
        case key::kLeft:
          current = current > 0 ? current - 1 : (wrap_ ? last : current);
          break;
        case key::kDown:
        case key::kRight:
          current = current < last ? current + 1 : (wrap_ ? 0 : current);
          break;
        case key::kHome:
          current = 0;
          break;
        case key::kEnd:
          current = last;
          break;
        case key::kEnter:
        case key::kPgUp:
        case key::kPgDn:
          chosen = true;
          break;
        default:
          if (const int match = item_starting_with(key); match >= 0) {
            current = match;
            chosen = true;
          }
          break;
      }
      // lit still refers to the item lit before the key; the top of the loop then lights the new
      // one, also after a choice.
      screen_.write(lit.row, lit.column, lit.text);
    }
    if (chosen) result = current + 1;
    screen_.set_cursor_visible(cursor_was_visible);
  }
  items_.clear();
  choice = result;
  screen_.place_cursor(23, 0);
  return result;
}

}  // namespace kova
