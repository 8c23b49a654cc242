// Writing a scene as SVG.
#include "draw/svg_render.h"

#include <cstdio>
#include <string_view>

#include "draw/labels.h"

namespace draw {

namespace {

// DejaVu Sans's ascent and descent in ems: the renderers put a text's
// anchor on the middle of its height, and SVG puts it on the baseline.
constexpr double kAscent = 0.928;
constexpr double kDescent = 0.236;

// Appends the document to `out_` strictly in output order, so call order is both nesting and paint
// order: a later element covers an earlier one. The helpers append fragments of an open tag and
// rely on their caller to close it.
class SvgWriter {
 public:
  explicit SvgWriter(const Scene& scene) : scene_(scene) {}

  std::string write() {
    // A scene with no pages still gets the height of one, so the viewBox isn't zero high. Three
    // pages of height 800 give 2400.
    const double pages = static_cast<double>(std::max<std::size_t>(1, scene_.pages.size()));
    const double height = scene_.height * pages;
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(scene_.width) +
            "pt\" height=\"" + number(height) + "pt\" viewBox=\"0 0 " + number(scene_.width) + " " +
            number(height) +
            "\" version=\"1.1\" font-family=\"DejaVu Sans, Verdana, sans-serif\" "
            "stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (std::size_t k = 0; k < scene_.pages.size(); ++k) {
      const double top = scene_.height * static_cast<double>(k);
      // Shapes keep their page's own coordinates; the group shifts page k down by k page heights.
      out_ += "<g transform=\"translate(0," + number(top) + ")\">\n";
      out_ += "<rect width=\"" + number(scene_.width) + "\" height=\"" + number(scene_.height) +
              "\" fill=\"#fff\"/>\n";
      for (const Shape& shape : scene_.pages[k].shapes) {
        std::visit([this](const auto& s) { write_shape(s); }, shape);
      }
      out_ += "</g>\n";
    }
    out_ += "</svg>\n";
    // `out_` is a member, so without the move it would be copied on return.
    return std::move(out_);
  }

 private:
  const Scene& scene_;
  std::string out_;

  // Two decimals: a hundredth of a point is far below what a screen or a
  // printer shows.
  static std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    // Zeros are stripped only back to the point, so 100.00 becomes "100." and then "100", while
    // 12.50 becomes "12.5".
    std::string result = text;
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
    // Small negatives round to "-0.00", which strips down to "-0".
    return result == "-0" ? "0" : result;
  }

