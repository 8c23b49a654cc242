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
#include "format/text.h"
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
// The drawn length (points) a member needs, at the median, for its number
// and its value to be written beside it and read: below it the structure
// is drawn without member and node numbers and without member values.
constexpr double kLegibleMember = 24.0;
constexpr double kPageWidth = 842.0;
constexpr double kPageHeight = 595.0;
// Room around the structure for loads, reactions and diagrams; a space
// structure's view has its loads among its members and gets more.
constexpr Box kDrawingBox{140.0, 115.0, 702.0, 395.0};
constexpr Box kSpaceDrawingBox{110.0, 100.0, 732.0, 400.0};
constexpr double kBlockTop = 470.0;
constexpr double kBlockBottom = 585.0;
constexpr double kBlockLeft = 40.0;
constexpr double kBlockRight = 802.0;
constexpr double kTitleSize = 13.0;
constexpr Colour kDiagramFill{0.80, 0.87, 1.0};
constexpr Colour kCompressionFill{1.0, 0.84, 0.84};
constexpr Colour kDarkGrey{0.35, 0.35, 0.35};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
double norm(Point a) { return std::hypot(a.x, a.y); }
// A zero vector comes back as zero instead of dividing by zero. Two points that fall on the same
// place of the page therefore give no direction, and what is built on that direction collapses
// onto its origin.
Point unit(Point a) {
  const double n = norm(a);
  return n > 0.0 ? Point{a.x / n, a.y / n} : Point{0.0, 0.0};
}
// With y downward, (1, 0) becomes (0, -1), which is up on the page. Applied to end minus start of
// a member it gives the left of the way, the page direction of local y.
Point perpendicular(Point a) { return {a.y, -a.x}; }  // a turned 90 degrees on the page

std::string number(long value) { return std::to_string(value); }

// A text's angle so that it runs along `direction` and reads left to right.
double reading_angle(Point direction) {
  // The y is negated because the page's y runs down. Folding the result into (-90, 90] keeps text
  // upright: a direction up and to the left measures 135 and becomes -45, and straight down
  // measures -90 and becomes 90.
  double angle = std::atan2(-direction.y, direction.x) / kDegree;
  if (angle > 90.0) angle -= 180.0;
  if (angle <= -90.0) angle += 180.0;
  return angle;
}

// Candidate places around a point, nearest first, in `rings` rings.
std::vector<Point> around(Point at, double distance, int rings = 3) {
  std::vector<Point> places;
  for (int ring = 0; ring < rings; ++ring) {
    const double factor = 1.0 + 0.8 * ring;
    for (int k = 0; k < 8; ++k) {
      const double angle = (45.0 + 45.0 * k) * kDegree;
      places.push_back(at + factor * distance * Point{std::cos(angle), -std::sin(angle)});
    }
  }
  return places;
}

// The first sentence of a warning, its lines joined: the console breaks
// it where its width ends, not where its sense does.
std::string first_sentence(const std::string& text) {
  std::string sentence;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    std::string line = text.substr(from, to - from);
    const std::size_t first = line.find_first_not_of(' ');
    const std::size_t last = line.find_last_not_of(' ');
    from = to + 1;
    if (first == std::string::npos) {
      if (sentence.empty()) continue;
      break;
    }
    line = line.substr(first, last - first + 1);
    sentence += (sentence.empty() ? "" : " ") + line;
    if (line.back() == '.') break;
  }
  return sentence;
}

// "1 vez", "3 veces": Spanish counts.
std::string counted(long count, const std::string& one, const std::string& many) {
  return number(count) + " " + (count == 1 ? one : many);
}

// A drawn length in centimetres, to the tenth of a millimetre.
std::string centimetres(double points) {
  return format_value(std::round(points / kPointsPerCentimetre * 100.0) / 100.0);
}

// The axis letter of a global component.
const char* axis_name(int k) { return k == 0 ? "x" : k == 1 ? "y" : "z"; }

class Builder {
 public:
  explicit Builder(const truss::SolvedStructure& s) : s_(s) {
    // Members bend where the nodes turn: the drawing bends them in the
    // plane, where nodes turn about z.
    for (int j = 1; j <= s.components.count; ++j) {
      if (s.components.is_rotation(j) && s.components(j).axis == 3) turning_ = j - 1;
    }
    frame_ = s.dimensions == 2 && turning_ >= 0;
    motion_ = s.mechanism ? s.mechanism_mode : s.displacements;
    motion_.resize(s.nodes.size());
    view_ = fit_view(s, s.dimensions == 3 ? kSpaceDrawingBox : kDrawingBox);
    size_ = structure_size();
    largest_force_ = largest_applied_force();
    measure_away();
    measure_density();
    measure_motion();
  }

