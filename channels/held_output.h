// Records held back from an output unit, to be written later or never.
//
// A report's sections are written as they are read; where a run reads
// data that it must check whole before the first of its results is
// written (the further load cases after case 1), what those sections
// write is held and written in its place in the report, once every block
// has been read and accepted, or dropped when one is refused.
#ifndef CHANNELS_HELD_OUTPUT_H_
#define CHANNELS_HELD_OUTPUT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "channels/channel.h"

namespace truss {

struct HeldRecords {
  std::string text;  // the records one after another
  // Where each record ends in `text`, and whether it ends its line.
  std::vector<std::pair<std::size_t, bool>> records;
  std::int64_t asterisk_fields = 0;

  // Writes them to `unit` as they were written, its count of asterisk
  // fields growing by theirs.
  void write_to(int unit) const;
};

// While it lives, what is written to `unit` is held in `into`; the unit's
// channel, with its setting of wide fields, is back when it ends.
class HoldOutput {
 public:
  HoldOutput(int unit, HeldRecords& into);
  ~HoldOutput();
  HoldOutput(const HoldOutput&) = delete;
  HoldOutput& operator=(const HoldOutput&) = delete;

 private:
  int unit_;
  std::unique_ptr<OutputChannel> held_;
};

}  // namespace truss

#endif  // CHANNELS_HELD_OUTPUT_H_
