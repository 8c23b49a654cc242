// The light-bar menu: items written on the screen, one of them lit, chosen
// with the cursor keys, Enter or the item's first character.
//
// Items are added one by one (each is written at once in the standard pair
// of the current colour); select() then lets the user move the light bar,
// which is the enhanced pair, and empties the item list again.
#ifndef SHELL_LIGHT_BAR_MENU_H_
#define SHELL_LIGHT_BAR_MENU_H_

#include <string>
#include <vector>

#include "shell/screen.h"
#include "shell/terminal.h"

namespace kova {

class LightBarMenu {
 public:
  LightBarMenu(Screen& screen, Terminal& terminal) : screen_(screen), terminal_(terminal) {}

  void set_wrap(bool wrap) { wrap_ = wrap; }
  bool wrap() const { return wrap_; }

  void add_item(int row, int column, std::string text);

  // Starts on item `choice` (1 for the first added, kept within the items),
  // stores the chosen item in `choice` and returns it; 0 means Esc.
  int select(int& choice);

 private:
  struct Item {
    int row;
    int column;
    std::string text;
  };

  // The index of the first item whose first non-blank character is `key`,
  // either case, or -1.
  int item_starting_with(int key) const;

  Screen& screen_;
  Terminal& terminal_;
  std::vector<Item> items_;
  bool wrap_ = false;
};

}  // namespace kova

#endif  // SHELL_LIGHT_BAR_MENU_H_
