// Building the scene of a solved structure.
#include "draw/structure_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

#include "draw/labels.h"
#include "draw/view.h"
#include "outputs/frame_member.h"

namespace draw {

namespace {

using truss::FrameMember;
using truss::LoadAlong;

// The share of the largest member force below which a force is rounding
// left by the solution (a member a load does not reach): far below what a
// report prints, far above the rounding of double precision.
constexpr double kRoundingShare = 1e-9;

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kPointsPerCentimetre = 72.0 / 2.54;
// Forces below this part of the largest are drawn as none.
constexpr double kNearZero = 1e-3;
constexpr double kLongestArrow = 50.0;
constexpr double kShortestArrow = 12.0;
constexpr double kNodeRadius = 2.5;
// Room around the structure for loads, reactions and diagrams; a space
// structure's view has its loads among its members and gets more.
constexpr Box kDrawingBox{140.0, 115.0, 702.0, 395.0};
constexpr Box kSpaceDrawingBox{110.0, 100.0, 732.0, 400.0};
constexpr double kBlockTop = 478.0;
constexpr Colour kDiagramFill{0.80, 0.87, 1.0};
constexpr Colour kCompressionFill{1.0, 0.84, 0.84};
constexpr Colour kDarkGrey{0.35, 0.35, 0.35};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
double norm(Point a) { return std::hypot(a.x, a.y); }
Point unit(Point a) {
  const double n = norm(a);
  return n > 0.0 ? Point{a.x / n, a.y / n} : Point{0.0, 0.0};
}
Point perpendicular(Point a) { return {a.y, -a.x}; }  // a turned 90 degrees on the page

std::string number(long value) { return std::to_string(value); }

// A text's angle so that it runs along `direction` and reads left to right.
double reading_angle(Point direction) {
  double angle = std::atan2(-direction.y, direction.x) / kDegree;
  if (angle > 90.0) angle -= 180.0;
  if (angle <= -90.0) angle += 180.0;
  return angle;
}

// Candidate places around a point, nearest first.
std::vector<Point> around(Point at, double distance) {
  std::vector<Point> places;
  for (double factor : {1.0, 1.8, 2.6}) {
    for (int k = 0; k < 8; ++k) {
      const double angle = (45.0 + 45.0 * k) * kDegree;
      places.push_back(at + factor * distance * Point{std::cos(angle), -std::sin(angle)});
    }
  }
  return places;
}

std::string first_line(const std::string& text) {
  std::size_t from = text.find_first_not_of(" \n");
  if (from == std::string::npos) return "";
  const std::size_t to = text.find('\n', from);
  std::string line = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

class Builder {
 public:
  explicit Builder(const truss::SolvedStructure& s) : s_(s) {
    frame_ = s.rotations;
    motion_ = s.mechanism ? s.mechanism_mode : s.displacements;
    motion_.resize(s.nodes.size());
    view_ = fit_view(s, s.dimensions == 3 ? kSpaceDrawingBox : kDrawingBox);
    size_ = structure_size();
    largest_force_ = largest_applied_force();
    measure_motion();
  }

  Scene build() {
    Scene scene;
    scene.pages.push_back(structure_page());
    if (frame_ && !s_.mechanism) {
      scene.pages.push_back(diagram_page(Diagram::kMoment));
      scene.pages.push_back(diagram_page(Diagram::kShear));
      scene.pages.push_back(diagram_page(Diagram::kAxial));
    }
    return scene;
  }

 private:
  enum class Diagram { kMoment, kShear, kAxial };

  const truss::SolvedStructure& s_;
  bool frame_ = false;
  std::vector<std::array<double, 3>> motion_;
  View view_;
  double size_ = 0.0;
  double largest_force_ = 0.0;
  double largest_motion_ = 0.0;
  std::string largest_where_;
  double factor_ = 0.0;
  Page* page_ = nullptr;
  LabelPlacer placer_;

  void fresh_placer() {
    placer_ = LabelPlacer({0.0, 0.0, 842.0, 595.0});
    placer_.block({40.0, kBlockTop, 802.0, 580.0});
  }

  void add(Shape shape) { page_->shapes.push_back(std::move(shape)); }

  void label(Text text, const std::vector<Point>& places) {
    add(placer_.place(std::move(text), places));
  }

  Vector3 position(std::int32_t node) const { return s_.nodes[node - 1].position; }
  Point at(std::int32_t node) const { return view_.to_page(position(node)); }

  double structure_size() const {
    Vector3 low{1e300, 1e300, 1e300};
    Vector3 high{-1e300, -1e300, -1e300};
    for (const auto& node : s_.nodes) {
      for (int k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], node.position[k]);
        high[k] = std::max(high[k], node.position[k]);
      }
    }
    double size = 0.0;
    for (int k = 0; k < 3 && !s_.nodes.empty(); ++k) size = std::max(size, high[k] - low[k]);
    return size;
  }

  double largest_applied_force() const {
    double largest = 0.0;
    const int translations = s_.dimensions;
    if (s_.load_type == 1) {
      for (const auto& load : s_.nodal_loads) {
        for (int k = 0; k < translations; ++k) largest = std::max(largest, std::abs(load.value[k]));
      }
    }
    for (const auto& reaction : s_.reactions) {
      for (int k = 0; k < translations; ++k) {
        largest = std::max(largest, std::abs(reaction.value[k]));
      }
    }
    return largest;
  }

