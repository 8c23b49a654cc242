// Placing labels clear of each other.
#include "draw/labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace draw {

namespace {

// UTF-8 characters, not bytes: the width of "Σ" is one letter's.
int characters(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

double overlap_area(const Box& a, const Box& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0.0 && h > 0.0 ? w * h : 0.0;
}

}  // namespace

Box text_box(const Text& text) {
  // DejaVu Sans averages a little over half its size per character.
  const double width = 0.6 * text.size * characters(text.text);
  const double height = 1.2 * text.size;
  double start = 0.0;
  if (text.anchor == Anchor::kMiddle) start = -width / 2.0;
  if (text.anchor == Anchor::kEnd) start = -width;
  const double angle = -text.angle_degrees * std::numbers::pi / 180.0;  // page y is down
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  Box box{1e300, 1e300, -1e300, -1e300};
  for (double u : {start, start + width}) {
    for (double v : {-height / 2.0, height / 2.0}) {
      const double x = text.position.x + u * c - v * s;
      const double y = text.position.y + u * s + v * c;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

bool overlap(const Box& a, const Box& b) { return overlap_area(a, b) > 0.0; }

Text LabelPlacer::place(Text text, const std::vector<Point>& places) {
  double least = -1.0;
  Point best = places.empty() ? text.position : places.front();
  for (const Point& place : places) {
    text.position = place;
    const Box box = text_box(text);
    double area = 0.0;
    for (const Box& other : taken_) area += overlap_area(box, other);
    // Whatever leaves the page counts as covered twice over.
    const double inside = overlap_area(box, bounds_);
    area += 2.0 * ((box.right - box.left) * (box.bottom - box.top) - inside);
    if (least < 0.0 || area < least) {
      least = area;
      best = place;
    }
    if (area == 0.0) break;
  }
  text.position = best;
  taken_.push_back(text_box(text));
  return text;
}

}  // namespace draw
