// The drawing of a solved structure as a scene: the structure with its
// supports, loads, reactions and deformed shape on the first page, and for
// frames the diagrams of bending moment, shear and axial force, one page
// each.
#ifndef DRAW_STRUCTURE_SCENE_H_
#define DRAW_STRUCTURE_SCENE_H_

#include <string>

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

// A value as the drawing writes it: four significant digits.
std::string format_value(double value);

}  // namespace draw

#endif  // DRAW_STRUCTURE_SCENE_H_
