// How the model's coordinates land on the page: the plane of the drawing
// (x right and y up for plane structures, an axonometric view for space
// ones) and the scale that fits the structure into a box of the page.
#ifndef DRAW_VIEW_H_
#define DRAW_VIEW_H_

#include <array>
#include <vector>

#include "draw/scene.h"
#include "outputs/solved_structure.h"

namespace draw {

using Vector3 = std::array<double, 3>;

struct Box {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

struct View {
  Vector3 right{1.0, 0.0, 0.0};  // model directions of the page's right and up
  Vector3 up{0.0, 1.0, 0.0};
  double scale = 1.0;  // points per model length unit
  Point origin;        // the page point of the model's origin

  Point to_page(const Vector3& position) const;
  // A model direction (a displacement, a force) as a page vector of
  // `length` points per model unit of the vector.
  Point along(const Vector3& direction, double length) const;
};

// The axonometric directions for a space structure: of a set of views from
// above, the one in which the shortest-looking member, or global axis,
// keeps the largest part of its length, so that no member is seen end-on
// and an arrow along an axis is not taken for one along another.
std::array<Vector3, 2> axonometric_axes(const truss::SolvedStructure& structure);

// The part of its length that the shortest-looking member keeps in the view.
double least_visible_fraction(const truss::SolvedStructure& structure, const Vector3& right,
                              const Vector3& up);

// The view of `structure` filling `box`, the `extra` points (deformed
// positions) kept inside it too.
View fit_view(const truss::SolvedStructure& structure, const Box& box,
              const std::vector<Vector3>& extra = {});

}  // namespace draw

#endif  // DRAW_VIEW_H_
