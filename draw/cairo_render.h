// A scene drawn into an SVG, PDF or PNG file: PDF and PNG through cairo,
// SVG written as text (draw/svg_render.h).
#ifndef DRAW_CAIRO_RENDER_H_
#define DRAW_CAIRO_RENDER_H_

#include <string>

#include "draw/scene.h"

namespace draw {

enum class Format { kSvg, kPdf, kPng };

// PDF gets one page per page of the scene; SVG and PNG, single pictures,
// get the pages one under the other. A PNG has two pixels per point. The
// text of the failure, empty when the file was written.
std::string render(const Scene& scene, const std::string& path, Format format);

// Why this build draws nothing (in Spanish), or "" where it draws: a build
// made without cairo has no renderer (without_cairo.cc stands for it).
std::string renderer_missing();

}  // namespace draw

#endif  // DRAW_CAIRO_RENDER_H_
