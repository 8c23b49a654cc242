// The kinds of output channel: screen, disk file and line devices.
#ifndef CHANNELS_OUTPUT_CHANNELS_H_
#define CHANNELS_OUTPUT_CHANNELS_H_

#include <functional>
#include <memory>
#include <string>

#include "channels/channel.h"
#include "channels/screen.h"

namespace truss {

// The console screen under a channel name ("user"); shares the screen's
// line state with the dialogue, so prompts and echo interleave correctly.
std::unique_ptr<OutputChannel> open_screen_output(Screen& screen, std::string name);

// A disk file. Records are written as they are, the control character
// included, each ended by CR LF. A plain file (or a new name) is written
// aside and replaces the earlier file only at close, so a run that ends
// with an error leaves the earlier file as it was; anything else (a device,
// a FIFO, a symbolic link) is written in place, as it comes.
std::unique_ptr<OutputChannel> open_file_output(const std::string& path, std::string name);

// A line device (printer, auxiliary port, error output): carriage control
// becomes line feeds, and "1" a form feed where `form_feeds` is set. The
// bytes go to `deliver` as they come (`at_close` false) and once more,
// possibly empty, at close (`at_close` true).
using DeviceDelivery = std::function<void(std::string_view bytes, bool at_close)>;
std::unique_ptr<OutputChannel> open_device_output(std::string name, bool form_feeds,
                                                  DeviceDelivery deliver);

}  // namespace truss

#endif  // CHANNELS_OUTPUT_CHANNELS_H_
