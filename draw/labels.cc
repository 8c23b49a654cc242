// Placing labels clear of each other and of the drawing.
#include "draw/labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace draw {

namespace {

constexpr double kCell = 20.0;  // points: a little more than a short label
// Added to the half width only, in fits(), so labels side by side stay apart while stacked lines
// may sit close together.
constexpr double kRoom = 1.5;   // points kept clear at either end of a label

// The code point at text[i] and the bytes it takes; a byte that starts no
// well-formed sequence stands for itself (the scene's texts are UTF-8).
char32_t code_point(std::string_view text, std::size_t& i) {
  // char may be signed, so without the cast a byte of 0x80 or more could compare as negative and
  // pass for ASCII.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  int length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the text is read as a single byte, so nothing is read past
  // the end and i still moves on.
  if (i + length > text.size()) length = 1;
  // The mask drops the length marker from the first byte: for two bytes 0x7F >> 2 is 0x1F, so C3
  // A9 gives 3 << 6 | 0x29 = 0xE9.
  char32_t c = length == 1 ? first : first & (0x7F >> length);
  for (int k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
  i += length;
  return c;
}

// Advance widths of DejaVu Sans in ems, for what the drawings write.
double advance(char32_t c) {
  // The letters much narrower or wider than their kind are caught here, before the ranges below
  // would give them the common width.
  switch (c) {
    case ' ':
    case '.':
    case ',':
    case U'·':
      return 0.318;
    case '-':
      return 0.361;
    case ':':
    case '/':
      return 0.337;
    case '(':
    case ')':
      return 0.390;
    case '=':
    case '+':
      return 0.838;
    case 'i':
    case 'l':
    case 'j':
      return 0.278;
    case 'f':
    case 't':
      return 0.39;
    case 'r':
      return 0.411;
    case 'm':
      return 0.974;
    case 'N':
      return 0.748;
    case 'M':
      return 0.863;
    case 'W':
      return 0.989;
    default:
      break;
  }
  if (c >= '0' && c <= '9') return 0.636;
  if (c >= 'a' && c <= 'z') return 0.60;
  if (c >= 'A' && c <= 'Z') return 0.70;
  return 0.68;  // accented letters, Greek, signs
}

// Unit vectors at right angles, in page coordinates; the projections in radius(), overlap() and
// crosses() rely on their length being 1.
struct Frame {
  Point u;  // along the text
  Point v;  // across it
};

Frame frame_of(const Area& area) {
  const double angle = area.angle_degrees * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Positive angles turn counter-clockwise as seen on the page: at 90 degrees u is (0, -1), so the
  // text runs upward.
  return {{c, -s}, {s, c}};  // page y is down
}

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// Half the extent of `area` along the unit direction `n`.
double radius(const Area& area, const Frame& f, Point n) {
  // Each half side adds its own projection. An area of half sides 20 and 5 turned by 90 degrees
  // reaches 5 along x and 20 along y.
  return area.half_width * std::abs(dot(f.u, n)) + area.half_height * std::abs(dot(f.v, n));
}

// Strict comparisons: boxes that only share an edge do not touch, which agrees with overlap().
bool boxes_touch(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

double text_width(std::string_view text, double size, bool bold) {
  double ems = 0.0;
  // code_point() moves i forward by the bytes it read, so the loop has no step of its own. "12" at
  // size 10 measures 2 * 0.636 * 10 = 12.72.
  for (std::size_t i = 0; i < text.size();) ems += advance(code_point(text, i));
  return ems * size * (bold ? 1.12 : 1.0);
}

Area text_area(const Text& text) {
  const double width = text_width(text.text, text.size, text.bold);
  // From the anchor to the middle of the text, along it.
  double shift = 0.0;
  if (text.anchor == Anchor::kStart) shift = width / 2.0;
  if (text.anchor == Anchor::kEnd) shift = -width / 2.0;
  // The box is 1.2 times the text size high and centred on the anchor across the text. The centre
  // set here is provisional; frame_of() needs only the angle, and the shift along the text
  // follows.
  Area area{text.position, width / 2.0, 0.6 * text.size, text.angle_degrees};
  const Frame f = frame_of(area);
  area.centre = {text.position.x + shift * f.u.x, text.position.y + shift * f.u.y};
  return area;
}

Area box_area(const Box& box) {
  return {{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0},
          (box.right - box.left) / 2.0,
          (box.bottom - box.top) / 2.0,
          0.0};
}

Box bounds(const Area& area) {
  const Frame f = frame_of(area);
  const double x = radius(area, f, {1.0, 0.0});
  const double y = radius(area, f, {0.0, 1.0});
  return {area.centre.x - x, area.centre.y - y, area.centre.x + x, area.centre.y + y};
}

bool overlap(const Area& a, const Area& b) {
  const Frame fa = frame_of(a);
  const Frame fb = frame_of(b);
  const Point d{b.centre.x - a.centre.x, b.centre.y - a.centre.y};
  // Two rectangles are apart when one of their four side directions
  // separates them.
  for (const Point& n : {fa.u, fa.v, fb.u, fb.v}) {
    // The centre distance along n is compared with the two half extents; equality counts as apart,
    // so areas may lie flush.
    if (std::abs(dot(d, n)) >= radius(a, fa, n) + radius(b, fb, n)) return false;
  }
  return true;
}

bool crosses(const Area& area, Point a, Point b, double half_width) {
  const Frame f = frame_of(area);
  // The segment in the area's own axes, against the rectangle widened by
  // the segment's half width (clipped as Liang and Barsky do).
  const Point pa{a.x - area.centre.x, a.y - area.centre.y};
  const Point pb{b.x - area.centre.x, b.y - area.centre.y};
  const double start[2] = {dot(pa, f.u), dot(pa, f.v)};
  const double step[2] = {dot(pb, f.u) - start[0], dot(pb, f.v) - start[1]};
  const double half[2] = {area.half_width + half_width, area.half_height + half_width};
  double low = 0.0;
  double high = 1.0;
  for (int k = 0; k < 2; ++k) {
    // Parallel to this pair of sides: the segment is between them over its whole length or not at
    // all, and dividing by the step would fail. A segment of zero length takes this path twice and
    // becomes a point test.
    if (step[k] == 0.0) {
      if (std::abs(start[k]) >= half[k]) return false;
      continue;
    }
    // t runs from 0 at a to 1 at b. With half width 10 and a segment from -20 to 20, it is inside
    // from t = 0.25 to 0.75; the other axis can only narrow that range, and an empty range means
    // no crossing.
    double t0 = (-half[k] - start[k]) / step[k];
    double t1 = (half[k] - start[k]) / step[k];
    if (t0 > t1) std::swap(t0, t1);
    low = std::max(low, t0);
    high = std::min(high, t1);
    if (low >= high) return false;
  }
  return true;
}

LabelPlacer::LabelPlacer(const Box& page) : page_(page) {
  // At least one column and one row, even for an empty page, so that the clamped indices of
  // cells_of() always name a cell.
  columns_ = std::max(1, static_cast<int>(std::ceil((page.right - page.left) / kCell)));
  rows_ = std::max(1, static_cast<int>(std::ceil((page.bottom - page.top) / kCell)));
  cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
}

void LabelPlacer::cells_of(const Box& box, int& first_column, int& last_column, int& first_row,
                           int& last_row) const {
  // Whatever lies off the page falls into the border cells instead of being lost. The limit is
  // applied before the cast, since a double too large for int must not be converted.
  auto clamp = [](double value, int count) {
    if (!(value > 0.0)) return 0;  // NaN too
    return static_cast<int>(std::min<double>(count - 1, std::floor(value)));
  };
  first_column = clamp((box.left - page_.left) / kCell, columns_);
  last_column = clamp((box.right - page_.left) / kCell, columns_);
  first_row = clamp((box.top - page_.top) / kCell, rows_);
  last_row = clamp((box.bottom - page_.top) / kCell, rows_);
}

void LabelPlacer::keep(const Area& area, bool is_label) {
  // areas_, is_label_ and area_seen_ grow together and share this index, which is also what the
  // cells store.
  const int index = static_cast<int>(areas_.size());
  areas_.push_back(area);
  is_label_.push_back(is_label);
  area_seen_.push_back(0);
  int c0, c1, r0, r1;
  cells_of(bounds(area), c0, c1, r0, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c)
      cells_[static_cast<std::size_t>(r * columns_ + c)].areas.push_back(index);
  }
}

void LabelPlacer::block(const Box& box) { keep(box_area(box), false); }

void LabelPlacer::block_line(Point a, Point b, double half_width) {
  const int index = static_cast<int>(segments_.size());
  segments_.push_back({a, b, half_width});
  segment_seen_.push_back(0);
  const Box box{std::min(a.x, b.x) - half_width, std::min(a.y, b.y) - half_width,
                std::max(a.x, b.x) + half_width, std::max(a.y, b.y) + half_width};
  int c0, c1, r0, r1;
  cells_of(box, c0, c1, r0, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      // Only the cells the line passes through: a long diagonal member
      // crosses few of the cells of its box.
      const Box cell{page_.left + c * kCell, page_.top + r * kCell, page_.left + (c + 1) * kCell,
                     page_.top + (r + 1) * kCell};
      // Border cells also stand for everything beyond the page, which their own rectangle does not
      // cover, so they take the line without the test.
      const bool edge = c == 0 || r == 0 || c == columns_ - 1 || r == rows_ - 1;
      if (edge || crosses(box_area(cell), a, b, half_width)) {
        cells_[static_cast<std::size_t>(r * columns_ + c)].segments.push_back(index);
      }
    }
  }
}

bool LabelPlacer::free(const Area& area) const {
  const Box box = bounds(area);
  // An area must lie wholly on the page; lying flush with its edge is allowed.
  if (box.left < page_.left || box.top < page_.top || box.right > page_.right ||
      box.bottom > page_.bottom) {
    return false;
  }
  // A new number for each query makes all earlier marks stale without clearing them. The marks
  // change even in this const method, so one placer must not be queried from two threads at once.
  ++query_;
  int c0, c1, r0, r1;
  cells_of(box, c0, c1, r0, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const Cell& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
      for (int k : cell.areas) {
        // An area spanning several cells is listed in each of them; the mark has it tested once
        // per query.
        if (area_seen_[k] == query_) continue;
        area_seen_[k] = query_;
        // The cheap test of upright boxes spares most pairs the test along four directions.
        if (boxes_touch(box, bounds(areas_[k])) && overlap(area, areas_[k])) return false;
      }
      for (int k : cell.segments) {
        if (segment_seen_[k] == query_) continue;
        segment_seen_[k] = query_;
        const Segment& s = segments_[k];
        if (crosses(area, s.a, s.b, s.half_width)) return false;
      }
    }
  }
  return true;
}

