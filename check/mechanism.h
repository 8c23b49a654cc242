// Mechanisms: which free components have no stiffness, what moves, and the
// warning that says so.
//
// The double-precision factors of the structure with its restrained
// components taken out tell a mechanism from a stiffness contrast: a pivot
// that is nothing against the stiffness of the structure as a whole (not
// against its own diagonal entry, which a direction held only by rounding,
// such as k * cos(90 degrees), shares) is no stiffness, and the motion it
// allows follows from the factors.
#ifndef CHECK_MECHANISM_H_
#define CHECK_MECHANISM_H_

#include <cstdint>
#include <vector>

#include "check/double_model.h"

namespace truss {

// The pivot at or below which free component f (from 0) of `m` has no
// stiffness.
double stiffness_floor(const DoubleModel& m, std::int32_t f);

struct MovingComponent {
  std::int32_t node;
  int component;  // from 1, in the node's axes
};

struct MechanismReport {
  std::vector<MovingComponent> moving;  // in node order, each once
  bool more = false;                    // some motions were not looked at
  bool rigid_body = false;              // the supports leave a rigid motion free
};

// `factored` is the band of `m` after factor_band; `without_stiffness` the
// rows it found without stiffness (not empty).
MechanismReport describe_mechanism(const DoubleModel& m, std::vector<double>& factored,
                                   const std::vector<std::int32_t>& without_stiffness);

// Whether some rigid motion of the whole structure leaves every restrained
// component at rest: supports are missing.
bool supports_leave_rigid_motion(const DoubleModel& m);

// The warning, on the console and, unless it is the screen, on the output
// channel.
void warn_of_mechanism(const DoubleModel& m, const MechanismReport& report);

}  // namespace truss

#endif  // CHECK_MECHANISM_H_
