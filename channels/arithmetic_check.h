// Failures of real arithmetic in the analysis stages end the run.
//
// Data whose values each fit single precision can still overflow in their
// products (a modulus times an area, a forced displacement times the
// support stiffness), divide by an underflowed stiffness or meet infinity
// with infinity. The stages do not test each operation: the driver clears
// the floating-point exception flags before a stage and looks at the
// invalid-operation, division-by-zero and overflow flags after it. Any of
// them ends the run with the error report (status 1), before a number of
// the stage reaches the output channel. Underflow and inexact results are
// the ordinary lot of single precision and are not failures.
#ifndef CHANNELS_ARITHMETIC_CHECK_H_
#define CHANNELS_ARITHMETIC_CHECK_H_

#include "channels/io_statements.h"

namespace truss {

// Clears the flags, so that what follows is judged on its own.
void clear_arithmetic();

// Throws IoError of a real-arithmetic kind, naming `stage` and the place of
// the check, when a flag is raised since the last clearing; clears them.
// Where several are raised the first cause is named: a division by zero or
// an overflow before the invalid operation that usually follows it.
void check_arithmetic(const char* stage, SourceLocation where = SourceLocation::current());

// Counts a value found infinite or not a number, whatever the flags say, as
// an invalid operation of the stage being checked.
void raise_indefinite();

// Runs `stage` (a callable) between a clearing and a check.
template <typename Stage>
void run_checked(const char* name, Stage&& stage,
                 SourceLocation where = SourceLocation::current()) {
  clear_arithmetic();
  stage();
  check_arithmetic(name, where);
}

}  // namespace truss

#endif  // CHANNELS_ARITHMETIC_CHECK_H_
