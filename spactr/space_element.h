// The space program's element: a bar between two nodes of three components.
#ifndef SPACTR_SPACE_ELEMENT_H_
#define SPACTR_SPACE_ELEMENT_H_

#include "model/element.h"

namespace truss {

// Three displacements a node, along the global axes.
inline constexpr NodeComponents kSpaceComponents{
    .count = 3,
    .of = {{{false, 1, "dirección x", "ux", "rx"},
            {false, 2, "dirección y", "uy", "ry"},
            {false, 3, "dirección z", "uz", "rz"}}},
};

// In global axes at both ends, with nothing acting along the member.
const Element& space_truss_element();

}  // namespace truss

#endif  // SPACTR_SPACE_ELEMENT_H_
