// Where texts go so that they sit on nothing else: each label tries its
// candidate places in order and takes the first where it covers no other
// label, no member and nothing blocked; where none is free it is left out,
// and the placer counts it.
//
// Everything placed or blocked is kept in a grid of the page, so that a
// drawing of thousands of labels looks only at its neighbours.
#ifndef DRAW_LABELS_H_
#define DRAW_LABELS_H_

#include <optional>
#include <string_view>
#include <vector>

#include "draw/scene.h"
#include "draw/view.h"

namespace draw {

// The width of `text` at `size` points, from DejaVu Sans's advances (the
// renderers' font); a bold text is an eighth wider, or nearly.
double text_width(std::string_view text, double size, bool bold = false);

// The rectangle a text covers, turned with it: its centre, half its width
// and height, and its angle counter-clockwise on the page.
struct Area {
  Point centre;
  double half_width = 0.0;
  double half_height = 0.0;
  double angle_degrees = 0.0;
};
Area text_area(const Text& text);
Area box_area(const Box& box);
// The page box that holds the area.
Box bounds(const Area& area);

bool overlap(const Area& a, const Area& b);
// Whether the segment from `a` to `b`, `half_width` either side, touches
// the area.
bool crosses(const Area& area, Point a, Point b, double half_width);

class LabelPlacer {
 public:
  // Labels stay inside `page`.
  explicit LabelPlacer(const Box& page = {0.0, 0.0, 842.0, 595.0});
  // Keeps labels off a part of the drawing: a node, a support, an arrow.
  void block(const Box& box);
  // Keeps labels off a line of the drawing (a member), `half_width`
  // either side of it.
  void block_line(Point a, Point b, double half_width);
  // `text` at the first of `places` that is free, or nothing (and one more
  // left out, unless `count` is false) when none is.
  std::optional<Text> place(Text text, const std::vector<Point>& places, bool count = true);
  // `text` farther off at the first of `places` that is free and that a
  // leader line from `from` reaches without crossing another label; the
  // text and the leader's end at its edge. The leader is kept off by later
  // labels.
  struct Led {
    Text text;
    Point end;
  };
  std::optional<Led> place_led(Text text, Point from, const std::vector<Point>& places);
  int left_out() const { return left_out_; }

 private:
  struct Segment {
    Point a;
    Point b;
    double half_width;
  };
  // What a cell of the grid holds: indices into areas_ and segments_.
  struct Cell {
    std::vector<int> areas;
    std::vector<int> segments;
  };

  bool free(const Area& area) const;
  bool fits(const Area& area) const;
  // Whether the segment crosses no label (it may cross what is blocked).
  bool clear_of_labels(Point a, Point b) const;
  // The cells a page box touches, as a range of columns and rows.
  void cells_of(const Box& box, int& first_column, int& last_column, int& first_row,
                int& last_row) const;
  void keep(const Area& area, bool is_label);

  Box page_;
  int columns_ = 1;
  int rows_ = 1;
  std::vector<Cell> cells_;
  std::vector<Area> areas_;
  std::vector<bool> is_label_;
  std::vector<Segment> segments_;
  // Per item, the last query that looked at it, so that an item in several
  // cells is tested once.
  mutable std::vector<unsigned> area_seen_;
  mutable std::vector<unsigned> segment_seen_;
  mutable unsigned query_ = 0;
  int left_out_ = 0;
};

}  // namespace draw

#endif  // DRAW_LABELS_H_
