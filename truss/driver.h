// The driver of the analysis programs: dialogue, channels, partition and
// the order of the sections (the channel numbers are in units.h).
#ifndef TRUSS_DRIVER_H_
#define TRUSS_DRIVER_H_

namespace truss {

// Returns the exit status of a run that ends normally: 0, or 2 for a
// mechanism (see double_check.h).
int MAIN();

}  // namespace truss

#endif  // TRUSS_DRIVER_H_
