// The drawing of a solved structure as a scene: the structure with its
// supports, loads, reactions and deformed shape on the first page, and for
// frames the diagrams of bending moment, shear and axial force, one page
// each.
//
// Values on arrows and diagrams are written as magnitudes: the arrow, or the
// side of the diagram, shows the sign, and the title block says so. A label
// goes where it covers no other label and no member, or is left out; a
// structure too dense for member and node numbers is drawn without them.
// The title block says what was left out.
#ifndef DRAW_STRUCTURE_SCENE_H_
#define DRAW_STRUCTURE_SCENE_H_

#include <string>
#include <string_view>

#include "draw/scene.h"
#include "outputs/solved_structure.h"

namespace draw {

Scene build_scene(const truss::SolvedStructure& structure);

// The magnification of the deformed shape: a round number (1, 2 or 5 times
// a power of ten) that makes the largest displacement a few percent of the
// structure's size, at most five.
double magnification(double largest_displacement, double size);

// A truss member's colour and width by its axial force against the largest.
Colour force_colour(double force, double largest);
double force_width(double force, double largest);

// A value as the drawing writes it: four significant digits; one whose size
// is below `zero_below` is written as the 0 it stands for.
std::string format_value(double value, double zero_below = 0.0);
// Its size alone, for a value whose sign the drawing shows otherwise.
std::string format_magnitude(double value, double zero_below = 0.0);

// A text of the data (a title, a unit) as the drawing can show it: valid
// UTF-8 as it is, a byte outside a well-formed sequence read as Latin-1 (as
// the JSON output reads it), control characters left out.
std::string drawable_text(std::string_view text);

// `text` broken at blanks into lines no wider than `width` points at
// `size` points (a word wider than that has a line of its own).
std::vector<std::string> wrapped_lines(const std::string& text, double width, double size,
                                       bool bold);

}  // namespace draw

#endif  // DRAW_STRUCTURE_SCENE_H_
