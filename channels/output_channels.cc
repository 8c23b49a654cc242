// Screen, disk-file and device output with their carriage control.
#include "channels/output_channels.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "format/text.h"
#include "platform/replaced_file.h"
#include "platform/system_error.h"

namespace truss {
namespace {

// Turns program records into output of three kinds, each built by a factory at the end and used
// through OutputChannel. The screen kind hands records to a shared Screen, which must outlive it.
// The file kind gathers bytes in a buffer and writes them in large blocks, keeping the control
// character. The device kind translates that character and delivers each record at once. A record
// with `ends` false stays open and the next call continues it, so calls must come in output order
// and finish with close().
class ScreenOutput final : public OutputChannel {
 public:
  ScreenOutput(Screen& screen, std::string name)
      : OutputChannel(std::move(name)), screen_(screen) {}
  void record(std::string_view text, bool ends) override { screen_.record(text, ends); }
  void close() override { screen_.console().flush(); }

 private:
  Screen& screen_;
};

class FileOutput final : public OutputChannel {
 public:
  // `replaced`, where given, owns `fd` and puts the file in place at close.
  FileOutput(int fd, std::string name, std::unique_ptr<ReplacedFile> replaced)
      : OutputChannel(std::move(name)), fd_(fd), replaced_(std::move(replaced)) {
    buffer_.reserve(kBlockBytes + kRecordRoom);
  }
  ~FileOutput() override {
    // Ended by an error: a file written aside is dropped with it (the
    // earlier one stays); one written in place keeps what came before.
    if (fd_ >= 0 && !replaced_) {
      // flush() can throw, and an exception leaving a destructor would end the process.
      try {
        flush();
      } catch (const IoError&) {
      }
      ::close(fd_);
    }
  }

  void record(std::string_view text, bool ends) override {
    buffer_.append(text);
    ended_in_buffer(ends);
  }

  // Formatted records are built straight in the buffer.
  RecordBuffer* buffer() override { return &buffer_; }
  void ended_in_buffer(bool ends) override {
    if (ends) std::memcpy(buffer_.extend(2), "\r\n", 2);
    open_ = !ends;
    // The whole buffer goes out, not just one block: 65,530 bytes held plus an 8-byte record and
    // its CR LF make 65,540, all written together.
    if (buffer_.size() >= kBlockBytes) flush();
  }

  void close() override {
    if (fd_ < 0) return;
    if (open_) buffer_.append("\r\n");
    open_ = false;
    flush();
    int fd = fd_;
    // Cleared before the steps that can throw, so neither a second close() nor the destructor
    // touches the descriptor again.
    fd_ = -1;
    if (replaced_) {
      replaced_->commit(name());
      replaced_.reset();
      return;
    }
    // An interrupted close counts as done and is not retried.
    if (::close(fd) != 0 && errno != EINTR) throw system_io_error(errno, name());
  }

 private:
  void flush() {
    const bool written = write_all(fd_, buffer_.view());
    // Saved before clear(), which might change errno. The buffer is emptied even on failure, so
    // the destructor's flush does not write the same bytes twice.
    const int error_number = errno;
    buffer_.clear();
    if (!written) throw system_io_error(error_number, name());
  }

  // Written once the buffer holds as many.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
  // Past a block, room for the record that fills it: longer ones grow the
  // buffer.
  static constexpr std::size_t kRecordRoom = 4096;

  int fd_;
  std::unique_ptr<ReplacedFile> replaced_;
  RecordBuffer buffer_;
  bool open_ = false;
};

class DeviceOutput final : public OutputChannel {
 public:
  DeviceOutput(std::string name, bool form_feeds, DeviceDelivery deliver)
      : OutputChannel(std::move(name)), form_feeds_(form_feeds), deliver_(std::move(deliver)) {}

  // The line feed of a finished record is held back until the next one, so "+" can still overprint
  // it. Ended records " A", "+B", "0C" deliver "A", "\rB", "\n\nC", and close() then delivers
  // "\n".
  void record(std::string_view text, bool ends) override {
    std::string bytes;
    if (open_) {
      bytes.append(text);
    } else {
      std::size_t control_bytes = char_prefix_bytes(text, 1);
      char control = text.empty() ? ' ' : text[0];
      if (control == '+') {
        bytes += '\r';
      } else {
        if (owed_) bytes += '\n';
        if (control == '0') bytes += '\n';
        if (control == '1' && form_feeds_) bytes += '\f';
      }
      bytes.append(text.substr(control_bytes));
    }
    owed_ = ends;
    open_ = !ends;
    deliver_(bytes, false);
  }

  void close() override {
    if (closed_) return;
    // Set before delivering, so the closing call is made once even if `deliver_` throws.
    closed_ = true;
    deliver_(owed_ || open_ ? "\n" : "", true);
  }

 private:
  bool form_feeds_;
  DeviceDelivery deliver_;
  bool owed_ = false;
  bool open_ = false;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<OutputChannel> open_screen_output(Screen& screen, std::string name) {
  return std::make_unique<ScreenOutput>(screen, std::move(name));
}

std::unique_ptr<OutputChannel> open_file_output(const std::string& path, std::string name) {
  if (auto replaced = ReplacedFile::open(path)) {
    const int fd = replaced->fd();
    return std::make_unique<FileOutput>(fd, std::move(name), std::move(replaced));
  }
  // Truncates on opening, so the earlier contents are gone before the first record.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw system_io_error(errno, name);
  return std::make_unique<FileOutput>(fd, std::move(name), nullptr);
}

std::unique_ptr<OutputChannel> open_device_output(std::string name, bool form_feeds,
                                                  DeviceDelivery deliver) {
  return std::make_unique<DeviceOutput>(std::move(name), form_feeds, std::move(deliver));
}

}  // namespace truss
