// Reading a result file: the Ctrl+Z mark dropped, the length cut.
#include "shell/result_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/utf8.h"

namespace kova {
namespace {

constexpr char kEndOfFileMark = '\x1A';

// Closes the descriptor on every way out.
class ReadOnlyFile {
 public:
  // Without blocking: a FIFO or device under a stored file's name must not
  // hold the menus waiting (only regular files are read, and for them the
  // flag changes nothing).
  explicit ReadOnlyFile(const std::string& name)
      : fd_(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads up to `length` bytes from `offset`; fewer when the file is shorter.
std::string read_at(int fd, off_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd, bytes.data() + done, length - done, offset + done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::string read_result_file(const std::string& file_name) {
  ReadOnlyFile file(file_name);
  struct stat status {};
  if (file.fd() < 0 || ::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return {};
  }
  auto size = static_cast<std::size_t>(status.st_size);
  if (size > 0 && read_at(file.fd(), status.st_size - 1, 1) == std::string(1, kEndOfFileMark)) {
    --size;
  }
  // One byte past the limit tells whether the cut falls inside a character.
  const std::size_t wanted = size > kResultTextLimit ? kResultTextLimit + 1 : size;
  std::string text = read_at(file.fd(), 0, wanted);
  if (text.size() > size) text.resize(size);
  text.resize(cut_on_character(text, kResultTextLimit));
  return text;
}

}  // namespace kova