  // Components are expected in 0 to 1: 0.5 gives 128, written as 80. The buffer holds exactly the
  // hash, six digits and the terminator.
  static std::string colour(const Colour& c) {
    char text[8];
    auto byte = [](double v) { return static_cast<int>(v * 255.0 + 0.5); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.red), byte(c.green), byte(c.blue));
    return text;
  }

  void points(const std::vector<Point>& list) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      out_ += (k == 0 ? "" : " ") + number(list[k].x) + "," + number(list[k].y);
    }
  }

  void stroke(double width, const Colour& c, bool dashed) {
    // SVG fills a polyline with black unless told otherwise, hence the explicit none.
    out_ += " fill=\"none\" stroke=\"" + colour(c) + "\" stroke-width=\"" + number(width) + "\"";
    if (dashed) out_ += " stroke-dasharray=\"5 3\"";
  }

  void write_shape(const Line& line) {
    if (line.points.size() < 2) return;
    out_ += "<polyline points=\"";
    points(line.points);
    out_ += "\"";
    stroke(line.width, line.colour, line.dashed);
    out_ += "/>\n";
  }

  void write_shape(const Polygon& polygon) {
    if (polygon.points.size() < 3) return;
    out_ += "<polygon points=\"";
    points(polygon.points);
    out_ += "\" fill=\"" + (polygon.filled ? colour(polygon.fill) : std::string("none")) + "\"";
    // With no stroke attribute SVG draws no outline, so zero width needs nothing written.
    if (polygon.width > 0.0) {
      out_ += " stroke=\"" + colour(polygon.stroke) + "\" stroke-width=\"" + number(polygon.width) +
              "\"";
    }
    out_ += "/>\n";
  }

  void write_shape(const Arrow& arrow) {
    const ArrowParts parts = arrow_parts(arrow);
    if (!parts.drawn) return;
    // The shaft stops at `parts.base` and is always solid; the head is written after it and so
    // paints over its end.
    write_shape(Line{{arrow.from, parts.base}, arrow.width, arrow.colour, false, ""});
    out_ += "<polygon points=\"";
    points({parts.head.begin(), parts.head.end()});
    out_ += "\" fill=\"" + colour(arrow.colour) + "\"/>\n";
  }

  void write_shape(const Circle& circle) {
    out_ += "<circle cx=\"" + number(circle.centre.x) + "\" cy=\"" + number(circle.centre.y) +
            "\" r=\"" + number(circle.radius) + "\" fill=\"" +
            (circle.filled ? colour(circle.fill) : std::string("none")) + "\"";
    if (circle.width > 0.0) {
      out_ +=
          " stroke=\"" + colour(circle.stroke) + "\" stroke-width=\"" + number(circle.width) + "\"";
    }
    out_ += "/>\n";
  }

  // Escapes for element content only: quotes pass through unchanged, so this doesn't suit
  // attribute values.
  void escaped(std::string_view text) {
    for (char c : text) {
      switch (c) {
        case '&':
          out_ += "&amp;";
          break;
        case '<':
          out_ += "&lt;";
          break;
        case '>':
          out_ += "&gt;";
          break;
        default:
          out_ += c;
      }
    }
  }

  void write_shape(const Text& text) {
    if (text.text.empty()) return;
    // The measured width only sizes the backing; the viewer aligns the text itself through
    // text-anchor.
    const double width = text_width(text.text, text.size, text.bold);
    double start = 0.0;  // of the text, from its anchor, along it
    const char* anchor = "start";
    if (text.anchor == Anchor::kMiddle) {
      start = -width / 2.0;
      anchor = "middle";
    }
    if (text.anchor == Anchor::kEnd) {
      start = -width;
      anchor = "end";
    }
    // Turned text is drawn at the origin of a group moved to its anchor. SVG's positive rotation
    // is clockwise on screen, so the negated angle makes positive degrees turn counterclockwise.
    const bool turned = text.angle_degrees != 0.0;
    if (turned) {
      out_ += "<g transform=\"translate(" + number(text.position.x) + "," +
              number(text.position.y) + ") rotate(" + number(-text.angle_degrees) + ")\">\n";
    }
    const Point at = turned ? Point{0.0, 0.0} : text.position;
    // Written before the text so that it lies behind it, with one unit to spare at either side: a
    // centred text 40 wide gets a box 42 wide, starting 21 left of the anchor.
    if (text.backed) {
      out_ += "<rect x=\"" + number(at.x + start - 1.0) + "\" y=\"" +
              number(at.y - (kAscent + kDescent) * text.size / 2.0) + "\" width=\"" +
              number(width + 2.0) + "\" height=\"" + number((kAscent + kDescent) * text.size) +
              "\" fill=\"#fff\"/>\n";
    }
    // Moves from mid-height down to the baseline: at size 10 that is 3.46 below the anchor, which
    // is 9.28, the ascent, below the backing's top at -5.82.
    out_ += "<text x=\"" + number(at.x) + "\" y=\"" +
            number(at.y + (kAscent - kDescent) * text.size / 2.0) + "\" font-size=\"" +
            number(text.size) + "\"";
    // Start, normal weight and black are SVG's defaults and are left out.
    if (text.anchor != Anchor::kStart) out_ += std::string(" text-anchor=\"") + anchor + "\"";
    if (text.bold) out_ += " font-weight=\"bold\"";
    if (text.colour != kBlack) out_ += " fill=\"" + colour(text.colour) + "\"";
    // Without this, runs of spaces and leading ones would collapse.
    out_ += " xml:space=\"preserve\">";
    escaped(text.text);
    out_ += "</text>\n";
    if (turned) out_ += "</g>\n";
  }
};

}  // namespace

// The writer keeps only a reference to the scene, which needs to live just for this call.
std::string svg_text(const Scene& scene) { return SvgWriter(scene).write(); }

}  // namespace draw
