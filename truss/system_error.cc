// Mapping of system error numbers to report kinds.
#include "truss/system_error.h"

#include <cerrno>
#include <cstring>

namespace truss {

// Sorts an errno value into a coarse report kind and returns it in an IoError with the system's
// message, the file name and the raw number.
IoError system_io_error(int error_number, const std::string& name) {
  // Stays in force for a number with no case below, 0 included.
  IoErrorKind kind = IoErrorKind::kOperation;
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      kind = IoErrorKind::kFileNotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      kind = IoErrorKind::kProtectedFile;
      break;
    // A quota or file size limit can stop a write while the device still has room.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      kind = IoErrorKind::kDeviceFull;
      break;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      kind = IoErrorKind::kFileName;
      break;
    case EMFILE:
    case ENFILE:
      kind = IoErrorKind::kFileSystem;
      break;
    case EBUSY:
    case ETXTBSY:
      kind = IoErrorKind::kFileInUse;
      break;
    case EIO:
      kind = IoErrorKind::kHardData;
      break;
    case ENXIO:
    case ENODEV:
      kind = IoErrorKind::kUnknownDevice;
      break;
    case ESTALE:
      kind = IoErrorKind::kLostFile;
      break;
    default:
      break;
  }
  IoError error(kind, std::strerror(error_number));
  error.file = name;
  // Keeps apart what the kind merges: EACCES and EROFS both give kProtectedFile.
  error.status = error_number;
  return error;
}

}  // namespace truss
