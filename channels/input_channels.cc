// Keyboard and data-file input records.
#include "channels/input_channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/io_error.h"
#include "platform/system_error.h"

namespace truss {
namespace {

// The reading statement adds what was still missing.
IoError end_of_data(const std::string& name, long last_line, bool file) {
  IoError error(IoErrorKind::kHardData,
                !file ? "La entrada por teclado terminó"
                : last_line > 0
                    ? "El archivo " + name + " termina en la línea " + std::to_string(last_line)
                    : "El archivo " + name + " está vacío");
  error.file = name;
  error.end_of_data = true;
  return error;
}

IoError line_too_long(const std::string& name, long line, bool file) {
  const std::string limit = " tiene más de " + std::to_string(kMaxRecordBytes) + " bytes";
  IoError error(IoErrorKind::kLineTooLong,
                file ? "La línea " + std::to_string(line) + " del archivo " + name + limit
                     : "La línea escrita" + limit);
  error.file = name;
  return error;
}

class KeyboardInput final : public InputChannel {
 public:
  KeyboardInput(Screen& screen, std::string name)
      : InputChannel(std::move(name)), screen_(screen) {}

  std::string_view next_record() override {
    screen_.before_typing();
    if (!screen_.console().read_line(line_)) {
      throw end_of_data(name(), line_number_, false);
    }
    ++line_number_;
    screen_.after_typing();
    if (line_.size() > kMaxRecordBytes) throw line_too_long(name(), line_number_, false);
    return line_;
  }
  long line_number() const override { return line_number_; }
  bool is_file() const override { return false; }

 private:
  Screen& screen_;
  std::string line_;
  long line_number_ = 0;
};

class FileInput final : public InputChannel {
 public:
  FileInput(int fd, std::string name) : InputChannel(std::move(name)), fd_(fd) {}
  ~FileInput() override { ::close(fd_); }

  std::string_view next_record() override {
    if (ended_) throw end_of_data(name(), line_number_, true);
    // Usually the buffer holds the whole line: it is handed out where it
    // lies (it stays until the next call, as a record must).
    if (pos_ < end_) {
      const char* from = buffer_ + pos_;
      if (const auto* line_end = static_cast<const char*>(std::memchr(from, '\n', end_ - pos_))) {
        const auto taken = static_cast<std::size_t>(line_end - from);
        pos_ += taken + 1;
        return finish(std::string_view(from, taken));
      }
    }
    return gathered_record();
  }
  long line_number() const override { return line_number_; }
  bool is_file() const override { return true; }
  // Reads ahead into the buffer when it is spent; a line that starts with
  // Ctrl+Z is left to next_record().
  bool at_end() override {
    if (ended_) return true;
    if (pos_ < end_) return false;
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw system_io_error(errno, name());
      }
      if (n == 0) return true;
      pos_ = 0;
      end_ = static_cast<std::size_t>(n);
      return false;
    }
  }

 private:
  // A line that runs past the buffer (or starts at its end), gathered in
  // `line_` from as many reads as it takes.
  [[gnu::noinline]] std::string_view gathered_record() {
    line_.clear();
    bool any = false;
    for (;;) {
      if (pos_ == end_) {
        ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n < 0) {
          if (errno == EINTR) continue;
          throw system_io_error(errno, name());
        }
        if (n == 0) {
          if (!any) {
            ended_ = true;
            throw end_of_data(name(), line_number_, true);
          }
          break;  // a last line without its line end
        }
        pos_ = 0;
        end_ = static_cast<std::size_t>(n);
      }
      // The rest of the line that the buffer holds, taken at once.
      const char* from = buffer_ + pos_;
      const auto* line_end = static_cast<const char*>(std::memchr(from, '\n', end_ - pos_));
      const std::size_t taken = line_end ? static_cast<std::size_t>(line_end - from) : end_ - pos_;
      any = true;
      // The CR of a CR LF end is no part of the record: a longest record
      // may still carry one.
      const std::size_t size = line_.size() + taken;
      if (taken > 0 && size > kMaxRecordBytes &&
          !(size == kMaxRecordBytes + 1 && from[taken - 1] == '\r')) {
        // Past the first byte too many, where a byte-wise read would stop.
        const std::size_t room = kMaxRecordBytes - std::min(line_.size(), kMaxRecordBytes);
        pos_ +=
            room +
            (room < taken && from[room] == '\r' && line_.size() + room == kMaxRecordBytes ? 2 : 1);
        throw line_too_long(name(), line_number_ + 1, true);
      }
      line_.append(from, taken);
      pos_ += taken;
      if (line_end) {
        ++pos_;
        break;
      }
    }
    return finish(line_);
  }

  std::string_view finish(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '\x1a') {
      ended_ = true;
      throw end_of_data(name(), line_number_, true);
    }
    ++line_number_;
    return line;
  }

  int fd_;
  // A line the buffer holds whole is never too long.
  static constexpr std::size_t kBufferBytes = 8192;
  static_assert(kBufferBytes < kMaxRecordBytes);
  char buffer_[kBufferBytes];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::string line_;
  long line_number_ = 0;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<InputChannel> open_keyboard_input(Screen& screen, std::string name) {
  return std::make_unique<KeyboardInput>(screen, std::move(name));
}

std::unique_ptr<InputChannel> open_file_input(const std::string& path, std::string name,
                                              dev_t& device, ino_t& inode) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw system_io_error(errno, name);
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int error_number = errno;
    ::close(fd);
    throw system_io_error(error_number, name);
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    IoError error(IoErrorKind::kFileName, "El nombre es el de una carpeta, no el de un archivo");
    error.file = name;
    throw error;
  }
  // Opened without blocking so a FIFO cannot hang the open; reads block.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  device = st.st_dev;
  inode = st.st_ino;
  return std::make_unique<FileInput>(fd, std::move(name));
}

}  // namespace truss
