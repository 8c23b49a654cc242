// How cairo sets the drawings' texts, for the renderer and its tests.
#ifndef DRAW_CAIRO_METRICS_H_
#define DRAW_CAIRO_METRICS_H_

#include <cairo.h>

namespace draw {

// Text advances as the font gives them, not rounded to whole pixels: the
// placer's widths (draw/labels.h) are the font's, and a PNG and a PDF of
// one scene set their texts alike.
void use_unhinted_metrics(cairo_t* cr);

}  // namespace draw

#endif  // DRAW_CAIRO_METRICS_H_
