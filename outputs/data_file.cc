// Data files through the replaced-file way of the result files.
#include "outputs/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"

namespace truss {

// Collects text in a buffer and writes it out in blocks, either to a ReplacedFile or, when open()
// gives none, straight to the path. Only commit() completes the file and reports a failed close;
// the destructor alone swallows write errors.
DataFile::DataFile(const std::string& path) : path_(path), replaced_(ReplacedFile::open(path)) {
  fd_ = replaced_ ? replaced_->fd()
                  : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw system_io_error(errno, path);
  buffer_.reserve(kBlockBytes + 4096);
}

DataFile::~DataFile() {
  if (fd_ < 0 || replaced_) return;  // committed, or dropped with the replaced file
  try {
    flush();
  } catch (const IoError&) {
  }
  ::close(fd_);
}

void DataFile::flush() {
  const bool written = write_all(fd_, buffer_);
  // Saved at once, before another call can change errno.
  const int error_number = errno;
  buffer_.clear();
  if (!written) throw system_io_error(error_number, path_);
}

void DataFile::spill(std::string_view text) {
  // The buffered text goes first, to keep the order in which text was added.
  flush();
  if (text.size() < kBlockBytes) {
    buffer_.append(text);
  } else if (!write_all(fd_, text)) {
    throw system_io_error(errno, path_);
  }
}

void DataFile::commit() {
  flush();
  const int fd = fd_;
  // Cleared before the close, so that the destructor does not close the descriptor again if this
  // throws.
  fd_ = -1;
  if (replaced_) {
    replaced_->commit(path_);
    replaced_.reset();
    return;
  }
  if (::close(fd) != 0 && errno != EINTR) throw system_io_error(errno, path_);
}

void write_data_file(const std::string& path, std::string_view text) {
  DataFile file(path);
  file += text;
  file.commit();
}

}  // namespace truss
