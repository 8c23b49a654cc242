// The assembly of the band matrix, and the checks that come before.
//
// RIGEB forms, member by member, what the program's element gives for it
// (its matrix in nodal axes, its force-recovery matrix R and the fixed-end
// forces of the actions along it), writes its member record to the element
// scratch file for the report, and hands the matrix and the equivalent
// nodal forces to ENSAM, which adds them into the band matrix and the load
// vector and keeps the half-bandwidth.
#ifndef ANALYSIS_STIFFNESS_H_
#define ANALYSIS_STIFFNESS_H_

#include <cstdint>

#include "model/element.h"
#include "model/work_array.h"

namespace truss {

// Length of the member from node i to node j over the first `dimensions`
// coordinates: squares as products, the y term first, then x (and z), so
// that the checks and the stiffness agree to the last bit.
float member_length(const RealTable& xyz, int dimensions, std::int32_t i, std::int32_t j);

// Member `l` as the element sees it: its end nodes, its row of section
// properties and its length.
Member member_of(std::int32_t l, const RealTable& xyz, const IntTable& ends,
                 const IntVector& section_of, const Word* properties, float pi);

// A member's direction from I to J, counter-clockwise from global x, in
// [0, 2*pi). A vertical member gets a tiny dx so that the quotient exists.
float member_angle(float dx, float dy, float pi);

// Refuses the problem when a member joins two nodes at the same point (its
// stiffness would divide by a zero length), naming the member and its nodes.
// Also refuses end nodes outside 1 to `nodes`, which have no coordinates.
void check_member_lengths(Word* coord, Word* conn, std::int32_t nodes, std::int32_t elements);

// The half-bandwidth that assembly will reach: ndof * (largest |I - J| + 1),
// and at least 1, so that the partition can be checked before assembly
// writes into the band matrix.
std::int32_t connectivity_half_bandwidth(Word* conn, std::int32_t elements);

// All members, in order, under the stage name of the program's element.
// What may act along a member is handed to the element, which reads what
// its program has: `loads` for load types 3 and 4 (the space program
// passes load type 0 and may pass no load table), `member_loads` in the
// frame program. On return `half_band` is at least 1: with no member the
// band still needs its diagonal column, which the supports are added to.
void RIGEB(Word* eq, Word* coord, Word* conn, Word* element_sections, Word* properties, Word* loads,
           Word* load_vector, Word* band, std::int32_t nodes, std::int32_t equations,
           std::int32_t sections, std::int32_t elements, std::int32_t& half_band,
           std::int32_t load_type, std::int32_t load_records, Word* member_loads = nullptr,
           std::int32_t member_load_count = 0);

// Adds one member's matrix `g` (2 * ndof square, column-major; only its upper
// triangle is used) into the band matrix at `member_equations`, raising
// `half_band` to each band column used. `nodal_forces` (2 * ndof) are added
// to the load vector when given.
void ENSAM(Word* band, const float* g, const std::int32_t* member_equations, std::int32_t equations,
           std::int32_t& half_band, Word* load_vector, const float* nodal_forces);

}  // namespace truss

#endif  // ANALYSIS_STIFFNESS_H_
