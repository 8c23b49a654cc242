// The plane program's element: a bar between two nodes of two components.
#ifndef PLANTR_PLANE_ELEMENT_H_
#define PLANTR_PLANE_ELEMENT_H_

#include "model/element.h"

namespace truss {

// Two displacements a node, along the node's axes.
inline constexpr NodeComponents kPlaneComponents{
    .count = 2,
    .of = {{{false, 1, "dirección x", "ux", "rx"}, {false, 2, "dirección y", "uy", "ry"}}},
};

// Both ends turned by their nodes' inclinations; temperature changes and
// length errors give fixed-end forces along the member.
const Element& plane_truss_element();

}  // namespace truss

#endif  // PLANTR_PLANE_ELEMENT_H_
