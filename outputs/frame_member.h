// Along one frame member: its internal forces in the signs of the usual beam
// diagrams and its bent shape, from the end forces, end displacements and
// the loads along it, for the drawings and the report's largest moments.
//
// x runs from the start node (0) to the end node (the length). Bending
// moment positive when the fibre on the member's local y side (the left of
// the way from start to end) is in compression, shear the derivative of that
// moment, axial force positive in tension.
#ifndef OUTPUTS_FRAME_MEMBER_H_
#define OUTPUTS_FRAME_MEMBER_H_

#include <array>
#include <cstddef>
#include <vector>

#include "outputs/solved_structure.h"

namespace truss {

// One load in member axes. Kinds: 1 uniform across the whole member, 2
// concentrated across, 3 linear across from `value` at `distance` to
// `end_value` at `end_distance`, 4 uniform along the whole member, 5
// concentrated along, 6 a concentrated moment (counter-clockwise). The
// record's kinds 7 and 8, in global axes, come as a 3 and a 4.
struct LoadAlong {
  int kind = 1;
  double value = 0.0;     // toward local y (along: toward the end node)
  double distance = 0.0;  // of a concentrated load, from the start
  double end_value = 0.0;
  double end_distance = 0.0;
};

struct FrameMember {
  double length = 0.0;
  double cosine = 1.0;  // of the member's direction from global x
  double sine = 0.0;
  double flexural_rigidity = 0.0;  // E I
  double axial_rigidity = 0.0;     // E A
  // The curvature a temperature difference gives the member free of
  // restraint (its records' alpha times difference over depth, summed),
  // bending it toward local y where the face at -y is the warmer.
  double thermal_curvature = 0.0;
  std::array<double, 6> forces{};  // as the record holds them
  std::array<double, 6> motion{};  // end displacements in member axes: u, v, rotation
  std::vector<LoadAlong> loads;
};

// Member `index` (from 0) of a frame; `displacements` per node in global axes
// (the results, or a mechanism's mode, whose members carry no load).
FrameMember frame_member(const SolvedStructure& structure, std::size_t index,
                         const std::vector<NodeValues>& displacements, bool with_loads);

double bending_moment(const FrameMember& member, double x);
// Just past x where a concentrated load acts at x.
double shear_force(const FrameMember& member, double x);
double axial_force(const FrameMember& member, double x);
// The displacement of the point at x, in member axes (along, across): the
// elastic line of the member under its end forces and loads (the moment
// over E I and the thermal curvature, integrated twice; the axial force
// over E A once) through its end displacements, so that a released end
// takes the member's own rotation. Without E I, the cubic of the end
// displacements and rotations.
std::array<double, 2> bent_displacement(const FrameMember& member, double x);

// Where the moment diagram's values are worth writing: the ends, under each
// concentrated load and where the shear crosses zero under a uniform load.
std::vector<double> moment_extremes(const FrameMember& member);
// Where the moment or the axial diagram jumps (a concentrated moment, a
// concentrated load along the member): the value at x is the one before.
std::vector<double> jumps(const FrameMember& member, bool moment);
// The moment of largest size along the member (the first place of it, on
// either side of a jump) and its distance from the start.
std::array<double, 2> largest_moment(const FrameMember& member);

// The largest moment of every member of a solved frame, as above.
std::vector<std::array<double, 2>> largest_moments(const SolvedStructure& structure);

// Where the shear diagram jumps or ends: the ends and each concentrated load.
std::vector<double> shear_breaks(const FrameMember& member);

}  // namespace truss

#endif  // OUTPUTS_FRAME_MEMBER_H_
