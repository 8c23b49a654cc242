// The space program's element: a bar between two nodes of three components.
#ifndef SPACTR_SPACE_ELEMENT_H_
#define SPACTR_SPACE_ELEMENT_H_

#include "model/element.h"

namespace truss {

// In global axes at both ends, with nothing acting along the member.
const Element& space_truss_element();

}  // namespace truss

#endif  // SPACTR_SPACE_ELEMENT_H_