  std::optional<FrameMember> bent(std::size_t e) const {
    if (!frame_) return std::nullopt;
    return frame_member(s_, e, motion_, !s_.mechanism);
  }

  // The point at x along member e, moved by `factor` times its displacement.
  Vector3 moved_point(std::size_t e, const FrameMember& member, double x, double factor) const {
    const auto& start = position(s_.members[e].start);
    const auto d = bent_displacement(member, x);
    const double c = member.cosine;
    const double sn = member.sine;
    return {start[0] + x * c + factor * (d[0] * c - d[1] * sn),
            start[1] + x * sn + factor * (d[0] * sn + d[1] * c), 0.0};
  }

  void measure_motion() {
    const int translations = s_.dimensions;
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      double sum = 0.0;
      for (int k = 0; k < translations; ++k) sum += motion_[n][k] * motion_[n][k];
      if (std::sqrt(sum) > largest_motion_) {
        largest_motion_ = std::sqrt(sum);
        largest_where_ = "nodo " + number(static_cast<long>(n + 1));
      }
    }
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      const auto member = bent(e);
      if (!member) continue;
      for (int k = 1; k < 24; ++k) {
        const auto d = bent_displacement(*member, member->length * k / 24.0);
        if (std::hypot(d[0], d[1]) > largest_motion_ * (1.0 + 1e-9)) {
          largest_motion_ = std::hypot(d[0], d[1]);
          largest_where_ = "elemento " + number(static_cast<long>(e + 1));
        }
      }
    }
    factor_ = magnification(largest_motion_, size_);
  }

  // The page direction away from the members at a node, where its support
  // symbol and reactions go.
  Point away(std::int32_t node) const {
    Point sum{0.0, 0.0};
    for (const auto& member : s_.members) {
      if (member.start == node) sum = sum + unit(at(member.end) - at(node));
      if (member.end == node) sum = sum + unit(at(member.start) - at(node));
    }
    const Point direction = unit(-1.0 * sum);
    return norm(direction) > 0.0 ? direction : Point{0.0, 1.0};
  }

  // A node axis (0 x, 1 y) turned by the node's inclination, on the page.
  Point node_axis(std::int32_t node, int axis) const {
    const double angle = s_.nodes[node - 1].inclination_degrees * kDegree;
    const Vector3 x{std::cos(angle), std::sin(angle), 0.0};
    const Vector3 y{-std::sin(angle), std::cos(angle), 0.0};
    return unit(view_.along(axis == 0 ? x : y, 1.0));
  }

  Point model_direction(const Vector3& direction) const {
    return unit(view_.along(direction, 1.0));
  }

  double arrow_length(double force) const {
    if (largest_force_ <= 0.0) return kLongestArrow;
    return std::max(kShortestArrow, kLongestArrow * std::abs(force) / largest_force_);
  }

  // --- The structure page ---

  Page structure_page() {
    Page page;
    page.name = "Estructura";
    page_ = &page;
    fresh_placer();
    for (const auto& node : s_.nodes) {
      const Point p = view_.to_page(node.position);
      placer_.block({p.x - 4, p.y - 4, p.x + 4, p.y + 4});
    }
    title(s_.mechanism ? mechanism_title() : s_.title);
    members();
    deformed();
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) support(static_cast<std::int32_t>(n + 1));
    for (const auto& spring : s_.springs) springs(spring);
    for (const auto& settlement : s_.settlements) settled(settlement);
    node_circles();
    hinges();
    loads();
    reactions();
    node_numbers();
    member_numbers_and_forces();
    title_block();
    page_ = nullptr;
    return page;
  }

  std::string mechanism_title() const {
    const std::string line = s_.warnings.empty() ? "" : first_line(s_.warnings.front());
    return line.empty() ? "La estructura es un mecanismo" : line;
  }

  void title(const std::string& text) {
    Text t{{421.0, 22.0}, text, 13.0, Anchor::kMiddle, kBlack, 0.0, true, "título"};
    placer_.block(text_box(t));
    add(t);
  }

  double largest_axial() const {
    double largest = 0.0;
    for (const auto& forces : s_.member_forces) largest = std::max(largest, std::abs(forces[0]));
    return largest;
  }

  void members() {
    const double largest = largest_axial();
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      const auto& member = s_.members[e];
      Line line{{at(member.start), at(member.end)},
                2.0,
                kBlack,
                false,
                "elemento " + number(static_cast<long>(e + 1))};
      if (!frame_ && !s_.mechanism && e < s_.member_forces.size()) {
        line.colour = force_colour(s_.member_forces[e][0], largest);
        line.width = force_width(s_.member_forces[e][0], largest);
      }
      if (s_.mechanism) line.colour = kGrey;
      add(line);
    }
  }

  void deformed() {
    if (factor_ <= 0.0) return;
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      Line line{{}, 1.2, kDeformed, true, "deformada " + number(static_cast<long>(e + 1))};
      if (const auto member = bent(e)) {
        for (int k = 0; k <= 24; ++k) {
          line.points.push_back(
              view_.to_page(moved_point(e, *member, member->length * k / 24.0, factor_)));
        }
      } else {
        for (std::int32_t node : {s_.members[e].start, s_.members[e].end}) {
          Vector3 p = position(node);
          for (int k = 0; k < s_.dimensions; ++k) p[k] += factor_ * motion_[node - 1][k];
          line.points.push_back(view_.to_page(p));
        }
      }
      add(line);
    }
  }

  void ground(Point centre, Point down, double half, const std::string& tag) {
    const Point side = perpendicular(down);
    add(Line{{centre - half * side, centre + half * side}, 1.2, kBlack, false, tag + " base"});
    for (double k = -half; k <= half + 1e-9; k += half / 3.0) {
      const Point from = centre + k * side;
      add(Line{{from, from + 5.0 * down - 3.0 * side}, 0.6, kBlack, false, tag + " rayado"});
    }
  }

  void support(std::int32_t node) {
    const auto& record = s_.nodes[node - 1];
    const int translations = s_.dimensions;
    int held = 0;
    for (int k = 0; k < translations; ++k) held += record.restrained[k] ? 1 : 0;
    const bool fixed_rotation = frame_ && record.restrained[2];
    if (held == 0 && !fixed_rotation) return;
    const std::string tag = "apoyo " + number(node);
    const Point p = at(node);
    const Point away_direction = away(node);
    Point down{0.0, 1.0};
    if (translations == 2 && held == 1) {
      // A roller rolls along the plane normal to its held axis.
      // A roller rolls along the plane normal to its held axis, on the side
      // away from the members.
      down = node_axis(node, record.restrained[0] ? 0 : 1);
      if (down.x * away_direction.x + down.y * away_direction.y < 0.0) down = -1.0 * down;
    } else if (translations == 2 && !fixed_rotation) {
      down = -1.0 * node_axis(node, 1);
    } else if (fixed_rotation) {
      down = away_direction;
    }
    const Point side = perpendicular(down);
    placer_.block({p.x - 14, p.y - 14, p.x + 14, p.y + 14});
    if (fixed_rotation && held == translations) {
      ground(p, down, 12.0, tag);
      return;
    }
    if (fixed_rotation || held == 0) {  // a guide: rotation held only
      add(Polygon{{p + 5.0 * (side + down), p + 5.0 * (down - side), p - 5.0 * (side + down),
                   p + 5.0 * (side - down)},
                  false,
                  kWhite,
                  1.0,
                  kBlack,
                  tag});
      return;
    }
    const bool roller = held < translations;
    const double depth = roller ? 10.0 : 13.0;
    const Point base = p + depth * down;
    add(Polygon{{p, base + 8.0 * side, base - 8.0 * side}, true, kWhite, 1.2, kBlack, tag});
    if (roller) {
      for (double k : {-4.5, 4.5}) {
        add(Circle{base + 2.5 * down + k * side, 2.5, true, kWhite, 0.8, kBlack, tag + " rodillo"});
      }
      ground(base + 5.0 * down, down, 11.0, tag);
    } else {
      ground(base, down, 11.0, tag);
    }
  }

  // A spring as a zigzag from its node along each axis it holds (a coil
  // for a rotation), ending on a short ground.
  void springs(const truss::SolvedStructure::Spring& spring) {
    const Point p = at(spring.node);
    const std::string tag = "resorte " + number(spring.node);
    for (int axis = 0; axis < 2; ++axis) {
      if (spring.value[static_cast<std::size_t>(axis)] == 0.0) continue;
      Point down = node_axis(spring.node, axis);
      if (axis == 1) down = -1.0 * down;  // under the node along y
      const Point side = perpendicular(down);
      Line zigzag{{p + 6.0 * down}, 1.0, kBlack, false, tag};
      for (int k = 1; k <= 6; ++k) {
        zigzag.points.push_back(p + (6.0 + 3.0 * k) * down + (k % 2 ? 4.0 : -4.0) * side);
      }
      zigzag.points.push_back(p + 27.0 * down);
      add(zigzag);
      ground(p + 27.0 * down, down, 7.0, tag);
      placer_.block({p.x - 28, p.y - 28, p.x + 28, p.y + 28});
    }
    if (spring.value[2] != 0.0) {
      Line coil{{}, 1.0, kBlack, false, tag + " giro"};
      for (int k = 0; k <= 24; ++k) {
        const double angle = k * 30.0 * kDegree;
        const double radius = 5.0 + 5.0 * k / 24.0;
        coil.points.push_back(p + radius * Point{std::cos(angle), -std::sin(angle)});
      }
      add(coil);
    }
  }

  // A settled support says by how much, beside it.
  void settled(const truss::SolvedStructure::Spring& settlement) {
    const char* const names[] = {"Δx", "Δy", "Δθ"};
    std::string text;
    for (std::size_t j = 0; j < 3; ++j) {
      if (settlement.value[j] == 0.0) continue;
      if (!text.empty()) text += ", ";
      text += std::string(names[j]) + " = " + format_value(settlement.value[j]);
    }
    const Point p = at(settlement.node) + Point{0.0, 34.0};
    label(Text{p, text, 8.0, Anchor::kMiddle, kLoad, 0.0, false,
               "asentamiento " + number(settlement.node)},
          around(p, 10.0));
  }

  // An open circle just inside each released end of a member.
  void hinges() {
    for (const auto& [member, ends] : s_.releases) {
      const std::size_t e = static_cast<std::size_t>(member - 1);
      if (e >= s_.members.size()) continue;
      const Point a = at(s_.members[e].start);
      const Point b = at(s_.members[e].end);
      const Point along = unit(b - a);
      const std::string tag = "articulación " + number(member);
      if (ends & 1) add(Circle{a + 7.0 * along, 3.0, true, kWhite, 1.0, kBlack, tag});
      if (ends & 2) add(Circle{b - 7.0 * along, 3.0, true, kWhite, 1.0, kBlack, tag});
    }
  }

  void node_circles() {
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      const std::int32_t node = static_cast<std::int32_t>(n + 1);
      add(Circle{at(node), kNodeRadius, true, kWhite, 1.0, kBlack, "nodo " + number(node)});
    }
  }

  void node_numbers() {
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      const std::int32_t node = static_cast<std::int32_t>(n + 1);
      const Point p = at(node);
      std::vector<Point> places;
      const Point a = away(node);
      // Off the members first: on the side away from them.
      places.push_back(p + 10.0 * Point{a.x - a.y * 0.7, a.y + a.x * 0.7});
      for (const Point& q : around(p, 10.0)) places.push_back(q);
      label(Text{p, number(node), 8.0, Anchor::kMiddle, kBlack, 0.0, true,
                 "número de nodo " + number(node)},
            places);
    }
  }

  // Places along a member, beside it on one side.
  std::vector<Point> beside(std::size_t e, double offset) const {
    const Point a = at(s_.members[e].start);
    const Point b = at(s_.members[e].end);
    const Point normal = unit(perpendicular(b - a));
    std::vector<Point> places;
    // Its own side first, then the other.
    for (double k : {1.0, 2.0, -1.0, -2.0, 3.0, -3.0}) {
      for (double t : {0.5, 0.44, 0.56, 0.38, 0.62, 0.28, 0.72, 0.2, 0.8, 0.13, 0.87}) {
        places.push_back(a + t * (b - a) + k * offset * normal);
      }
    }
    return places;
  }

  void member_numbers_and_forces() {
    const double largest = largest_axial();
    const bool forces = !frame_ && !s_.mechanism;
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      const Point a = at(s_.members[e].start);
      const Point b = at(s_.members[e].end);
      const std::string which = number(static_cast<long>(e + 1));
      label(Text{a, which, 8.0, Anchor::kMiddle, kDarkGrey, 0.0, false,
                 "número de elemento " + which},
            beside(e, 8.0));
      if (forces && e < s_.member_forces.size()) {
        const double n = s_.member_forces[e][0];
        Colour colour = force_colour(n, largest);
        if (colour == kGrey) colour = kDarkGrey;
        // A force at the rounding level of the largest is shown as the 0 it is.
        const double shown = std::abs(n) <= kRoundingShare * largest ? 0.0 : n;
        label(Text{a, format_value(shown), 8.0, Anchor::kMiddle, colour, reading_angle(b - a),
                   false, "axial " + which},
              beside(e, -8.0));
      }
    }
  }

  // An arrow ending `gap` short of `tip`, pointing along `direction`.
  void arrow_to(Point tip, Point direction, double length, double gap, const Colour& colour,
                const std::string& value, const std::string& tag) {
    const Point end = tip - gap * direction;
    const Point start = end - length * direction;
    add(Arrow{start, end, 1.4, colour, tag});
    placer_.block({std::min(start.x, end.x) - 1.5, std::min(start.y, end.y) - 1.5,
                   std::max(start.x, end.x) + 1.5, std::max(start.y, end.y) + 1.5});
    std::vector<Point> places{start - 10.0 * direction};
    for (const Point& q : around(start, 10.0)) places.push_back(q);
    label(Text{start, value, 8.0, Anchor::kMiddle, colour, 0.0, false, tag + " valor"}, places);
  }

  // A curved arrow around a node for a moment, counter-clockwise when
  // positive.
  void moment_arrow(Point centre, double moment, const Colour& colour, const std::string& value,
                    const std::string& tag) {
    constexpr double kRadius = 15.0;
    Line arc{{}, 1.2, colour, false, tag};
    const double sign = moment >= 0.0 ? 1.0 : -1.0;
    for (int k = 0; k <= 16; ++k) {
      const double angle = (-60.0 + sign * 0.0 + 240.0 * k / 16.0) * kDegree;
      arc.points.push_back(centre + kRadius * Point{std::cos(angle), -std::sin(angle)});
    }
    if (sign < 0.0) std::reverse(arc.points.begin(), arc.points.end());
    const Point tip = arc.points.back();
    const Point before = arc.points[arc.points.size() - 2];
    const Point d = unit(tip - before);
    add(arc);
    add(Polygon{{tip + 3.0 * d, tip - 4.0 * d + 3.0 * perpendicular(d),
                 tip - 4.0 * d - 3.0 * perpendicular(d)},
                true,
                colour,
                0.0,
                colour,
                tag + " punta"});
    label(Text{centre, value, 8.0, Anchor::kMiddle, colour, 0.0, false, tag + " valor"},
          around(centre, kRadius + 8.0));
  }

  std::string force_text(double value) const { return format_value(value) + " " + s_.force_unit; }
  std::string moment_text(double value) const {
    return format_value(value) + " " + s_.force_unit + "·" + s_.length_unit;
  }

  // A nodal component's direction: node axes in the plane, global in space.
  Point component_direction(std::int32_t node, int k) const {
    if (s_.dimensions == 3) {
      Vector3 axis{0.0, 0.0, 0.0};
      axis[k] = 1.0;
      return model_direction(axis);
    }
    return node_axis(node, k);
  }

  void loads() {
    const int translations = s_.dimensions;
    for (const auto& load : s_.nodal_loads) {
      const Point p = at(load.node);
      const std::string tag =
          (s_.load_type == 2 ? "desplazamiento impuesto " : "carga ") + number(load.node);
      for (int k = 0; k < translations; ++k) {
        const double v = load.value[k];
        if (v == 0.0) continue;
        const Point direction = (v > 0.0 ? 1.0 : -1.0) * component_direction(load.node, k);
        if (s_.load_type == 2) {
          // A forced displacement: a short arrow out of the node.
          add(Arrow{p + 5.0 * direction, p + 25.0 * direction, 1.2, kLoad, tag});
          label(Text{p, "Δ = " + format_value(v) + " " + s_.length_unit, 8.0, Anchor::kMiddle,
                     kLoad, 0.0, false, tag + " valor"},
                around(p + 25.0 * direction, 12.0));
        } else {
          arrow_to(p, direction, arrow_length(v), kNodeRadius + 1.0, kLoad, force_text(v), tag);
        }
      }
      if (frame_ && load.value[2] != 0.0) {
        moment_arrow(p, load.value[2], kLoad, moment_text(load.value[2]), tag + " momento");
      }
    }
    for (const auto& action : s_.member_actions) {
      const std::size_t e = static_cast<std::size_t>(action.member - 1);
      if (e >= s_.members.size()) continue;
      const std::string text =
          s_.load_type == 3
              ? "ΔT = " + format_value(action.second) + " (α = " + format_value(action.first) + ")"
              : "ΔL = " + format_value(action.first) + " " + s_.length_unit;
      label(Text{at(s_.members[e].start), text, 8.0, Anchor::kMiddle, kLoad, 0.0, false,
                 "acción en elemento " + number(action.member)},
            beside(e, 14.0));
    }
    member_loads();
  }

  void member_loads() {
    double largest = 0.0;
    for (const auto& load : s_.member_loads) largest = std::max(largest, std::abs(load.value));
    for (const auto& load : s_.member_loads) {
      const std::size_t e = static_cast<std::size_t>(load.member - 1);
      if (e >= s_.members.size() || (load.kind <= 2 && load.value == 0.0)) continue;
      const Point a = at(s_.members[e].start);
      const Point b = at(s_.members[e].end);
      const Vector3 start = position(s_.members[e].start);
      const Vector3 end = position(s_.members[e].end);
      const double length = std::hypot(end[0] - start[0], end[1] - start[1]);
      const Point local_y = unit(perpendicular(b - a));  // the left of start to end
      const Point direction = (load.value > 0.0 ? 1.0 : -1.0) * local_y;
      const std::string tag = "carga en elemento " + number(load.member);
      if (load.kind > 2) {
        further_member_load(load, a, b, length, local_y, tag);
      } else if (load.kind == 1) {
        constexpr double kHeight = 18.0;
        Line tails{{a - kHeight * direction, b - kHeight * direction},
                   1.0,
                   kLoad,
                   false,
                   tag + " uniforme"};
        add(tails);
        const Point ta = a - kHeight * direction;
        const Point tb = b - kHeight * direction;
        placer_.block({std::min({a.x, b.x, ta.x, tb.x}), std::min({a.y, b.y, ta.y, tb.y}),
                       std::max({a.x, b.x, ta.x, tb.x}), std::max({a.y, b.y, ta.y, tb.y})});
        for (int k = 0; k <= 8; ++k) {
          const Point tip = a + (k / 8.0) * (b - a);
          add(Arrow{tip - kHeight * direction, tip, 0.8, kLoad, tag});
        }
        const Point middle = a + 0.5 * (b - a) - (kHeight + 9.0) * direction;
        label(Text{middle, force_text(load.value) + "/" + s_.length_unit, 8.0, Anchor::kMiddle,
                   kLoad, 0.0, false, tag + " valor"},
              around(middle, 8.0));
      } else {
        const double t = length > 0.0 ? load.distance / length : 0.0;
        const Point tip = a + t * (b - a);
        arrow_to(tip, direction, std::max(20.0, 35.0 * std::abs(load.value) / largest), 0.0, kLoad,
                 force_text(load.value), tag);
      }
    }
  }

  // Loads of kinds 3 to 8: arrows along the loaded part, each as long as
  // the load there; along the axis, a moment or in global axes.
  void further_member_load(const truss::SolvedStructure::MemberLoad& load, Point a, Point b,
                           double length, Point local_y, const std::string& tag) {
    const auto& v = load.values;
    const Point axis = unit(b - a);
    auto place = [&](double x) { return a + (length > 0.0 ? x / length : 0.0) * (b - a); };
    auto spread = [&](double from, double to, double w1, double w2, Point direction,
                      const std::string& text) {
      const double largest = std::max(std::abs(w1), std::abs(w2));
      for (int k = 0; k <= 6; ++k) {
        const double w = w1 + (w2 - w1) * k / 6.0;
        if (w == 0.0 || largest == 0.0) continue;
        const Point tip = place(from + (to - from) * k / 6.0);
        const double height = 18.0 * std::abs(w) / largest;
        add(Arrow{tip - height * (w > 0.0 ? 1.0 : -1.0) * direction, tip, 0.8, kLoad, tag});
      }
      const Point middle = place((from + to) / 2.0) - 27.0 * direction;
      label(Text{middle, text, 8.0, Anchor::kMiddle, kLoad, 0.0, false, tag + " valor"},
            around(middle, 8.0));
    };
    const std::string per = "/" + s_.length_unit;
    switch (load.kind) {
      case 3:
        spread(v[2], v[3], v[0], v[1], local_y,
               format_value(v[0]) + " a " + force_text(v[1]) + per);
        return;
      case 4:
        arrow_to(place(length / 2.0), (v[0] >= 0.0 ? 1.0 : -1.0) * axis, 24.0, 0.0, kLoad,
                 force_text(v[0]) + per, tag);
        return;
      case 5:
        arrow_to(place(v[1]), (v[0] >= 0.0 ? 1.0 : -1.0) * axis, 24.0, 0.0, kLoad, force_text(v[0]),
                 tag);
        return;
      case 6:
        moment_arrow(place(v[1]), v[0], kLoad, moment_text(v[0]), tag + " momento");
        return;
      case 9: {
        // A temperature, written beside the member.
        const Point middle = place(length / 2.0) + 14.0 * local_y;
        label(Text{middle, "ΔT = " + format_value(v[1]) + ", Δ = " + format_value(v[2]), 8.0,
                   Anchor::kMiddle, kLoad, 0.0, false, tag + " temperatura"},
              around(middle, 8.0));
        return;
      }
      default: {
        // Global x and y; kind 8 per horizontal length.
        const double gx = load.kind == 7 ? v[0] : 0.0;
        const double gy = load.kind == 7 ? v[1] : v[0];
        const double size = std::hypot(gx, gy);
        if (size == 0.0) return;
        const Point direction = model_direction({gx / size, gy / size, 0.0});
        const std::string text = load.kind == 7
                                     ? "(" + format_value(gx) + ", " + force_text(gy) + per + ")"
                                     : force_text(gy) + "/" + s_.length_unit + " horizontal";
        spread(0.0, length, size, size, direction, text);
      }
    }
  }

  void reactions() {
    const int translations = s_.dimensions;
    for (const auto& reaction : s_.reactions) {
      const Point p = at(reaction.node);
      const std::string tag = "reacción " + number(reaction.node);
      for (int k = 0; k < translations; ++k) {
        const double v = reaction.value[k];
        if (std::abs(v) <= kNearZero * largest_force_) continue;
        Vector3 axis{0.0, 0.0, 0.0};
        axis[k] = v > 0.0 ? 1.0 : -1.0;
        arrow_to(p, model_direction(axis), arrow_length(v), 20.0, kReaction, force_text(v), tag);
      }
      if (frame_ && reaction.value[2] != 0.0) {
        moment_arrow(p, reaction.value[2], kReaction, moment_text(reaction.value[2]),
                     tag + " momento");
      }
    }
  }

  void block_text(double& y, const std::string& text, const std::string& tag,
                  const Colour& colour = kBlack, double size = 8.5, bool bold = false) {
    add(Text{{50.0, y}, text, size, Anchor::kStart, colour, 0.0, bold, tag});
    y += size + 4.0;
  }

  // The frame of the title block and its first line, the run's title; the
  // place of the next line.
  double block_head() {
    add(Polygon{{{40, kBlockTop}, {802, kBlockTop}, {802, 580}, {40, 580}},
                false,
                kWhite,
                0.8,
                kBlack,
                "cuadro de rótulo"});
    double y = kBlockTop + 12.0;
    block_text(y, s_.program + ": " + s_.title, "rótulo título", kBlack, 10.0, true);
    return y;
  }

  std::string units_and_scale() const {
    return "Unidades: longitud " + s_.length_unit + ", fuerza " + s_.force_unit +
           ".   Escala del dibujo: 1 cm = " + format_value(kPointsPerCentimetre / view_.scale) +
           " " + s_.length_unit;
  }

  // "aumentada 1 veces" and "aumentada 0.2 veces" are no Spanish.
  static std::string magnified(double factor) {
    if (factor == 1.0) return "sin aumentar";
    if (factor < 1.0) return "multiplicada por " + format_value(factor);
    return "aumentada " + format_value(factor) + " veces";
  }

  void title_block() {
    double y = block_head();
    block_text(y, units_and_scale(), "rótulo escalas");
    block_text(y,
               "Flechas de las cargas en los nodos y de las reacciones: 1 cm = " +
                   format_value(largest_force_ > 0.0
                                    ? largest_force_ * kPointsPerCentimetre / kLongestArrow
                                    : 0.0) +
                   " " + s_.force_unit + " (las menores, con un largo mínimo)",
               "rótulo flechas");
    if (factor_ > 0.0) {
      block_text(y,
                 std::string(s_.mechanism ? "Modo del mecanismo" : "Deformada") +
                     " (línea discontinua) " + magnified(factor_) + ": el desplazamiento mayor, " +
                     format_value(largest_motion_) + " " + s_.length_unit + " en el " +
                     largest_where_ + ", se dibuja de " + format_value(factor_ * largest_motion_) +
                     " " + s_.length_unit,
                 "rótulo deformada", kDeformed);
    } else {
      block_text(y, "Sin desplazamientos", "rótulo deformada", kDeformed);
    }
    if (!frame_ && !s_.mechanism) {
      add(Text{{50.0, y},
               "Fuerza axial (" + s_.force_unit + ", positiva en tensión):",
               8.5,
               Anchor::kStart,
               kBlack,
               0.0,
               false,
               "rótulo axial"});
      double x = 290.0;
      for (const auto& [colour, name] :
           {std::pair{kTension, "tensión"}, std::pair{kCompression, "compresión"},
            std::pair{kGrey, "casi nula"}}) {
        add(Line{{{x, y}, {x + 20.0, y}}, 3.0, colour, false, std::string("leyenda ") + name});
        add(Text{{x + 25.0, y},
                 name,
                 8.5,
                 Anchor::kStart,
                 colour,
                 0.0,
                 false,
                 std::string("rótulo ") + name});
        x += 110.0;
      }
      add(Text{{x, y},
               "(el ancho crece con la fuerza)",
               8.5,
               Anchor::kStart,
               kBlack,
               0.0,
               false,
               "rótulo ancho"});
      y += 12.5;
    }
    block_text(y,
               std::string("Cargas en verde y reacciones en morado, con sus valores") +
                   (frame_ ? "; momentos positivos en sentido antihorario." : "."),
               "rótulo cargas");
  }

  // --- The diagram pages of a frame ---

  double value_at(Diagram which, const FrameMember& member, double x) const {
    switch (which) {
      case Diagram::kMoment:
        return bending_moment(member, x);
      case Diagram::kShear:
        return shear_force(member, x);
      case Diagram::kAxial:
        return axial_force(member, x);
    }
    return 0.0;
  }

  Page diagram_page(Diagram which) {
    Page page;
    page_ = &page;
    fresh_placer();
    const char* names[] = {"Momento flector", "Fuerza cortante", "Fuerza axial"};
    const int index = static_cast<int>(which);
    page.name = names[index];
    const std::string unit =
        which == Diagram::kMoment ? s_.force_unit + "·" + s_.length_unit : s_.force_unit;
    title(page.name + " (" + unit + ")");

    std::vector<FrameMember> members;
    double largest = 0.0;
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      members.push_back(frame_member(s_, e, s_.displacements, true));
      for (int k = 0; k <= 48; ++k) {
        largest =
            std::max(largest, std::abs(value_at(which, members[e], members[e].length * k / 48.0)));
      }
      for (double x : moment_extremes(members[e])) {
        largest = std::max(largest, std::abs(value_at(which, members[e], x)));
      }
    }
    constexpr double kTallest = 45.0;
    const double scale = largest > 0.0 ? kTallest / largest : 0.0;
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      const Point a = at(s_.members[e].start);
      const Point b = at(s_.members[e].end);
      placer_.block({std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2, std::max(a.x, b.x) + 2,
                     std::max(a.y, b.y) + 2});
    }
    // Every outline before any value, so that no outline covers a value.
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      diagram_outline(which, e, members[e], scale);
    }
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      diagram_values(which, e, members[e], scale);
    }
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      add(Line{{at(s_.members[e].start), at(s_.members[e].end)},
               1.5,
               kBlack,
               false,
               "elemento " + number(static_cast<long>(e + 1))});
    }
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      add(Circle{at(static_cast<std::int32_t>(n + 1)), 2.0, true, kWhite, 0.8, kBlack,
                 "nodo " + number(static_cast<long>(n + 1))});
    }
    diagram_legend(which);
    page_ = nullptr;
    return page;
  }

  // The moment goes on the side of the fibre in tension, the forces toward
  // local y when positive.
  static double diagram_side(Diagram which) { return which == Diagram::kMoment ? -1.0 : 1.0; }

  Point diagram_base(std::size_t e, const FrameMember& member, double x) const {
    const Point a = at(s_.members[e].start);
    const Point b = at(s_.members[e].end);
    return a + (member.length > 0.0 ? x / member.length : 0.0) * (b - a);
  }

  Point page_local_y(std::size_t e) const {
    return unit(perpendicular(at(s_.members[e].end) - at(s_.members[e].start)));
  }

  void diagram_outline(Diagram which, std::size_t e, const FrameMember& member, double scale) {
    const Point a = at(s_.members[e].start);
    const Point b = at(s_.members[e].end);
    const Point local_y = page_local_y(e);
    const double side = diagram_side(which);
    const double length = member.length;
    std::vector<double> xs;
    for (int k = 0; k <= 48; ++k) xs.push_back(length * k / 48.0);
    for (const auto& load : member.loads) {
      if (load.kind == 2) {
        xs.push_back(load.distance);
        xs.push_back(load.distance);
      }
    }
    // Where the moment or the axial force jumps, the second of two equal
    // places takes the value after it.
    const std::vector<double> jumping = jumps(member, which == Diagram::kMoment);
    const bool jumps_here = which != Diagram::kShear && !jumping.empty();
    if (jumps_here) {
      for (double x : jumping) {
        xs.push_back(x);
        xs.push_back(x);
      }
    }
    for (double x : moment_extremes(member)) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    const std::string tag = "diagrama " + number(static_cast<long>(e + 1));
    Polygon outline{{a}, true, kDiagramFill, 1.0, kTension, tag};
    if (which == Diagram::kAxial && member.forces[0] < 0.0) {
      outline.fill = kCompressionFill;
      outline.stroke = kCompression;
    }
    for (std::size_t k = 0; k < xs.size(); ++k) {
      // At a concentrated load the shear jumps: the first of two equal
      // places takes the value before it.
      double v = value_at(which, member, xs[k]);
      if (which == Diagram::kShear && k + 1 < xs.size() && xs[k + 1] == xs[k]) {
        v = value_at(which, member, std::nextafter(xs[k], -1.0));
      }
      if (jumps_here && k > 0 && xs[k - 1] == xs[k] &&
          std::find(jumping.begin(), jumping.end(), xs[k]) != jumping.end()) {
        v = value_at(which, member, std::nextafter(xs[k], length + 1.0));
      }
      outline.points.push_back(diagram_base(e, member, xs[k]) + (side * scale * v) * local_y);
    }
    outline.points.push_back(b);
    add(outline);
  }

  void diagram_values(Diagram which, std::size_t e, const FrameMember& member, double scale) {
    const Point local_y = page_local_y(e);
    const double side = diagram_side(which);
    const double length = member.length;
    const std::string tag = "diagrama " + number(static_cast<long>(e + 1));
    auto base = [&](double x) { return diagram_base(e, member, x); };
    std::vector<double> places;
    if (which == Diagram::kMoment) places = moment_extremes(member);
    if (which == Diagram::kShear) places = shear_breaks(member);
    if (which == Diagram::kAxial) places = {length / 2.0};
    for (double x : places) {
      double v = value_at(which, member, x);
      if (which == Diagram::kShear && x >= length) v = value_at(which, member, length);
      if (which == Diagram::kShear && x > 0.0 && x < length) {
        // Both sides of the jump.
        diagram_value(base(x), local_y, side, scale,
                      value_at(which, member, std::nextafter(x, -1.0)), tag, -1.0);
      }
      diagram_value(base(x), local_y, side, scale, v, tag, 1.0);
      // Both sides of a concentrated moment's jump.
      const std::vector<double> jumping = jumps(member, true);
      if (which == Diagram::kMoment &&
          std::find(jumping.begin(), jumping.end(), x) != jumping.end()) {
        diagram_value(base(x), local_y, side, scale,
                      value_at(which, member, std::nextafter(x, length + 1.0)), tag, -1.0);
      }
    }
  }

  void diagram_value(Point at_base, Point local_y, double side, double scale, double value,
                     const std::string& tag, double along) {
    const Point tip = at_base + (side * scale * value) * local_y;
    const Point out = (value * side >= 0.0 ? 1.0 : -1.0) * local_y;
    const Point run = perpendicular(local_y);
    // Out from the diagram's edge: a text beside an upright diagram starts
    // (or ends) there rather than straddling it.
    Anchor anchor = Anchor::kMiddle;
    if (out.x > 0.5) anchor = Anchor::kStart;
    if (out.x < -0.5) anchor = Anchor::kEnd;
    const double gap = anchor == Anchor::kMiddle ? 9.0 : 4.0;
    std::vector<Point> places;
    for (double k : {gap, gap + 8.0}) {
      places.push_back(tip + k * out + along * 4.0 * run);
      places.push_back(tip + k * out + along * 18.0 * run);
      places.push_back(tip + k * out - along * 18.0 * run);
    }
    for (const Point& q : around(tip, 12.0)) places.push_back(q);
    label(Text{tip, format_value(value), 8.0, anchor, kBlack, 0.0, false, tag + " valor"}, places);
  }

  void diagram_legend(Diagram which) {
    double y = block_head();
    block_text(y, units_and_scale(), "rótulo escalas");
    switch (which) {
      case Diagram::kMoment:
        block_text(y,
                   "Dibujado del lado de la fibra en tensión. Positivo cuando tensa la fibra "
                   "inferior de una viga trazada de su nodo inicial (izquierda) a su nodo "
                   "final (derecha);",
                   "rótulo convención");
        block_text(y,
                   "en los extremos vale menos el momento del informe en el nodo inicial y el "
                   "momento del informe en el nodo final.",
                   "rótulo convención 2");
        break;
      case Diagram::kShear:
        block_text(y,
                   "Positiva cuando la parte izquierda del corte sube (V = dM/dx); dibujada hacia "
                   "la izquierda del elemento (su eje y local) cuando es positiva;",
                   "rótulo convención");
        block_text(y,
                   "en el nodo inicial es la cortante del informe, en el nodo final la cortante "
                   "del informe con el signo cambiado.",
                   "rótulo convención 2");
        break;
      case Diagram::kAxial:
        block_text(y,
                   "Positiva en tensión; dibujada hacia la izquierda del elemento (su eje y "
                   "local) cuando es positiva.",
                   "rótulo convención");
        break;
    }
  }
};

}  // namespace

