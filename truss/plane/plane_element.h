// The plane program's element: a bar between two nodes of two components.
#ifndef TRUSS_PLANE_PLANE_ELEMENT_H_
#define TRUSS_PLANE_PLANE_ELEMENT_H_

#include "truss/element.h"

namespace truss {

// Both ends turned by their nodes' inclinations; temperature changes and
// length errors give fixed-end forces along the member.
const Element& plane_truss_element();

}  // namespace truss

#endif  // TRUSS_PLANE_PLANE_ELEMENT_H_
