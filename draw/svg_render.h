// A scene as SVG text, its pages one under the other.
//
// Written directly rather than through cairo, whose SVG draws every letter
// as a glyph outline: here a text is an SVG text element, which a reader
// can search and copy and which costs its characters alone.
#ifndef DRAW_SVG_RENDER_H_
#define DRAW_SVG_RENDER_H_

#include <string>

#include "draw/scene.h"

namespace draw {

std::string svg_text(const Scene& scene);

}  // namespace draw

#endif  // DRAW_SVG_RENDER_H_
