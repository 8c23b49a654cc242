// The driver of the analysis programs: dialogue, channels, partition and
// the order of the sections.
#ifndef TRUSS_DRIVER_H_
#define TRUSS_DRIVER_H_

#include <cstdint>

namespace truss {

// Where the problem data come from: 0 the keyboard, 1 a data file. Set once
// by the input dialogue; read by every input routine.
extern std::int32_t input_mode;

inline constexpr int kScratchUnit = 1;
inline constexpr int kInputUnit = 5;
inline constexpr int kOutputUnit = 6;

// Returns the exit status of a run that ends normally: 0, or 2 for a
// mechanism (see double_check.h).
int MAIN();

}  // namespace truss

#endif  // TRUSS_DRIVER_H_
