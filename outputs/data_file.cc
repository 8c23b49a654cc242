// Data files through the replaced-file way of the result files.
#include "outputs/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/replaced_file.h"
#include "platform/system_error.h"

namespace truss {

void write_data_file(const std::string& path, std::string_view text) {
  if (auto replaced = ReplacedFile::open(path)) {
    if (!write_all(replaced->fd(), text)) throw system_io_error(errno, path);
    replaced->commit(path);
    return;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw system_io_error(errno, path);
  if (!write_all(fd, text)) {
    const int error_number = errno;
    ::close(fd);
    throw system_io_error(error_number, path);
  }
  if (::close(fd) != 0 && errno != EINTR) throw system_io_error(errno, path);
}

}  // namespace truss
