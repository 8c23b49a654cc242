// The three program menus (frames, plane trusses, space trusses).
//
// They share one shape and one behaviour; a ProgramMenu holds what tells
// them apart: texts, places, the program that item A starts and the stored
// example that item B shows.
#ifndef SHELL_PROGRAM_MENU_H_
#define SHELL_PROGRAM_MENU_H_

#include <array>
#include <vector>

namespace kova {

struct PlacedText {
  int row;
  int column;
  const char* text;
};

struct ProgramMenu {
  const char* tag;  // on the top border at (1,69)
  int panel_right;  // the panel spans columns 11 to panel_right
  int panel_bottom;
  PlacedText title;
  std::vector<PlacedText> explanations;
  std::array<int, 3> separator_rows;
  int separator_right;  // separators span columns 12 to separator_right
  const char* item_a;
  int item_b_row;       // items C and D follow two and four rows lower
  const char* program;  // bare name, run as it stands
  const char* example_title;
  const char* example_file;
};

const ProgramMenu& frame_menu();
const ProgramMenu& plane_truss_menu();
const ProgramMenu& space_truss_menu();

}  // namespace kova

#endif  // SHELL_PROGRAM_MENU_H_
