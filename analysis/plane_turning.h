// The turning of member ends in the plane, shared by the plane elements.
#ifndef ANALYSIS_PLANE_TURNING_H_
#define ANALYSIS_PLANE_TURNING_H_

#include "model/element.h"

namespace truss {

// For elements in the plane whose nodes have `components` components, the
// first two of them turned by the node's inclination: the 2 x 2 block of
// each end of T, from the member angle less the inclination.
void turn_ends_in_plane(const Member& member, int components, float* t);
void turn_ends_in_plane(const double* d, double length, const double* theta, int components,
                        double* t);

}  // namespace truss

#endif  // ANALYSIS_PLANE_TURNING_H_
