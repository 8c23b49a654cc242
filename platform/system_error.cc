// Mapping of system error numbers to report kinds, and a whole write.
#include "platform/system_error.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace truss {
namespace {

// What the system said, in the report's language; the number stays in the
// report's status for anything this table does not name.
std::string reason(int error_number) {
  // Finer than the kinds below: ENOENT and ENOTDIR both become kFileNotFound, yet each has a text
  // of its own, so a number added here may need a case in the other switch too.
  switch (error_number) {
    case ENOENT:
      return "El archivo o la carpeta no existe";
    case ENOTDIR:
      return "Una parte del nombre no es una carpeta";
    case EACCES:
    case EPERM:
      return "No hay permiso para usar el archivo";
    case EROFS:
      return "El archivo está en un sistema de archivos de solo lectura";
    case ENOSPC:
      return "No queda espacio en el dispositivo";
    case EDQUOT:
      return "Se ha llegado a la cuota de disco";
    case EFBIG:
      return "El archivo ha llegado a su tamaño máximo";
    case EISDIR:
      return "El nombre es el de una carpeta";
    case ENAMETOOLONG:
      return "El nombre es demasiado largo";
    case EINVAL:
      return "El nombre o la operación no son válidos";
    case ELOOP:
      return "Demasiados enlaces simbólicos en el nombre";
    case EMFILE:
    case ENFILE:
      return "Hay demasiados archivos abiertos";
    case EBUSY:
    case ETXTBSY:
      return "El archivo está ocupado";
    case EIO:
      return "Error de entrada o salida del dispositivo";
    case ENXIO:
    case ENODEV:
      return "El dispositivo no existe";
    case ESTALE:
      return "El archivo ya no está accesible";
    case EPIPE:
      return "El destino de la salida se ha cerrado";
    case EAGAIN:
      return "El dispositivo no está listo";
    // Keeps the number in the text, so an unlisted error can still be told apart: ENOTTY, 25 on
    // Linux, gives "Error del sistema número 25".
    default:
      return "Error del sistema número " + std::to_string(error_number);
  }
}

}  // namespace

// Takes the number by value, so a caller can pass errno directly and nothing done here to build
// the texts can alter it. The error is returned, not thrown; that is left to the caller.
IoError system_io_error(int error_number, const std::string& name) {
  // Stays for any number without a case below. EPIPE and EAGAIN are such: reason() has a text for
  // them, but their kind is the general one.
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
  IoError error(kind, reason(error_number));
  error.file = name;
  error.status = error_number;
  return error;
}

// Uses `bytes` as the record of what is still to go, cutting it from the front after each call.
// After a false return part of the text may already be written, and the caller is not told how
// much.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // An interrupted call that returns -1 has written nothing, so the same bytes are offered
      // again. Any other error ends the loop, EAGAIN included, so a non-blocking descriptor that
      // is full counts as a failure.
      if (errno == EINTR) continue;
      return false;
    }
    // A call may take fewer bytes than offered: if 4 of 10 are written, the next turn offers the
    // last 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace truss
