// Unnamed temporary files: O_TMPFILE, or a unique name removed at once.
#include "platform/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace truss {
namespace {

int open_in(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // File systems without O_TMPFILE: a name that lives for one call.
  std::string pattern = folder + "/truss-XXXXXX";
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(pattern.c_str());
  return fd;
}

}  // namespace

int open_unnamed_temporary() {
  const char* folder = std::getenv("TMPDIR");
  if (folder != nullptr && *folder != '\0') {
    int fd = open_in(folder);
    if (fd >= 0) return fd;
  }
  return open_in("/tmp");
}

}  // namespace truss
