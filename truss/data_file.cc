// Data files through the replaced-file way of the result files.
#include "truss/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "truss/replaced_file.h"
#include "truss/system_error.h"

namespace truss {
namespace {

// Writes a text to a path, through a ReplacedFile when one opens and otherwise straight into the
// path itself, truncated first; write_all carries on after short and interrupted writes in both
// cases.
void write_all(int fd, std::string_view text, const std::string& path) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw system_io_error(errno, path);
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void write_data_file(const std::string& path, std::string_view text) {
  if (auto replaced = ReplacedFile::open(path)) {
    write_all(replaced->fd(), text, path);
    // Reached only once the whole text is written, since a failure in write_all throws past it.
    replaced->commit(path);
    return;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw system_io_error(errno, path);
  try {
    write_all(fd, text, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // Closing can report a late write error; EINTR is not counted as one.
  if (::close(fd) != 0 && errno != EINTR) throw system_io_error(errno, path);
}

}  // namespace truss
