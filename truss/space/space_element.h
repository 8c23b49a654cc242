// The space program's element: a bar between two nodes of three components.
#ifndef TRUSS_SPACE_SPACE_ELEMENT_H_
#define TRUSS_SPACE_SPACE_ELEMENT_H_

#include "truss/element.h"

namespace truss {

// In global axes at both ends, with nothing acting along the member.
const Element& space_truss_element();

}  // namespace truss

#endif  // TRUSS_SPACE_SPACE_ELEMENT_H_
