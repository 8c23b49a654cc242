// The report kind for a failed system call.
#ifndef TRUSS_SYSTEM_ERROR_H_
#define TRUSS_SYSTEM_ERROR_H_

#include <string>

#include "truss/io_error.h"

namespace truss {

// An IoError for `error_number` (an errno value) on the file `name`.
IoError system_io_error(int error_number, const std::string& name);

}  // namespace truss

#endif  // TRUSS_SYSTEM_ERROR_H_