  Scene build() {
    Scene scene;
    scene.pages.push_back(structure_page());
    // Internal force diagrams need a frame, whose members bend, and a solution, which a mechanism
    // lacks. Trusses show their axial forces on the structure page instead.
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
  int turning_ = -1;  // the component (from 0) that turns about z; -1: none
  std::vector<truss::NodeValues> motion_;
  View view_;
  double size_ = 0.0;
  double largest_force_ = 0.0;
  double largest_motion_ = 0.0;
  std::string largest_where_;
  double factor_ = 0.0;
  // Per node, the page direction away from its members.
  std::vector<Point> away_;
  // The median drawn length of the members, and whether it is too short
  // for their numbers and values.
  double median_length_ = 0.0;
  bool dense_ = false;
  // Values whose size is below this are drawn as 0: none yet, until the
  // record carries what the solution can tell from zero.
  double zero_below_ = 0.0;
  // A diagram's values at the rounding level of its largest are the 0 they
  // are (a moment summed along a member to its hinge).
  double diagram_zero_ = 0.0;
  Page* page_ = nullptr;
  LabelPlacer placer_;

  void fresh_placer() {
    placer_ = LabelPlacer({0.0, 0.0, kPageWidth, kPageHeight});
    placer_.block({kBlockLeft, kBlockTop, kBlockRight, kBlockBottom});
  }

  void add(Shape shape) { page_->shapes.push_back(std::move(shape)); }

  // The label at the first free place, or left out (and counted).
  void label(Text text, const std::vector<Point>& places) {
    text.backed = true;
    if (auto placed = placer_.place(std::move(text), places)) add(std::move(*placed));
  }

  // The label once every arrow is drawn, so that no later arrow crosses it;
  // an arrow's value that finds no place near its tail (`from`) goes
  // farther off with a leader line, before any other label.
  struct AfterArrows {
    Text text;
    std::vector<Point> places;
    std::optional<Point> from;
  };
  std::vector<AfterArrows> after_arrows_;
  void label_after_arrows(Text text, std::vector<Point> places,
                          std::optional<Point> from = std::nullopt) {
    text.backed = true;
    after_arrows_.push_back({std::move(text), std::move(places), from});
  }
  void place_after_arrows() {
    std::vector<AfterArrows> led;
    for (auto& label : after_arrows_) {
      if (auto placed = placer_.place(label.text, label.places, !label.from)) {
        add(std::move(*placed));
      } else if (label.from) {
        led.push_back(std::move(label));
      }
    }
    after_arrows_.clear();
    for (const auto& label : led) {
      std::vector<Point> farther;
      for (double distance : {40.0, 55.0, 70.0, 90.0}) {
        for (const Point& q : around(*label.from, distance, 1)) farther.push_back(q);
      }
      if (auto placed = placer_.place_led(label.text, *label.from, farther)) {
        add(Line{
            {*label.from, placed->end}, 0.5, placed->text.colour, false, label.text.tag + " guía"});
        add(std::move(placed->text));
      }
    }
  }

  // Node numbers count from 1, so the number must lie between 1 and the number of nodes.
  Vector3 position(std::int32_t node) const { return s_.nodes[node - 1].position; }
  Point at(std::int32_t node) const { return view_.to_page(position(node)); }

  // The longest side of the box around the nodes, in model units. Without nodes the extremes keep
  // their starting values, the last loop does not run and the size is 0, which makes magnification
  // return 0.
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

  // The reference for arrow lengths and for leaving out tiny reactions. In a plane structure the
  // third component is a moment, and stopping at the number of dimensions keeps it from being
  // compared with forces. Loads along members have a scale of their own in member_loads.
  double largest_applied_force() const {
    double largest = 0.0;
    const int translations = s_.dimensions;
    // Under load type 2 the nodal values are imposed displacements, not forces, and must not enter
    // the maximum.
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

  // Once for all nodes: a node of a large structure is asked many times.
  void measure_away() {
    std::vector<Point> sum(s_.nodes.size(), Point{0.0, 0.0});
    for (const auto& member : s_.members) {
      const Point d = unit(at(member.end) - at(member.start));
      sum[member.start - 1] = sum[member.start - 1] + d;
      sum[member.end - 1] = sum[member.end - 1] - d;
    }
    away_.clear();
    for (const Point& s : sum) {
      const Point direction = unit(-1.0 * s);
      away_.push_back(norm(direction) > 0.0 ? direction : Point{0.0, 1.0});
    }
  }

  void measure_density() {
    std::vector<double> lengths;
    for (const auto& member : s_.members)
      lengths.push_back(norm(at(member.end) - at(member.start)));
    if (lengths.empty()) return;
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    median_length_ = lengths[lengths.size() / 2];
    dense_ = median_length_ < kLegibleMember;
  }

  // Empty for a truss, whose members stay straight, so callers fall back on the end nodes. A
  // mechanism's mode is taken without loads, since they would add their own deflection to it.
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
    // The displacement along and across the member is turned into global axes. For a column
    // (cosine 0, sine 1) that moves 0.25 along and -0.5 across, x gains 0.5 and y gains 0.25, each
    // times the factor. Frames are plane, hence the zero z.
    return {start[0] + x * c + factor * (d[0] * c - d[1] * sn),
            start[1] + x * sn + factor * (d[0] * sn + d[1] * c), 0.0};
  }

  // Nodes come first, then points inside bent members, because a loaded beam may move most between
  // its ends. Rotations are left out of the sum, as they are not lengths.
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
      // The ends, k = 0 and k = 24, are left out because they are the nodes already measured.
      for (int k = 1; k < 24; ++k) {
        const auto d = bent_displacement(*member, member->length * k / 24.0);
        // The small margin makes a member win only when it clearly moves more than the nodes; a
        // difference of rounding would otherwise name a member where the node is the true place.
        if (std::hypot(d[0], d[1]) > largest_motion_ * (1.0 + 1e-9)) {
          largest_motion_ = std::hypot(d[0], d[1]);
          largest_where_ = "elemento " + number(static_cast<long>(e + 1));
        }
      }
    }
    factor_ = magnification(largest_motion_, size_);
  }

  Point away(std::int32_t node) const { return away_[node - 1]; }

  // How many straight pieces draw a curve along member e: one every few
  // points of its drawn length, an even number (the middle is a point), at
  // least 4 and at most `most`.
  int pieces_of(std::size_t e, int most) const {
    const double length = norm(at(s_.members[e].end) - at(s_.members[e].start));
    return std::clamp(2 * static_cast<int>(std::ceil(length / 8.0)), 4, most);
  }

  // A node axis (0 x, 1 y) turned by the node's inclination, on the page.
  Point node_axis(std::int32_t node, int axis) const {
    // The inclination turns both axes together: at 30 degrees the x axis is (0.87, 0.5) and the y
    // axis (-0.5, 0.87) in the model, before the view takes them to the page.
    const double angle = s_.nodes[node - 1].inclination_degrees * kDegree;
    const Vector3 x{std::cos(angle), std::sin(angle), 0.0};
    const Vector3 y{-std::sin(angle), std::cos(angle), 0.0};
    return unit(view_.along(axis == 0 ? x : y, 1.0));
  }

  Point model_direction(const Vector3& direction) const {
    return unit(view_.along(direction, 1.0));
  }

  // Proportional to the force, but kept long enough to be seen: with a largest force of 200, a
  // force of 100 gets 25 points and one of 40 would get 10 and is raised to 12. With no force to
  // compare with, the full length is returned.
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
    // Where the members lie close together the deformed shape (thin) and
    // the supports go under them, so that their colours stay seen.
    if (dense_) {
      deformed();
      supports();
      members();
    } else {
      members();
      deformed();
      supports();
    }
    for (const auto& spring : s_.springs) springs(spring);
    for (const auto& settlement : s_.settlements) settled(settlement);
    node_circles();
    hinges();
    if (s_.dimensions == 3) axis_triad();
    // The loads and reactions first: of all the labels they matter most.
    loads();
    reactions();
    place_after_arrows();
    if (!dense_) {
      node_numbers();
      member_numbers_and_forces();
    }
    title_block();
    page_ = nullptr;
    return page;
  }

  // The warning that says the structure is a mechanism, its first sentence
  // whole.
  std::string mechanism_title() const {
    for (const std::string& warning : s_.warnings) {
      if (warning.find("mecanismo") != std::string::npos) return first_sentence(warning);
    }
    const std::string line = s_.warnings.empty() ? "" : first_sentence(s_.warnings.front());
    return line.empty() ? "La estructura es un mecanismo." : line;
  }

  // The page's title, wrapped to the page's width, centred at its top.
  void title(const std::string& text) {
    double y = 22.0;
    for (const std::string& line :
         wrapped_lines(text, kBlockRight - kBlockLeft, kTitleSize, true)) {
      Text t{{kPageWidth / 2.0, y}, line, kTitleSize, Anchor::kMiddle, kBlack, 0.0, true, "título"};
      placer_.block(bounds(text_area(t)));
      add(t);
      y += kTitleSize + 3.0;
    }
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
      placer_.block_line(line.points[0], line.points[1], line.width / 2.0 + 0.5);
      add(line);
    }
  }

  void deformed() {
    if (factor_ <= 0.0) return;
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      Line line{
          {}, dense_ ? 0.6 : 1.2, kDeformed, true, "deformada " + number(static_cast<long>(e + 1))};
      if (const auto member = bent(e)) {
        const int pieces = pieces_of(e, 24);
        for (int k = 0; k <= pieces; ++k) {
          line.points.push_back(
              view_.to_page(moved_point(e, *member, member->length * k / pieces, factor_)));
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

  // A base line with slanted ticks on the side that `down` points to, which must be a unit vector
  // because the lengths here are in points.
  void ground(Point centre, Point down, double half, const std::string& tag) {
    const Point side = perpendicular(down);
    add(Line{{centre - half * side, centre + half * side}, 1.2, kBlack, false, tag + " base"});
    // Seven ticks: with a half width of 12 they stand at -12, -8, -4, 0, 4, 8 and 12. The small
    // allowance keeps the last one when the repeated additions end just above the half width.
    for (double k = -half; k <= half + 1e-9; k += half / 3.0) {
      const Point from = centre + k * side;
      add(Line{{from, from + 5.0 * down - 3.0 * side}, 0.6, kBlack, false, tag + " rayado"});
    }
  }

  void supports() {
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) support(static_cast<std::int32_t>(n + 1));
  }

  void support(std::int32_t node) {
    const auto& record = s_.nodes[node - 1];
    const int translations = s_.dimensions;
    int held = 0;
    for (int k = 0; k < translations; ++k) held += record.restrained[k] ? 1 : 0;
    const bool fixed_rotation = frame_ && record.restrained[static_cast<std::size_t>(turning_)];
    if (held == 0 && !fixed_rotation) return;
    const std::string tag = "apoyo " + number(node);
    const Point p = at(node);
    const Point away_direction = away(node);
    Point down{0.0, 1.0};
    if (translations == 2 && held == 1) {
      // A roller rolls along the plane normal to its held axis, on the side
      // away from the members.
      down = node_axis(node, record.restrained[0] ? 0 : 1);
      // A roller at the end of a level line of members stands under it.
      const double along = down.x * away_direction.x + down.y * away_direction.y;
      if (along < -1e-9 || (std::abs(along) <= 1e-9 && down.y < 0.0)) down = -1.0 * down;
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

  // Nodes as small circles, but where the members lie close together:
  // there the circles would hide the members' colours.
  void node_circles() {
    if (dense_) return;
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      const std::int32_t node = static_cast<std::int32_t>(n + 1);
      add(Circle{at(node), kNodeRadius, true, kWhite, 1.0, kBlack, "nodo " + number(node)});
    }
  }

  // The global axes of a space structure as the view turns them, at the
  // drawing's lower left, each letter beyond its arrow's tip.
  void axis_triad() {
    constexpr Point kOrigin{60.0, 440.0};
    constexpr double kLength = 28.0;
    std::array<Point, 3> tips;
    for (int k = 0; k < 3; ++k) {
      Vector3 axis{0.0, 0.0, 0.0};
      axis[k] = 1.0;
      tips[k] = kOrigin + kLength * view_.along(axis, 1.0);
      const std::string name(1, static_cast<char>('X' + k));
      add(Arrow{kOrigin, tips[k], 1.0, kBlack, "eje " + name});
      placer_.block_line(kOrigin, tips[k], 2.5);
    }
    for (int k = 0; k < 3; ++k) {
      const std::string name(1, static_cast<char>('X' + k));
      std::vector<Point> places{tips[k] + 7.0 * unit(tips[k] - kOrigin)};
      for (const Point& q : around(tips[k], 7.0)) places.push_back(q);
      label(Text{tips[k], name, 8.5, Anchor::kMiddle, kBlack, 0.0, true, "eje " + name + " nombre"},
            places);
    }
  }

  void node_numbers() {
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      const std::int32_t node = static_cast<std::int32_t>(n + 1);
      const Point p = at(node);
      std::vector<Point> places;
      // The first place is turned about 35 degrees off the direction away from the members,
      // because the support symbol and some reaction arrows lie along that direction itself.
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
    for (double k : {1.0, 1.6, -1.0, -1.6, 2.4, -2.4}) {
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
            beside(e, 9.0));
      if (forces && e < s_.member_forces.size()) {
        const double n = s_.member_forces[e][0];
        Colour colour = force_colour(n, largest);
        if (colour == kGrey) colour = kDarkGrey;
        // A force at the rounding level of the largest is shown as the 0 it
        // is; the colour of the member, not the sign, tells tension.
        const double zero = std::max(zero_below_, kRoundingShare * largest);
        label(Text{a, format_value(n, zero), 8.0, Anchor::kMiddle, colour, reading_angle(b - a),
                   false, "axial " + which},
              beside(e, -9.0));
      }
    }
  }

  // An arrow ending `gap` short of `tip`, pointing along `direction`, its
  // value beside its tail.
  void arrow_to(Point tip, Point direction, double length, double gap, const Colour& colour,
                const std::string& value, const std::string& tag) {
    const Point end = tip - gap * direction;
    const Point start = end - length * direction;
    add(Arrow{start, end, 1.4, colour, tag});
    placer_.block_line(start, end, 3.0);
    // Farther out than other labels may go: an arrow's value is what the
    // drawing most needs to show.
    std::vector<Point> places{start - 10.0 * direction};
    for (const Point& q : around(start, 10.0, 6)) places.push_back(q);
    // Beside the shaft, and on along its line.
    const Point side = perpendicular(direction);
    for (double t : {0.5, 0.25, 0.75}) {
      for (double k : {10.0, -10.0, 16.0, -16.0}) {
        places.push_back(start + t * length * direction + k * side);
      }
    }
    for (double k : {20.0, 30.0, 40.0}) places.push_back(start - k * direction);
    label_after_arrows(Text{start, value, 8.0, Anchor::kMiddle, colour, 0.0, false, tag + " valor"},
                       places, start);
  }

  // A curved arrow around a node for a moment, counter-clockwise when
  // positive.
  void moment_arrow(Point centre, double moment, const Colour& colour, const std::string& value,
                    const std::string& tag) {
    constexpr double kRadius = 15.0;
    Line arc{{}, 1.2, colour, false, tag};
    const double sign = moment >= 0.0 ? 1.0 : -1.0;
    for (int k = 0; k <= 16; ++k) {
      const double angle = (-60.0 + 240.0 * k / 16.0) * kDegree;
      arc.points.push_back(centre + kRadius * Point{std::cos(angle), -std::sin(angle)});
    }
    if (sign < 0.0) std::reverse(arc.points.begin(), arc.points.end());
    const Point tip = arc.points.back();
    const Point before = arc.points[arc.points.size() - 2];
    const Point d = unit(tip - before);
    for (std::size_t k = 0; k + 1 < arc.points.size(); ++k) {
      placer_.block_line(arc.points[k], arc.points[k + 1], 1.5);
    }
    add(arc);
    add(Polygon{{tip + 3.0 * d, tip - 4.0 * d + 3.0 * perpendicular(d),
                 tip - 4.0 * d - 3.0 * perpendicular(d)},
                true,
                colour,
                0.0,
                colour,
                tag + " punta"});
    label_after_arrows(
        Text{centre, value, 8.0, Anchor::kMiddle, colour, 0.0, false, tag + " valor"},
        around(centre, kRadius + 8.0));
  }

  // An arrow's value: its size, the arrow shows which way; in space, with
  // the axis it acts along ("Rz = 12 kN").
  std::string arrow_text(const char* letter, int k, double value) const {
    const std::string size = format_magnitude(value, zero_below_) + " " + s_.force_unit;
    return s_.dimensions == 3 ? letter + std::string(axis_name(k)) + " = " + size : size;
  }
  std::string moment_text(double value) const {
    return format_magnitude(value, zero_below_) + " " + s_.force_unit + "·" + s_.length_unit;
  }
  // A load's size where its arrows show which way it acts.
  std::string force_text(double value) const {
    return format_magnitude(value, zero_below_) + " " + s_.force_unit;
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
          placer_.block_line(p + 5.0 * direction, p + 25.0 * direction, 3.0);
          label_after_arrows(
              Text{p, "Δ = " + format_magnitude(v, zero_below_) + " " + s_.length_unit, 8.0,
                   Anchor::kMiddle, kLoad, 0.0, false, tag + " valor"},
              around(p + 25.0 * direction, 12.0));
        } else {
          arrow_to(p, direction, arrow_length(v), kNodeRadius + 1.0, kLoad, arrow_text("P", k, v),
                   tag);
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
              ? "ΔT = " + format_value(action.second, zero_below_) +
                    " (α = " + format_value(action.first) + ")"
              : "ΔL = " + format_value(action.first, zero_below_) + " " + s_.length_unit;
      const Point a = at(s_.members[e].start);
      const Point b = at(s_.members[e].end);
      label_after_arrows(Text{a, text, 8.0, Anchor::kMiddle, kLoad, reading_angle(b - a), false,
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
      const std::string size = format_magnitude(load.value, zero_below_) + " " + s_.force_unit;
      if (load.kind > 2) {
        further_member_load(load, a, b, length, local_y, tag);
      } else if (load.kind == 1) {
        constexpr double kHeight = 18.0;
        const Point ta = a - kHeight * direction;
        const Point tb = b - kHeight * direction;
        add(Line{{ta, tb}, 1.0, kLoad, false, tag + " uniforme"});
        placer_.block({std::min({a.x, b.x, ta.x, tb.x}), std::min({a.y, b.y, ta.y, tb.y}),
                       std::max({a.x, b.x, ta.x, tb.x}), std::max({a.y, b.y, ta.y, tb.y})});
        // An arrow every few points of the member, at most nine.
        const int spaces = pieces_of(e, 16) / 2;
        for (int k = 0; k <= spaces; ++k) {
          const Point tip = a + (static_cast<double>(k) / spaces) * (b - a);
          add(Arrow{tip - kHeight * direction, tip, 0.8, kLoad, tag});
        }
        const Point middle = a + 0.5 * (b - a) - (kHeight + 9.0) * direction;
        label_after_arrows(Text{middle, size + "/" + s_.length_unit, 8.0, Anchor::kMiddle, kLoad,
                                0.0, false, tag + " valor"},
                           around(middle, 8.0));
      } else {
        const double t = length > 0.0 ? load.distance / length : 0.0;
        const Point tip = a + t * (b - a);
        arrow_to(tip, direction, std::max(20.0, 35.0 * std::abs(load.value) / largest), 0.0, kLoad,
                 size, tag);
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
               format_magnitude(v[0], zero_below_) + " a " + force_text(v[1]) + per);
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
        const std::string text =
            load.kind == 7
                ? "(" + format_value(gx) + ", " + format_value(gy) + " " + s_.force_unit + per + ")"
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
        arrow_to(p, model_direction(axis), arrow_length(v), 20.0, kReaction, arrow_text("R", k, v),
                 tag);
      }
      if (frame_ && reaction.value[2] != 0.0) {
        moment_arrow(p, reaction.value[2], kReaction, moment_text(reaction.value[2]),
                     tag + " momento");
      }
    }
  }

  // --- The title block ---

  // One line of the block (or more: a long one is wrapped).
  void block_text(double& y, const std::string& text, const std::string& tag,
                  const Colour& colour = kBlack, double size = 8.5, bool bold = false) {
    for (const std::string& line :
         wrapped_lines(text, kBlockRight - kBlockLeft - 20.0, size, bold)) {
      add(Text{{kBlockLeft + 10.0, y}, line, size, Anchor::kStart, colour, 0.0, bold, tag});
      y += size + 3.0;
    }
  }

  // The frame of the title block and its first line, the run's title; the
  // place of the next line.
  double block_head() {
    add(Polygon{{{kBlockLeft, kBlockTop},
                 {kBlockRight, kBlockTop},
                 {kBlockRight, kBlockBottom},
                 {kBlockLeft, kBlockBottom}},
                false,
                kWhite,
                0.8,
                kBlack,
                "cuadro de rótulo"});
    double y = kBlockTop + 12.0;
    block_text(y, s_.program + ": " + s_.title, "rótulo título", kBlack, 10.0, true);
    y += 1.0;
    return y;
  }

  std::string units_and_scale() const {
    return "Unidades: longitud " + s_.length_unit + ", fuerza " + s_.force_unit +
           ".   Escala del dibujo: 1 cm = " + format_value(kPointsPerCentimetre / view_.scale) +
           " " + s_.length_unit + ".";
  }

  // What the page leaves unwritten, if anything.
  void omissions(double& y) {
    const int left_out = placer_.left_out();
    if (left_out > 0) {
      block_text(
          y,
          counted(left_out, "valor o número que no cabía", "valores o números que no cabían") +
              " sin tapar otro texto o un elemento " +
              (left_out == 1 ? "no se escribió" : "no se escribieron") +
              "; todos los valores están en el informe.",
          "rótulo omitidos");
    }
  }

  std::string deformed_legend() const {
    const std::string largest = format_value(largest_motion_) + " " + s_.length_unit;
    if (s_.mechanism) {
      // A mode has a shape and no size: its scale is the drawing's choice.
      return "Modo del mecanismo (línea discontinua): la forma en que se mueve sin deformarse, "
             "sin tamaño propio; lo que más se mueve es el " +
             largest_where_ + ".";
    }
    const std::string drawn = format_value(factor_ * largest_motion_) + " " + s_.length_unit;
    std::string how;
    if (factor_ > 1.0) {
      how = "aumentada " + format_value(factor_) + " veces";
    } else if (factor_ < 1.0) {
      how = "reducida " + format_value(1.0 / factor_) + " veces";
    } else {
      how = "sin aumentar ni reducir";
    }
    return "Deformada (línea discontinua) " + how + ": el desplazamiento mayor, " + largest +
           " en el " + largest_where_ + ", se dibuja como " + drawn + ".";
  }

  void title_block() {
    double y = block_head();
    block_text(y, units_and_scale(), "rótulo escalas");
    const std::string scale =
        format_value(largest_force_ * kPointsPerCentimetre / kLongestArrow) + " " + s_.force_unit;
    if (largest_force_ > 0.0) {
      block_text(y,
                 arrows_named() + ": 1 cm = " + scale +
                     " (las menores se alargan hasta un mínimo legible).",
                 "rótulo flechas");
    }
    if (factor_ > 0.0) {
      block_text(y, deformed_legend(), "rótulo deformada", kDeformed);
    } else {
      block_text(y, "Sin desplazamientos.", "rótulo deformada", kDeformed);
    }
    if (!frame_ && !s_.mechanism) axial_legend(y);
    block_text(y, colours_and_signs(), "rótulo cargas");
    if (dense_) {
      block_text(y,
                 std::string("Sin números de nodo ni de elemento") +
                     (!frame_ && !s_.mechanism ? " ni fuerzas en los elementos" : "") +
                     ": los elementos miden en el dibujo " + centimetres(median_length_) +
                     " cm (mediana), menos de los " + centimetres(kLegibleMember) +
                     " cm que necesitan para leerse; están en el informe.",
                 "rótulo densidad");
    }
    omissions(y);
  }

  // What the force arrows stand for.
  std::string arrows_named() const {
    const bool loads = s_.load_type == 1 && !s_.nodal_loads.empty();
    const bool reactions = !s_.reactions.empty();
    if (loads && reactions) return "Flechas de las cargas en los nodos y de las reacciones";
    return loads ? "Flechas de las cargas en los nodos" : "Flechas de las reacciones";
  }

  // What is green and what purple, and where the signs went.
  std::string colours_and_signs() const {
    const std::string arrows =
        "sin signo: el sentido lo da la flecha" +
        std::string(s_.dimensions == 3 ? ", y la letra el eje (ejes globales abajo a la "
                                         "izquierda)."
                                       : ".");
    switch (s_.load_type) {
      case 2:
        return "Desplazamientos impuestos en verde y reacciones en morado; sus valores se escriben " +
               arrows;
      case 3:
        return "Cambios de temperatura en verde, con su signo; reacciones en morado, " + arrows;
      case 4:
        return "Errores de longitud en verde, con su signo; reacciones en morado, " + arrows;
      default:
        return "Cargas en verde y reacciones en morado; sus valores se escriben " + arrows;
    }
  }

  void axial_legend(double& y) {
    add(Text{{kBlockLeft + 10.0, y},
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
    y += 11.5;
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
    labelled_ends_.assign(s_.nodes.size(), {});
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
    diagram_zero_ = std::max(zero_below_, kRoundingShare * largest);
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      placer_.block_line(at(s_.members[e].start), at(s_.members[e].end), 1.5);
    }
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      const Point p = at(static_cast<std::int32_t>(n + 1));
      placer_.block({p.x - 3, p.y - 3, p.x + 3, p.y + 3});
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

  // Maps x to the page by its share of the length, and so depends on the drawing's scale being the
  // same along the whole member. A zero length gives the start node.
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
    const int pieces = pieces_of(e, 48);
    for (int k = 0; k <= pieces; ++k) xs.push_back(length * k / pieces);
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

  // A value written at a member's end, kept per node: the same action
  // passing from one member into the next is written once.
  struct EndValue {
    std::string text;
    double action = 0.0;  // the record's end force or moment on the member
  };
  std::vector<std::vector<EndValue>> labelled_ends_;

  // The record's end force or moment of member e that the diagram's value
  // at that end stands for.
  double end_action(Diagram which, std::size_t e, bool at_start) const {
    const int component = which == Diagram::kAxial ? 0 : which == Diagram::kShear ? 1 : 2;
    return s_.member_forces[e][static_cast<std::size_t>(component + (at_start ? 0 : 3))];
  }

  // Whether the value at a member's end was written for another member
  // at the node: equal in size, and the actions on the two ends opposite
  // (what one member gives the node the other takes from it).
  bool written_at_node(std::int32_t node, const std::string& text, double action) {
    auto& written = labelled_ends_[node - 1];
    for (const EndValue& other : written) {
      const double size = std::max(std::abs(action), std::abs(other.action));
      if (other.text == text && std::abs(action + other.action) <= 1e-6 * size) return true;
    }
    written.push_back({text, action});
    return false;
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
      if ((x == 0.0 || x == length) && e < s_.member_forces.size() && which != Diagram::kAxial) {
        const bool start = x == 0.0;
        const std::int32_t node = start ? s_.members[e].start : s_.members[e].end;
        if (written_at_node(node, format_magnitude(v, diagram_zero_),
                            end_action(which, e, start))) {
          continue;
        }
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
    label(Text{tip, format_magnitude(value, diagram_zero_), 8.0, anchor, kBlack, 0.0, false,
               tag + " valor"},
          places);
  }

  void diagram_legend(Diagram which) {
    double y = block_head();
    block_text(y, units_and_scale(), "rótulo escalas");
    switch (which) {
      case Diagram::kMoment:
        block_text(y,
                   "Valores sin signo: el diagrama se dibuja del lado de la fibra en tensión. "
                   "Un momento que pasa de un elemento al siguiente por un nodo se escribe una "
                   "vez.",
                   "rótulo convención");
        break;
      case Diagram::kShear:
        block_text(y,
                   "Valores sin signo: la cortante positiva (la parte izquierda del corte sube, "
                   "V = dM/dx) se dibuja a la izquierda del elemento yendo de su nodo inicial al "
                   "final (su eje y local), la negativa al otro lado.",
                   "rótulo convención");
        break;
      case Diagram::kAxial:
        block_text(y,
                   "Valores sin signo: la tensión (azul) se dibuja a la izquierda del elemento "
                   "yendo de su nodo inicial al final (su eje y local), la compresión (rojo) al "
                   "otro lado.",
                   "rótulo convención");
        break;
    }
    omissions(y);
  }
};

}  // namespace

double magnification(double largest_displacement, double size) {
  // Written as negated comparisons so that a NaN is caught too. Callers read 0 as "no deformed
  // shape to draw".
  if (!(largest_displacement > 0.0) || !(size > 0.0) || !std::isfinite(largest_displacement)) {
    return 0.0;
  }
  // Aims at a largest drawn displacement of 5 % of the structure's size, then rounds down to 1, 2
  // or 5 times a power of ten. For a size of 10 and a displacement of 0.002 the aim is 250 and the
  // result 200. Rounding down leaves the drawn motion between 2 % and 5 % of the size.
  const double wanted = 0.05 * size / largest_displacement;
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  for (double step : {5.0, 2.0, 1.0}) {
    // The allowance lets an aim that rounding left just under a step still reach it.
    if (step * power <= wanted * (1.0 + 1e-12)) return step * power;
  }
  // Reached when rounding in the logarithm puts the power slightly above the aim.
  return power;
}

Colour force_colour(double force, double largest) {
  // Grey also covers a structure without forces, where there is no largest to compare with and the
  // sign would mean nothing.
  if (largest <= 0.0 || std::abs(force) <= kNearZero * largest) return kGrey;
  return force > 0.0 ? kTension : kCompression;
}

double force_width(double force, double largest) {
  if (largest <= 0.0) return 1.0;
  // From 1 for no force to 5 for the largest; half the largest gives 3. The cap holds if a caller
  // passes a force above `largest`.
  return 1.0 + 4.0 * std::min(1.0, std::abs(force) / largest);
}

std::string format_value(double value, double zero_below) {
  if (std::abs(value) < zero_below) value = 0.0;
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

std::string format_magnitude(double value, double zero_below) {
  return format_value(std::abs(value), zero_below);
}

std::string drawable_text(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = truss::text_detail::char_bytes_at(text, i);
    if (c >= 0x80 && length == 1) {
      // Latin-1: the byte is the code point. Its controls (0x80-0x9F) draw
      // nothing.
      if (c >= 0xA0) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    } else if (c == '\t') {
      out += ' ';
    } else if (c >= 0x20 && c != 0x7F &&
               !(c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::vector<std::string> wrapped_lines(const std::string& text, double width, double size,
                                       bool bold) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    const std::string word = text.substr(from, to - from);
    from = to + 1;
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && text_width(longer, size, bold) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

Scene build_scene(const truss::SolvedStructure& structure) {
  // The texts of the data as they can be drawn; the rest as it is.
  truss::SolvedStructure drawable = structure;
  drawable.title = drawable_text(structure.title);
  drawable.length_unit = drawable_text(structure.length_unit);
  drawable.force_unit = drawable_text(structure.force_unit);
  for (std::string& warning : drawable.warnings) {
    std::string lines;
    std::size_t from = 0;
    // Line by line: the line ends stay, for the sentence to be found.
    while (from <= warning.size()) {
      std::size_t to = warning.find('\n', from);
      if (to == std::string::npos) to = warning.size();
      lines +=
          (from > 0 ? "\n" : "") + drawable_text(std::string_view(warning).substr(from, to - from));
      from = to + 1;
    }
    warning = lines;
  }
  return Builder(drawable).build();
}

}  // namespace draw
