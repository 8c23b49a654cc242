// Drawing a scene through cairo.
#include "draw/cairo_render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <numbers>
#include <string_view>
#include <type_traits>

#include "draw/cairo_metrics.h"
#include "draw/svg_render.h"
#include "platform/io_error.h"
#include "platform/replaced_file.h"
#include "platform/system_error.h"

namespace draw {

namespace {

// Turns a scene into the bytes of a PDF, PNG or SVG file and reports failures as Spanish text.
// render calls render_file, which chooses where the bytes go, has them written and puts the
// finished file in place. SVG bytes come ready from svg_text. For PDF and PNG, draw_into makes a
// cairo surface, draw_page visits the shapes of a page, and cairo hands its output to
// write_to_sink. A Sink shared by these steps keeps the descriptor and the first errno. The
// draw_shape overloads rely on an empty current path and leave it empty for the next shape.
constexpr double kPixelsPerPoint = 2.0;
constexpr const char* kFont = "DejaVu Sans";

// A context holds its own reference to its surface, so these deleters each drop one reference, and
// the surface is freed when the last one goes.
struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using Context = std::unique_ptr<cairo_t, ContextCloser>;

void colour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

// Appends to the current path without clearing it, so callers must start from an empty one. No
// points add nothing.
void path(cairo_t* cr, const std::vector<Point>& points) {
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k == 0) {
      cairo_move_to(cr, points[k].x, points[k].y);
    } else {
      cairo_line_to(cr, points[k].x, points[k].y);
    }
  }
}

