// Member stiffness and banded assembly, and the checks that come before.
//
// RIGEB forms, member by member, the stiffness of a bar in the nodal axes
// of its end nodes, writes the member record that the report reads back
// (equation numbers, force-recovery matrix, and in the plane program the
// fixed-end forces of a temperature change or length error) to the element
// scratch file, and hands the matrix to ENSAM, which adds it into the band
// matrix and keeps the half-bandwidth. The plane program turns nodal axes
// by the support-plane inclination of each node; the space program uses
// the global axes.
//
// Member record on the scratch unit, one per member in member order:
//   plane: 4 int32 equation numbers, 16 floats R column-major, 4 floats
//          fixed-end forces (member axes: I axial, I across, J axial, J across)
//   space: 6 int32 equation numbers, 36 floats R column-major
// R maps the member's displacements in nodal axes to its end forces in
// member axes.
#ifndef TRUSS_STIFFNESS_H_
#define TRUSS_STIFFNESS_H_

#include <cstdint>

#include "truss/work_array.h"

namespace truss {

// Length of the member from node i to node j over the first `dimensions`
// coordinates: squares as products, the y term first, then x (and z), so
// that the checks and the stiffness agree to the last bit.
float member_length(const RealTable& xyz, int dimensions, std::int32_t i, std::int32_t j);

// A member's direction from I to J, counter-clockwise from global x, in
// [0, 2*pi). A vertical member gets a tiny dx so that the quotient exists.
float member_angle(float dx, float dy, float pi);

// For n-square column-major matrices: the force-recovery matrix r = k*T and
// the stiffness in nodal axes g = T'*r, sums accumulated from 0 in order.
void member_matrices(int n, const float* k, const float* t, float* r, float* g);

// Refuses the problem when a member joins two nodes at the same point (its
// stiffness would divide by a zero length), naming the member and its nodes.
// Also refuses end nodes outside 1 to `nodes`, which have no coordinates.
void check_member_lengths(Word* coord, Word* conn, std::int32_t nodes,
                          std::int32_t elements);

// The half-bandwidth that assembly will reach: ndof * (largest |I - J| + 1),
// and at least 1, so that the partition can be checked before assembly
// writes into the band matrix.
std::int32_t connectivity_half_bandwidth(Word* conn, std::int32_t elements);

// All members, in order. `loads` is read only for load types 3 and 4 (the
// space program passes load type 0 and may pass no load table). On return
// `half_band` is at least 1: with no member the band still needs its
// diagonal column, which the supports are added to.
void RIGEB(Word* eq, Word* coord, Word* conn, Word* element_sections, Word* properties,
           Word* loads, Word* load_vector, Word* band, std::int32_t nodes,
           std::int32_t equations, std::int32_t sections, std::int32_t elements,
           std::int32_t& half_band, std::int32_t load_type, std::int32_t load_records);

// Adds one member's matrix `g` (2 * ndof square, column-major; only its upper
// triangle is used) into the band matrix at `member_equations`, raising
// `half_band` to each band column used. `nodal_forces` (2 * ndof) are added
// to the load vector; the space program passes none.
void ENSAM(Word* band, const float* g, const std::int32_t* member_equations,
           std::int32_t equations, std::int32_t& half_band, Word* load_vector,
           const float* nodal_forces);

}  // namespace truss

#endif  // TRUSS_STIFFNESS_H_
