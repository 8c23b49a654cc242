// The plane of the drawing and the scale that fits the structure.
#include "draw/view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace draw {

namespace {

double dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

Point View::to_page(const Vector3& position) const {
  // Page y grows downward, so the up component is subtracted: with scale 2, origin (100, 300) and
  // the default axes, (10, 5, 0) lands on (120, 290).
  return {origin.x + scale * dot(position, right), origin.y - scale * dot(position, up)};
}

Point View::along(const Vector3& direction, double length) const {
  // The origin is left out because this is an offset to add to a page point, but y is flipped as
  // in to_page.
  return {length * dot(direction, right), -length * dot(direction, up)};
}

double least_visible_fraction(const truss::SolvedStructure& structure, const Vector3& right,
                              const Vector3& up) {
  double least = 1.0;
  for (const auto& member : structure.members) {
    // Members number their nodes from 1, hence the subtraction before indexing.
    const auto& a = structure.nodes[member.start - 1].position;
    const auto& b = structure.nodes[member.end - 1].position;
    const Vector3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double length = std::sqrt(dot(d, d));
    // A member of no length has no direction, and dividing by zero below would give NaN.
    if (length == 0.0) continue;
    // With right and up perpendicular unit vectors, the ratio is 1 for a member lying in the page
    // and 0 for one seen end-on.
    least = std::min(least, std::hypot(dot(d, right), dot(d, up)) / length);
  }
  return least;
}

std::array<Vector3, 2> axonometric_axes(const truss::SolvedStructure& structure) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  std::array<Vector3, 2> best{};
  double best_fraction = -1.0;
  // From the usual view (from the front right, somewhat above) outward, so
  // that among equally good views the familiar one wins.
  for (int turn = 0; turn < 72; ++turn) {
    // Integer division makes the offsets 0, 5, -5, 10, -10 and so on up to 180, so the 72 turns
    // cover the full circle in steps of 5 degrees.
    const int offset = (turn + 1) / 2 * 5 * (turn % 2 ? 1 : -1);
    const double azimuth = (-60 + offset) * kDegree;
    for (int elevation_degrees : {25, 20, 30, 15, 35, 40}) {
      const double elevation = elevation_degrees * kDegree;
      const Vector3 right{-std::sin(azimuth), std::cos(azimuth), 0.0};
      const Vector3 up{-std::sin(elevation) * std::cos(azimuth),
                       -std::sin(elevation) * std::sin(azimuth), std::cos(elevation)};
      double fraction = least_visible_fraction(structure, right, up);
      for (int k = 0; k < 3; ++k) {
        Vector3 axis{0.0, 0.0, 0.0};
        axis[k] = 1.0;
        fraction = std::min(fraction, std::hypot(dot(axis, right), dot(axis, up)));
      }
      // The margin keeps rounding noise from replacing an earlier view with an equally good later
      // one.
      if (fraction > best_fraction + 1e-6) {
        best_fraction = fraction;
        best = {right, up};
      }
    }
  }
  return best;
}

View fit_view(const truss::SolvedStructure& structure, const Box& box,
              const std::vector<Vector3>& extra) {
  View view;
  if (structure.dimensions == 3) {
    const auto axes = axonometric_axes(structure);
    view.right = axes[0];
    view.up = axes[1];
  }
  double low_x = std::numeric_limits<double>::max();
  double low_y = low_x;
  double high_x = -low_x;
  double high_y = -low_x;
  auto take = [&](const Vector3& p) {
    const double x = dot(p, view.right);
    const double y = dot(p, view.up);
    low_x = std::min(low_x, x);
    high_x = std::max(high_x, x);
    low_y = std::min(low_y, y);
    high_y = std::max(high_y, y);
  };
  for (const auto& node : structure.nodes) take(node.position);
  for (const auto& p : extra) take(p);
  // With no points the limits are still inverted; collapsing them to zero keeps width and height
  // from going negative.
  if (low_x > high_x) low_x = high_x = low_y = high_y = 0.0;
  const double width = high_x - low_x;
  const double height = high_y - low_y;
  const double box_width = box.right - box.left;
  const double box_height = box.bottom - box.top;
  double scale = std::numeric_limits<double>::max();
  // The tighter direction decides: a 10 by 4 structure in a 200 by 100 box gets min(20, 25) = 20.
  // A zero extent sets no limit.
  if (width > 0.0) scale = box_width / width;
  if (height > 0.0) scale = std::min(scale, box_height / height);
  if (scale == std::numeric_limits<double>::max()) scale = 1.0;
  view.scale = scale;
  // Centred in the box.
  view.origin.x = (box.left + box.right) / 2.0 - scale * (low_x + high_x) / 2.0;
  // The sign is opposite to that of x because y is flipped: heights 0 to 4 at scale 20 in a box
  // from 50 to 150 give origin 140, so they span 140 to 60.
  view.origin.y = (box.top + box.bottom) / 2.0 + scale * (low_y + high_y) / 2.0;
  return view;
}

}  // namespace draw
