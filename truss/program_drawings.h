// The drawings of the program being built: made in it where the drawing
// libraries are linked in (its drawing build), else handed on.
#ifndef TRUSS_PROGRAM_DRAWINGS_H_
#define TRUSS_PROGRAM_DRAWINGS_H_

#include "truss/drawings.h"
#ifdef KOVA_DRAWINGS
#include "draw/drawing.h"
#endif

namespace truss {

inline Drawings program_drawings() {
#ifdef KOVA_DRAWINGS
  return {draw::path_refusal, draw::write_drawing};
#else
  return {};
#endif
}

}  // namespace truss

#endif  // TRUSS_PROGRAM_DRAWINGS_H_