bool LabelPlacer::fits(const Area& area) const {
  // A little room between neighbours, so that they read as two.
  Area roomy = area;
  roomy.half_width += kRoom;
  return free(roomy);
}

std::optional<Text> LabelPlacer::place(Text text, const std::vector<Point>& places, bool count) {
  // The places are in order of preference: the first that fits wins, even if a later one has more
  // room around it.
  for (const Point& place : places) {
    text.position = place;
    const Area area = text_area(text);
    if (fits(area)) {
      // Kept at its true size, without the extra room, and from now on in the way of later labels.
      // Obstacles must therefore be blocked before labels are placed, and the more important
      // labels placed first.
      keep(area, true);
      return text;
    }
  }
  if (count) ++left_out_;
  return std::nullopt;
}

bool LabelPlacer::clear_of_labels(Point a, Point b) const {
  const Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  ++query_;
  int c0, c1, r0, r1;
  cells_of(box, c0, c1, r0, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      for (int k : cells_[static_cast<std::size_t>(r * columns_ + c)].areas) {
        // Blocked boxes are passed over, and segments are not looked at: a leader may cross the
        // drawing, but not another label.
        if (area_seen_[k] == query_ || !is_label_[k]) continue;
        area_seen_[k] = query_;
        if (crosses(areas_[k], a, b, 0.5)) return false;
      }
    }
  }
  return true;
}

