// Frame members: stiffness, fixed-end forces and assembly.
//
// RIGMAR takes the place of the truss stiffness stage. For each member it
// forms the plane-frame stiffness in member axes (axial, shear and bending)
// and turns it to the nodal axes of its two ends, each turned by its
// node's support-plane inclination (a rotation is the same in every axis
// system). The member loads give fixed-end forces in member axes; their
// opposites, turned to nodal axes, are the equivalent nodal forces that
// ENSAM adds to the load vector with the matrix.
//
// Member record on the scratch unit, one per member in member order: 6
// int32 equation numbers, 36 floats R column-major, 6 floats fixed-end
// forces in member axes (I axial, I shear, I moment, J axial, J shear,
// J moment). R maps the member's displacements in nodal axes to its end
// forces in member axes, so the shared report reads these records.
#ifndef FRAME_FRAME_STIFFNESS_H_
#define FRAME_FRAME_STIFFNESS_H_

#include <cstdint>

#include "truss/work_array.h"

namespace truss {

// The 6 x 6 stiffness of a frame member in member axes, column-major.
void frame_member_stiffness(float area, float inertia, float modulus, float length,
                            float* k);

// Adds to `fixed_end` (6 reals, member axes) the end forces that hold both
// ends of a member of `length` still under one member load.
void add_fixed_end_forces(int kind, float value, float distance, float length,
                          float* fixed_end);

// The member's stiffness and fixed-end forces in double precision, from its
// section row (area, inertia, modulus) and the member-load table.
void frame_double_member(const Word* section, double length, std::int32_t member,
                         const Word* member_loads, std::int32_t member_load_count, double* k,
                         double* fixed_end);

void RIGMAR(Word* eq, Word* coord, Word* conn, Word* element_sections, Word* properties,
            Word* member_loads, Word* load_vector, Word* band, std::int32_t nodes,
            std::int32_t equations, std::int32_t elements, std::int32_t& half_band,
            std::int32_t member_load_count);

}  // namespace truss

#endif  // FRAME_FRAME_STIFFNESS_H_
