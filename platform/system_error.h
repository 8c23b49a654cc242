// The report kind for a failed system call, and a whole write.
#ifndef PLATFORM_SYSTEM_ERROR_H_
#define PLATFORM_SYSTEM_ERROR_H_

#include <string>
#include <string_view>

#include "platform/io_error.h"

namespace truss {

// An IoError for `error_number` (an errno value) on the file `name`.
IoError system_io_error(int error_number, const std::string& name);

// Writes all of `bytes` to `fd`, again after an interrupted call; false,
// with errno set, on a failure.
bool write_all(int fd, std::string_view bytes);

}  // namespace truss

#endif  // PLATFORM_SYSTEM_ERROR_H_
