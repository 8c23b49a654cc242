// The kinds of input channel: the keyboard and a data file.
#ifndef CHANNELS_INPUT_CHANNELS_H_
#define CHANNELS_INPUT_CHANNELS_H_

#include <sys/types.h>

#include <memory>
#include <string>

#include "channels/channel.h"
#include "channels/screen.h"

namespace truss {

// Typed lines; the screen keeps its line state around each one.
std::unique_ptr<InputChannel> open_keyboard_input(Screen& screen, std::string name);

// A data file opened read only. CR LF and LF line ends both end a record
// (the CR is never part of it); a line starting with Ctrl+Z, the old end-of
// file mark, ends the data. `device` and `inode` identify the file.
std::unique_ptr<InputChannel> open_file_input(const std::string& path, std::string name,
                                              dev_t& device, ino_t& inode);

}  // namespace truss

#endif  // CHANNELS_INPUT_CHANNELS_H_
