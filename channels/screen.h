// Records shown on the console screen, with carriage control.
//
// The first character of every record says how to move before it is shown
// (blank: next line, "0": one empty line first, "1": a fresh line for a new
// page, "+": back to the start of the line) and is not shown itself. The
// line advance of a record is owed until the next output or typed answer, so
// a prompt left open by a trailing backslash keeps the cursor after it.
#ifndef CHANNELS_SCREEN_H_
#define CHANNELS_SCREEN_H_

#include <string_view>

#include "channels/console.h"
#include "format/format.h"

namespace truss {

class Screen final : public RecordSink {
 public:
  explicit Screen(Console& console) : console_(console) {}

  void record(std::string_view text, bool ends) override;

  // Around a typed line: the user types on a fresh line unless a prompt is
  // open, and the Enter leaves the cursor at the start of the next line.
  void before_typing();
  void after_typing();

  // Clears the screen of a terminal; on a pipe or file nothing is written.
  void clear();
  // Ends the current line before a closing message.
  void finish_line();

  Console& console() { return console_; }

 private:
  Console& console_;
  bool advance_owed_ = false;
  bool record_open_ = false;
};

}  // namespace truss

#endif  // CHANNELS_SCREEN_H_
