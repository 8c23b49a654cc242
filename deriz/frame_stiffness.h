// The frame element: members that bend, with loads along them.
//
// A frame member has the plane-frame stiffness in member axes (axial,
// shear and bending); its two ends turn from their nodes' nodal axes, each
// turned by its support-plane inclination (a rotation is the same in every
// axis system). The member loads give fixed-end forces in member axes
// (I axial, I shear, I moment, J axial, J shear, J moment); their
// opposites, turned to nodal axes, are the equivalent nodal forces.
#ifndef DERIZ_FRAME_STIFFNESS_H_
#define DERIZ_FRAME_STIFFNESS_H_

#include <cstdint>

#include "model/element.h"

namespace frame {

// Two displacements in the plane and the rotation about z, in the node's
// axes.
inline constexpr truss::NodeComponents kFrameComponents{
    .count = 3,
    .of = {{{false, 1, "dirección x", "ux", "rx"},
            {false, 2, "dirección y", "uy", "ry"},
            {true, 3, "giro", "giro", "momento"}}},
};

// The 6 x 6 stiffness of a frame member in member axes, column-major.
void frame_member_stiffness(float area, float inertia, float modulus, float length, float* k);

// Adds to `fixed_end` (6 reals, member axes) the end forces that hold both
// ends of a member of `length` still under one member load.
void add_fixed_end_forces(int kind, float value, float distance, float length, float* fixed_end);

// The frame element, for the shared assembly and the precision check.
const truss::Element& frame_element();

}  // namespace frame

#endif  // DERIZ_FRAME_STIFFNESS_H_