// Strokes the current path and consumes it, as cairo_stroke does.
void stroke(cairo_t* cr, double width, const Colour& c, bool dashed) {
  cairo_set_line_width(cr, width);
  colour(cr, c);
  if (dashed) {
    const double dashes[] = {5.0, 3.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
  } else {
    // The dash pattern stays in the context between strokes, so a solid line has to clear what a
    // dashed one left.
    cairo_set_dash(cr, nullptr, 0, 0.0);
  }
  cairo_stroke(cr);
}

void draw_shape(cairo_t* cr, const Line& line) {
  if (line.points.size() < 2) return;
  path(cr, line.points);
  stroke(cr, line.width, line.colour, line.dashed);
}

// Fills before stroking, so the outline lies over the fill at its full width.
void draw_shape(cairo_t* cr, const Polygon& polygon) {
  if (polygon.points.size() < 3) return;
  path(cr, polygon.points);
  cairo_close_path(cr);
  if (polygon.filled) {
    colour(cr, polygon.fill);
    if (polygon.width > 0.0) {
      // cairo_fill would consume the path that the outline below still needs.
      cairo_fill_preserve(cr);
    } else {
      cairo_fill(cr);
    }
  }
  if (polygon.width > 0.0) stroke(cr, polygon.width, polygon.stroke, false);
  // A polygon neither filled nor outlined still has its path here; left in place, it would join
  // the next shape's.
  cairo_new_path(cr);
}

void draw_shape(cairo_t* cr, const Arrow& arrow) {
  const ArrowParts parts = arrow_parts(arrow);
  if (!parts.drawn) return;
  // The shaft stops at the base of the head. Its stroke consumes the path, so the head starts as a
  // separate one.
  path(cr, {arrow.from, parts.base});
  stroke(cr, arrow.width, arrow.colour, false);
  path(cr, {parts.head.begin(), parts.head.end()});
  cairo_close_path(cr);
  colour(cr, arrow.colour);
  cairo_fill(cr);
}

void draw_shape(cairo_t* cr, const Circle& circle) {
  // cairo_arc draws a line from the current point, if there is one, to the start of the arc; a new
  // sub-path has none.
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

// Measures the text first, then draws it in axes moved to its position and turned, so that anchor
// and backing are plain offsets along the text.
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
  // With an advance of 40, middle starts the text at -20 and end at -40; other anchors keep 0.
  if (text.anchor == Anchor::kMiddle) x = -extents.x_advance / 2.0;
  if (text.anchor == Anchor::kEnd) x = -extents.x_advance;
  cairo_save(cr);
  cairo_translate(cr, text.position.x, text.position.y);
  // Cairo's y axis points down and its positive angles turn clockwise, so the sign is changed: 90
  // degrees makes the text read upwards.
  cairo_rotate(cr, -text.angle_degrees * std::numbers::pi / 180.0);
  // Drawn as text, not as outlines: a PDF's words can be searched and
  // copied, and an SVG holds each glyph once.
  const double baseline = (font.ascent - font.descent) / 2.0;
  // The baseline centres the font's height on the position: with ascent 8 and descent 2 it is 3,
  // and the backing runs from -5 to 5. It also reaches one unit past the advance at each end.
  if (text.backed) {
    cairo_rectangle(cr, x - 1.0, baseline - font.ascent, extents.x_advance + 2.0,
                    font.ascent + font.descent);
    colour(cr, kWhite);
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, baseline);
  colour(cr, text.colour);
  cairo_show_text(cr, text.text.c_str());
  // Showing text leaves a current point after the last glyph, and cairo_restore does not undo
  // paths, so it is dropped here.
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace

void use_unhinted_metrics(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

namespace {

// Paints the page white first, since a new RGB24 image is black, then draws the shapes in their
// stored order, later ones over earlier ones.
void draw_page(cairo_t* cr, const Scene& scene, const Page& page) {
  cairo_rectangle(cr, 0.0, 0.0, scene.width, scene.height);
  colour(cr, kWhite);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const auto& shape : page.shapes) {
    // The overload is picked by the type that the variant holds; a shape type without a draw_shape
    // does not compile.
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

// Why a file could not be written, in the words of the run's error
// reports.
std::string reason(int error_number) {
  std::string why = truss::system_io_error(error_number, "").detail();
  if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z')
    why[0] = static_cast<char>(why[0] - 'A' + 'a');
  return why;
}

std::string failure(const std::string& path, const std::string& why) {
  return "No se pudo escribir el dibujo «" + path + "» (" + why + ").";
}

// For failures known by cairo's status alone, told in cairo's own words.
std::string failure(const std::string& path, cairo_status_t status) {
  return failure(path, std::string(cairo_status_to_string(status)));
}

// A drawing is made once at the end of a run: the fonts that cairo and
// fontconfig keep for later drawings are given back, so that nothing stays
// held when the program ends.
void release_fonts() {
  cairo_debug_reset_static_data();
  FcFini();
}

// Where cairo's bytes go: the file's descriptor, and the first failure.
struct Sink {
  int fd = -1;
  int error = 0;
};

// Once a write has failed, later calls are refused without trying, so the errno kept is that of
// the first failure. The closure must outlive the surface, which may still write while it is being
// destroyed.
cairo_status_t write_to_sink(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  if (sink->error != 0) return CAIRO_STATUS_WRITE_ERROR;
  if (!truss::write_all(sink->fd, std::string_view(reinterpret_cast<const char*>(data), length))) {
    sink->error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// The drawing's bytes, PDF or PNG, into `sink`; the failure, or "".
std::string draw_into(const Scene& scene, Sink& sink, const std::string& path, Format format) {
  // A scene without pages still counts as one, so the PNG's height is not zero.
  const double pages = static_cast<double>(std::max<std::size_t>(1, scene.pages.size()));
  Surface surface;
  switch (format) {
    case Format::kPdf:
      surface.reset(
          cairo_pdf_surface_create_for_stream(write_to_sink, &sink, scene.width, scene.height));
      break;
    case Format::kSvg:
      return "";  // not cairo's: see render_file
    case Format::kPng:
      // A page of 842 by 595 points gives 1684 by 1190 pixels, and four of them 1684 by 4760.
      // Rounding up keeps a fractional last row or column.
      surface.reset(cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(scene.width * kPixelsPerPoint)),
          static_cast<int>(std::ceil(scene.height * pages * kPixelsPerPoint))));
      break;
  }
  // Prefers the errno kept by the sink: cairo's status would say that writing failed, but not why.
  auto failed = [&](cairo_status_t status) {
    return sink.error != 0 ? failure(path, reason(sink.error)) : failure(path, status);
  };
  // Cairo does not return null when it cannot make a surface; it returns one that carries the
  // error.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return failed(cairo_surface_status(surface.get()));
  }
  {
    Context cr(cairo_create(surface.get()));
    use_unhinted_metrics(cr.get());
    if (format == Format::kPdf) {
      for (const Page& page : scene.pages) {
        draw_page(cr.get(), scene, page);
        cairo_show_page(cr.get());
      }
    } else {
      if (format == Format::kPng) cairo_scale(cr.get(), kPixelsPerPoint, kPixelsPerPoint);
      draw_stacked(cr.get(), scene);
    }
    // An error stays in the context and turns later calls into no-ops, so one check after the
    // drawing covers all of it.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return failed(cairo_status(cr.get()));
  }
  if (format == Format::kPng) {
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(surface.get(), write_to_sink, &sink);
    if (status != CAIRO_STATUS_SUCCESS) return failed(status);
  }
  // Finishing a PDF writes its remaining bytes, so failures can still appear here. Left to the
  // surface's destructor, they would come after the result had been returned.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || sink.error != 0) {
    return failed(cairo_surface_status(surface.get()));
  }
  return "";
}

// The drawing written aside and put in place whole, as result files are:
// a drawing that fails leaves an earlier one as it was, and no file where
// there was none. What cannot be replaced so (a device) is written in place.
std::string render_file(const Scene& scene, const std::string& path, Format format) {
  Sink sink;
  std::unique_ptr<truss::ReplacedFile> replaced = truss::ReplacedFile::open(path);
  int own_fd = -1;
  if (replaced) {
    sink.fd = replaced->fd();
  } else {
    own_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (own_fd < 0) return failure(path, reason(errno));
    sink.fd = own_fd;
  }
  std::string failed;
  if (format == Format::kSvg) {
    if (!truss::write_all(sink.fd, svg_text(scene))) failed = failure(path, reason(errno));
  } else {
    failed = draw_into(scene, sink, path, format);
  }
  // The close is tried even after an earlier failure, but its own error is reported only if there
  // was none.
  if (own_fd >= 0 && ::close(own_fd) != 0 && failed.empty()) failed = failure(path, reason(errno));
  // A failed drawing returns before the commit, so its partial bytes do not take the file's name.
  if (!failed.empty() || !replaced) return failed;
  try {
    replaced->commit(path);
  } catch (const truss::IoError& error) {
    // The exception may carry no error number; EIO then stands for it.
    return failure(path, reason(error.status.value_or(EIO)));
  }
  return "";
}

}  // namespace

// The fonts are released after render_file has returned, when its surfaces and contexts are gone:
// cairo's static data must not be reset while its objects are in use.
std::string render(const Scene& scene, const std::string& path, Format format) {
  std::string failure = render_file(scene, path, format);
  release_fonts();
  return failure;
}

std::string renderer_missing() { return ""; }

}  // namespace draw
