// The channel table of one run: channels opened on names, by number.
//
// Unit 0 is the console (the screen for output, the keyboard for input).
// Other units are opened on a name: a device name (see device_name.h), a
// disk file, or a blank name, which is taken from the command line and then
// asked for on the console.
#ifndef CHANNELS_IO_SYSTEM_H_
#define CHANNELS_IO_SYSTEM_H_

#include <sys/types.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel.h"
#include "channels/channel_numbers.h"
#include "channels/console.h"
#include "channels/scratch_file.h"
#include "channels/screen.h"

namespace truss {

class IoSystem {
 public:
  // `arguments` are the program's command-line words (without its name).
  IoSystem(Console& console, const std::vector<std::string>& arguments);
  ~IoSystem();

  Screen& screen() { return screen_; }

  void open_scratch(int unit);
  void open_input(int unit, std::string_view name);
  void open_output(int unit, std::string_view name);
  // Opens `unit` on a channel made elsewhere.
  void open_output(int unit, std::unique_ptr<OutputChannel> channel);
  // Puts `channel` in the place of `unit`'s output channel, which it
  // returns open (see held_output.h).
  std::unique_ptr<OutputChannel> exchange_output(int unit, std::unique_ptr<OutputChannel> channel);
  void close(int unit);

  // Throw IoError "File not open" for a unit that is not open so.
  InputChannel& input(int unit);
  OutputChannel& output(int unit);
  ScratchFile& scratch(int unit);

  // The name a unit was opened on, for messages.
  std::string unit_name(int unit) const;

 private:
  struct Unit {
    std::unique_ptr<InputChannel> input;
    std::unique_ptr<OutputChannel> output;
    std::unique_ptr<ScratchFile> scratch;
  };
  Unit& slot(int unit);
  std::string resolve_name(int unit, std::string_view name);

  Console& console_;
  Screen screen_;
  std::unique_ptr<InputChannel> keyboard_;
  std::unique_ptr<OutputChannel> screen_output_;
  std::array<Unit, 100> units_;
  std::deque<std::string> spare_names_;
  bool input_file_known_ = false;
  dev_t input_device_ = 0;
  ino_t input_inode_ = 0;
};

// The table of the run in progress.
IoSystem& io();

// Makes `system` the table of the run in progress while it lives.
class IoScope {
 public:
  explicit IoScope(IoSystem& system);
  ~IoScope();
  IoScope(const IoScope&) = delete;
  IoScope& operator=(const IoScope&) = delete;

 private:
  IoSystem* outer_;
};

}  // namespace truss

#endif  // CHANNELS_IO_SYSTEM_H_
