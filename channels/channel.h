// Channels: the numbered connections a run reads from and writes to.
//
// An output channel takes formatted records and applies the carriage control
// of its kind (screen, printer or other device, disk file); an input channel
// hands out records (typed lines or lines of a data file) and knows the line
// number of the last one for messages.
#ifndef CHANNELS_CHANNEL_H_
#define CHANNELS_CHANNEL_H_

#include <string>
#include <string_view>

#include "format/format.h"

namespace truss {

class OutputChannel : public RecordSink {
 public:
  explicit OutputChannel(std::string name) : name_(std::move(name)) {}
  // Writes what is still held; failures throw IoError.
  virtual void close() = 0;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class InputChannel : public RecordSource {
 public:
  explicit InputChannel(std::string name) : name_(std::move(name)) {}
  // Line number, from 1, of the record read last; 0 before the first.
  virtual long line_number() const = 0;
  // Whether the records come from a disk file (messages then name the line).
  virtual bool is_file() const = 0;
  // Whether a data file has no record left, found without the exception
  // that next_record() throws there (the blocks after the loads end so);
  // the keyboard always may have more.
  virtual bool at_end() { return false; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// Longest record accepted from a data file or the keyboard, in bytes; a
// longer one (a binary file, /dev/zero) is a "Line too long" error.
inline constexpr std::size_t kMaxRecordBytes = 65536;

}  // namespace truss

#endif  // CHANNELS_CHANNEL_H_
