// The drawing of a solved structure written to a file, its format chosen by
// the file's extension: .svg, .pdf or .png (in either case).
#ifndef DRAW_DRAWING_H_
#define DRAW_DRAWING_H_

#include <string>

#include "outputs/solved_structure.h"

namespace draw {

// Why `path` cannot be drawn to (an extension naming no format, a build
// that makes no drawings), in Spanish; empty when it can.
std::string path_refusal(const std::string& path);

// Writes the drawing; the Spanish text of the failure (an extension it
// cannot draw, a file it cannot write), empty when the file was written.
[[nodiscard]] std::string write_drawing(const truss::SolvedStructure& structure,
                                        const std::string& path);

}  // namespace draw

#endif  // DRAW_DRAWING_H_
