// A drawing as a list of shapes and texts in page coordinates.
//
// Page coordinates are points (1/72 inch) from the top left corner of the
// page, y downward, as the renderers draw them. Every shape carries a tag
// naming what it shows ("elemento 3", "apoyo 1", "deformada"...), so the
// scene can be checked without pixels.
#ifndef DRAW_SCENE_H_
#define DRAW_SCENE_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace draw {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct Colour {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kBlack{0.0, 0.0, 0.0};
inline constexpr Colour kWhite{1.0, 1.0, 1.0};
inline constexpr Colour kGrey{0.55, 0.55, 0.55};
inline constexpr Colour kTension{0.05, 0.25, 0.85};      // blue
inline constexpr Colour kCompression{0.85, 0.10, 0.10};  // red
inline constexpr Colour kLoad{0.0, 0.50, 0.0};           // green
inline constexpr Colour kReaction{0.60, 0.0, 0.60};      // purple
inline constexpr Colour kDeformed{0.90, 0.45, 0.0};      // orange

// An open polyline.
struct Line {
  std::vector<Point> points;
  double width = 1.0;
  Colour colour = kBlack;
  bool dashed = false;
  std::string tag;
};

// A closed outline, filled and/or stroked.
struct Polygon {
  std::vector<Point> points;
  bool filled = true;
  Colour fill = kBlack;
  double width = 0.0;  // outline width; 0: no outline
  Colour stroke = kBlack;
  std::string tag;
};

// A straight arrow with its head at `to`.
struct Arrow {
  Point from;
  Point to;
  double width = 1.0;
  Colour colour = kBlack;
  std::string tag;
};

// How an arrow is drawn: its shaft from `from` to `base`, its head the
// triangle; nothing for an arrow of no length.
struct ArrowParts {
  bool drawn = false;
  Point base;
  std::array<Point, 3> head{};
};

inline ArrowParts arrow_parts(const Arrow& arrow) {
  const double dx = arrow.to.x - arrow.from.x;
  const double dy = arrow.to.y - arrow.from.y;
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return {};
  const double ux = dx / length;
  const double uy = dy / length;
  const double head = std::min(length, 4.0 + 2.5 * arrow.width);
  const double half = head * 0.4;
  const Point base{arrow.to.x - head * ux, arrow.to.y - head * uy};
  return {true,
          base,
          {arrow.to, Point{base.x - half * uy, base.y + half * ux},
           Point{base.x + half * uy, base.y - half * ux}}};
}

struct Circle {
  Point centre;
  double radius = 1.0;
  bool filled = false;
  Colour fill = kWhite;
  double width = 1.0;
  Colour stroke = kBlack;
  std::string tag;
};

enum class Anchor { kStart, kMiddle, kEnd };

// A text whose anchor point sits at `position`, on the middle of its
// height, turned by `angle_degrees` counter-clockwise on the page.
struct Text {
  Point position;
  std::string text;
  double size = 9.0;
  Anchor anchor = Anchor::kMiddle;
  Colour colour = kBlack;
  double angle_degrees = 0.0;
  bool bold = false;
  std::string tag;
  // On a white ground just larger than the text, so that a line passing
  // under a label (the deformed shape) does not cut through its letters.
  bool backed = false;
};

using Shape = std::variant<Line, Polygon, Arrow, Circle, Text>;

struct Page {
  std::string name;  // "Estructura", "Momento flector"...
  std::vector<Shape> shapes;
};

struct Scene {
  double width = 842.0;  // A4 landscape
  double height = 595.0;
  std::vector<Page> pages;
};

}  // namespace draw

#endif  // DRAW_SCENE_H_
