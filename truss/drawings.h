// Where a run's drawing is made: in the program, or by its drawing build.
//
// The drawing libraries set up their own tables in every process that links
// them, and a program that carries them starts a tenth of a millisecond
// slower, drawing or not. So each analysis program is built twice: the one
// users start, without them, and its drawing build, with them, in the
// folder `kDrawingBuildFolder` relative to the program's own. A run that
// asks for a drawing is handed to the drawing build whole, arguments,
// files and environment, before it reads or writes anything.
#ifndef TRUSS_DRAWINGS_H_
#define TRUSS_DRAWINGS_H_

#include <string>
#include <vector>

#include "truss/solved_structure.h"

namespace truss {

// What a program that draws knows of drawings; empty in one that hands
// them to its drawing build.
struct Drawings {
  // Why `path` cannot take a drawing (in Spanish), or "".
  std::string (*path_refusal)(const std::string& path) = nullptr;
  // Writes the drawing of `record` at `path`; why it could not (in
  // Spanish), or "".
  std::string (*write)(const SolvedStructure& record, const std::string& path) = nullptr;

  bool made_here() const { return write != nullptr; }
};

// Replaces this process by `program`'s drawing build with `arguments`;
// returns only when it cannot be started, with why (in Spanish).
std::string hand_to_drawing_build(const char* program, const std::vector<std::string>& arguments);

}  // namespace truss

#endif  // TRUSS_DRAWINGS_H_