double magnification(double largest_displacement, double size) {
  if (!(largest_displacement > 0.0) || !(size > 0.0) || !std::isfinite(largest_displacement)) {
    return 0.0;
  }
  const double wanted = 0.05 * size / largest_displacement;
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= wanted * (1.0 + 1e-12)) return step * power;
  }
  return power;
}

Colour force_colour(double force, double largest) {
  if (largest <= 0.0 || std::abs(force) <= kNearZero * largest) return kGrey;
  return force > 0.0 ? kTension : kCompression;
}

double force_width(double force, double largest) {
  if (largest <= 0.0) return 1.0;
  return 1.0 + 4.0 * std::min(1.0, std::abs(force) / largest);
}

std::string format_value(double value) {
  if (value == 0.0 || !std::isfinite(value)) {
    return value == 0.0 ? "0" : std::to_string(value);
  }
  char text[32];
  const double size = std::abs(value);
  if (size >= 1e6 || size < 1e-3) {
    std::snprintf(text, sizeof text, "%.3e", value);
    return text;
  }
  const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(size))));
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  // Trailing zeros say nothing in a drawing.
  if (result.find('.') != std::string::npos) {
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
  }
  return result == "-0" ? "0" : result;
}

Scene build_scene(const truss::SolvedStructure& structure) { return Builder(structure).build(); }

}  // namespace draw