std::optional<LabelPlacer::Led> LabelPlacer::place_led(Text text, Point from,
                                                       const std::vector<Point>& places) {
  for (const Point& place : places) {
    text.position = place;
    const Area area = text_area(text);
    // The leader ends on the edge of the text's box, on the way to its
    // centre.
    const Box box = bounds(area);
    const double dx = area.centre.x - from.x;
    const double dy = area.centre.y - from.y;
    // t is the share of the way back from the centre to `from`. With half sides 20 and 6, dx = 100
    // and dy = 10, it is min(1, 21 / 100, 7 / 10) = 0.21, so the leader stops 21 points beside the
    // centre, one clear of the box. The limit of 1 keeps the end from going past `from`.
    double t = 1.0;
    if (dx != 0.0) t = std::min(t, ((box.right - box.left) / 2.0 + 1.0) / std::abs(dx));
    if (dy != 0.0) t = std::min(t, ((box.bottom - box.top) / 2.0 + 1.0) / std::abs(dy));
    const Point end{area.centre.x - t * dx, area.centre.y - t * dy};
    // The label is kept only after this test; otherwise its own area would take part in the check
    // of its leader.
    if (fits(area) && clear_of_labels(from, end)) {
      keep(area, true);
      // The leader becomes an obstacle too, so later labels keep off it.
      block_line(from, end, 1.0);
      return Led{text, end};
    }
  }
  ++left_out_;
  return std::nullopt;
}

}  // namespace draw
