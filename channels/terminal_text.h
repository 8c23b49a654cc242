// Text as it may reach a terminal: control characters shown, not obeyed.
//
// A title or unit name from a data file is echoed on the screen; on a
// terminal its escape sequences would clear the screen or retitle the
// window. Control characters therefore become visible signs there: C0
// characters as the PC code page 437 glyphs (NUL a blank), DEL as "⌂", C1
// characters ("\xc2\x80" to "\xc2\x9f" in UTF-8, or such a byte standing
// alone) as "?". Tab and everything else, invalid UTF-8 included, pass
// unchanged. Result files and the printer keep the bytes as read.
#ifndef CHANNELS_TERMINAL_TEXT_H_
#define CHANNELS_TERMINAL_TEXT_H_

#include <string>
#include <string_view>

namespace truss {

// `keep_line_ends` keeps LF and CR, for text whose lines are our own (the
// error output); a record's text keeps neither.
std::string visible_on_terminal(std::string_view text, bool keep_line_ends);

}  // namespace truss

#endif  // CHANNELS_TERMINAL_TEXT_H_
