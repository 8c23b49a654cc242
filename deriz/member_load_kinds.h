// The member loads beyond a perpendicular load over the whole member or at
// a point: their kinds, their values and their fixed-end forces.
//
// A member-load row is member, kind and up to four values:
//   3  w1, w2, a, b   perpendicular, linear from w1 at a to w2 at b
//   4  p              axial per unit length, toward the end node
//   5  P, a           axial, concentrated at a
//   6  M, a           a moment at a, counter-clockwise
//   7  qx, qy         per unit length of the member, in global x and y
//   8  q              in global y per unit of horizontal projection
// Distances are from the start node. Kinds 7 and 8 keep the member's
// direction (cosine, sine), worked out when the row is read, in the row's
// last two words, so that both precisions turn the load the same way.
#ifndef DERIZ_MEMBER_LOAD_KINDS_H_
#define DERIZ_MEMBER_LOAD_KINDS_H_

namespace frame {

inline constexpr int kLinearLoad = 3;
inline constexpr int kAxialUniformLoad = 4;
inline constexpr int kAxialConcentratedLoad = 5;
inline constexpr int kConcentratedMoment = 6;
inline constexpr int kGlobalLoad = 7;
inline constexpr int kProjectedLoad = 8;
inline constexpr int kLastLoadKind = kProjectedLoad;
// A temperature record (TEMPERATURAS) kept as a member-load row of its own
// kind, never typed: coefficient, uniform change, difference (face at
// local -y less face at local +y) and depth.
inline constexpr int kTemperature = 9;
// A hinge record (ARTICULACIONES) kept the same way: its released ends
// (1 start, 2 end, 3 both), for the double check and the outputs.
inline constexpr int kRelease = 10;
// A settlement (ASENTAMIENTOS) of a support, kept once for each member end
// at it: the end (1 start, 2 end) and the settlement in member axes (along,
// across, rotation), turned when read.
inline constexpr int kSettlementEnd = 11;
// The settlement record itself, for the outputs: member 0 (so that it acts
// on no member), kind, node and the settlement in the node's axes.
inline constexpr int kSettlementRecord = 12;

// The values a record of `kind` (1 to 8) gives after its member and kind.
int load_values(int kind);
// Whether the load is given in global axes: the element turns it by the
// member's direction, which it puts in the values' third and fourth places.
constexpr bool in_global_axes(int kind) { return kind == kGlobalLoad || kind == kProjectedLoad; }

// Adds to `fixed_end` (member axes: I axial, I shear, I moment, J axial,
// J shear, J moment) the forces of the held ends under one load of kind 3
// to 8 with the row's four `values`, on a member of `length`. Real is float
// or double.
template <typename Real>
void add_fixed_end_forces_of_kind(int kind, const Real* values, Real length, Real* fixed_end);

// The same for a temperature row, whose forces the section's area,
// inertia and modulus give: held ends push the expansion back and hold
// the curvature straight.
template <typename Real>
void add_temperature_fixed_end_forces(const Real* values, Real area, Real inertia, Real modulus,
                                      Real* fixed_end);

// The load's components along the member and across it, per unit length,
// of a load of kind 7 or 8 (values as in the row).
template <typename Real>
void member_axes_load(int kind, const Real* values, Real& along, Real& across);

}  // namespace frame

#endif  // DERIZ_MEMBER_LOAD_KINDS_H_
