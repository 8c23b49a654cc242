// Drawing a scene through cairo.
#include "draw/cairo_render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <type_traits>

namespace draw {

namespace {

constexpr double kPixelsPerPoint = 2.0;
constexpr const char* kFont = "DejaVu Sans";

struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

void colour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

void path(cairo_t* cr, const std::vector<Point>& points) {
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k == 0) {
      cairo_move_to(cr, points[k].x, points[k].y);
    } else {
      cairo_line_to(cr, points[k].x, points[k].y);
    }
  }
}

void stroke(cairo_t* cr, double width, const Colour& c, bool dashed) {
  cairo_set_line_width(cr, width);
  colour(cr, c);
  if (dashed) {
    const double dashes[] = {5.0, 3.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0.0);
  }
  cairo_stroke(cr);
}

void draw_shape(cairo_t* cr, const Line& line) {
  if (line.points.size() < 2) return;
  path(cr, line.points);
  stroke(cr, line.width, line.colour, line.dashed);
}

void draw_shape(cairo_t* cr, const Polygon& polygon) {
  if (polygon.points.size() < 3) return;
  path(cr, polygon.points);
  cairo_close_path(cr);
  if (polygon.filled) {
    colour(cr, polygon.fill);
    if (polygon.width > 0.0) {
      cairo_fill_preserve(cr);
    } else {
      cairo_fill(cr);
    }
  }
  if (polygon.width > 0.0) stroke(cr, polygon.width, polygon.stroke, false);
  cairo_new_path(cr);
}

void draw_shape(cairo_t* cr, const Arrow& arrow) {
  const double dx = arrow.to.x - arrow.from.x;
  const double dy = arrow.to.y - arrow.from.y;
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return;
  const double ux = dx / length;
  const double uy = dy / length;
  const double head = std::min(length, 4.0 + 2.5 * arrow.width);
  const double half = head * 0.4;
  const Point base{arrow.to.x - head * ux, arrow.to.y - head * uy};
  path(cr, {arrow.from, base});
  stroke(cr, arrow.width, arrow.colour, false);
  path(cr, {arrow.to,
            {base.x - half * uy, base.y + half * ux},
            {base.x + half * uy, base.y - half * ux}});
  cairo_close_path(cr);
  colour(cr, arrow.colour);
  cairo_fill(cr);
}

void draw_shape(cairo_t* cr, const Circle& circle) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, circle.centre.x, circle.centre.y, circle.radius, 0.0, 2.0 * std::numbers::pi);
  if (circle.filled) {
    colour(cr, circle.fill);
    cairo_fill_preserve(cr);
  }
  if (circle.width > 0.0) {
    stroke(cr, circle.width, circle.stroke, false);
  }
  cairo_new_path(cr);
}

void draw_shape(cairo_t* cr, const Text& text) {
  if (text.text.empty()) return;
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                         text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, text.size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.text.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  double x = 0.0;
  if (text.anchor == Anchor::kMiddle) x = -extents.x_advance / 2.0;
  if (text.anchor == Anchor::kEnd) x = -extents.x_advance;
  cairo_save(cr);
  cairo_translate(cr, text.position.x, text.position.y);
  cairo_rotate(cr, -text.angle_degrees * std::numbers::pi / 180.0);
  // A white halo keeps the text legible over lines.
  cairo_move_to(cr, x, (font.ascent - font.descent) / 2.0);
  cairo_text_path(cr, text.text.c_str());
  cairo_set_line_width(cr, 2.0);
  colour(cr, kWhite);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_dash(cr, nullptr, 0, 0.0);
  cairo_stroke_preserve(cr);
  colour(cr, text.colour);
  cairo_fill(cr);
  cairo_restore(cr);
}

void draw_page(cairo_t* cr, const Scene& scene, const Page& page) {
  cairo_rectangle(cr, 0.0, 0.0, scene.width, scene.height);
  colour(cr, kWhite);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const auto& shape : page.shapes) {
    std::visit([cr](const auto& s) { draw_shape(cr, s); }, shape);
  }
}

// Every page, one under the other, on one surface.
void draw_stacked(cairo_t* cr, const Scene& scene) {
  for (std::size_t k = 0; k < scene.pages.size(); ++k) {
    cairo_save(cr);
    cairo_translate(cr, 0.0, scene.height * static_cast<double>(k));
    draw_page(cr, scene, scene.pages[k]);
    cairo_restore(cr);
  }
}

std::string failure(const std::string& path, cairo_status_t status) {
  return "No se pudo escribir el dibujo «" + path + "» (" +
         (status == CAIRO_STATUS_WRITE_ERROR ? std::string("error de escritura")
                                             : std::string(cairo_status_to_string(status))) +
         ").";
}

// A drawing is made once at the end of a run: the fonts that cairo and
// fontconfig keep for later drawings are given back, so that nothing stays
// held when the program ends.
void release_fonts() {
  cairo_debug_reset_static_data();
  FcFini();
}

std::string render_surface(const Scene& scene, const std::string& path, Format format) {
  const double pages = static_cast<double>(std::max<std::size_t>(1, scene.pages.size()));
  Surface surface;
  switch (format) {
    case Format::kPdf:
      surface.reset(cairo_pdf_surface_create(path.c_str(), scene.width, scene.height));
      break;
    case Format::kSvg:
      surface.reset(cairo_svg_surface_create(path.c_str(), scene.width, scene.height * pages));
      break;
    case Format::kPng:
      surface.reset(cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(scene.width * kPixelsPerPoint)),
          static_cast<int>(std::ceil(scene.height * pages * kPixelsPerPoint))));
      break;
  }
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return failure(path, cairo_surface_status(surface.get()));
  }
  {
    Context cr(cairo_create(surface.get()));
    if (format == Format::kPdf) {
      for (const Page& page : scene.pages) {
        draw_page(cr.get(), scene, page);
        cairo_show_page(cr.get());
      }
    } else {
      if (format == Format::kPng) cairo_scale(cr.get(), kPixelsPerPoint, kPixelsPerPoint);
      draw_stacked(cr.get(), scene);
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
      return failure(path, cairo_status(cr.get()));
  }
  if (format == Format::kPng) {
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) return failure(path, status);
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return failure(path, cairo_surface_status(surface.get()));
  }
  return "";
}

}  // namespace

std::string render(const Scene& scene, const std::string& path, Format format) {
  std::string failure = render_surface(scene, path, format);
  release_fonts();
  return failure;
}

std::string renderer_missing() { return ""; }

}  // namespace draw
