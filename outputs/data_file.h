// A data file beside the report, written as it is made.
#ifndef OUTPUTS_DATA_FILE_H_
#define OUTPUTS_DATA_FILE_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/replaced_file.h"

namespace truss {

// Text added goes to the file `path` a block at a time, so that a large
// table never stands whole in memory. A plain file is written aside and
// replaces the earlier one only at commit() (see replaced_file.h); anything
// else is written in place. Every failure throws IoError naming `path`.
class DataFile {
 public:
  explicit DataFile(const std::string& path);
  // Without commit(), as when an error ends the run: a file written aside
  // is dropped (the earlier one stays), one written in place keeps what
  // reached it.
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  DataFile& operator+=(std::string_view text) {
    if (buffer_.size() + text.size() < kBlockBytes) {
      buffer_.append(text);
    } else {
      spill(text);
    }
    return *this;
  }
  DataFile& operator+=(char c) {
    buffer_ += c;
    if (buffer_.size() >= kBlockBytes) flush();
    return *this;
  }
  // Writes what is left and puts the file under its name.
  void commit();

 private:
  void flush();
  // The buffer and `text` written, or `text` kept if it is short.
  void spill(std::string_view text);

  // Written once the buffer holds as many.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

  std::string path_;
  std::unique_ptr<ReplacedFile> replaced_;
  int fd_ = -1;
  std::string buffer_;
};

// Writes `text` as the file `path`, as a DataFile does.
void write_data_file(const std::string& path, std::string_view text);

}  // namespace truss

#endif  // OUTPUTS_DATA_FILE_H_
