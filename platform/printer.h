// The printer: the system's print command, fed the report on its input.
#ifndef PLATFORM_PRINTER_H_
#define PLATFORM_PRINTER_H_

#include <chrono>
#include <string>
#include <string_view>

namespace truss {

// Full path of the print command ("lp" on PATH), or empty when there is none.
std::string find_print_command();

// Runs `command` with a fixed argument list (never through a shell) and
// `text` on its standard input, read from an unnamed temporary file so that
// no write of ours waits for it. Throws IoError "Device offline" when it
// cannot be started, reports failure, or has not ended within the time
// limit; it is then ended with everything it started.
void print_text(const std::string& command, std::string_view text, const std::string& channel_name);

// The time the print command may take: a minute, shorter in tests.
inline constexpr std::chrono::milliseconds kPrintTimeLimit{60000};
void set_print_time_limit(std::chrono::milliseconds limit);

}  // namespace truss

#endif  // PLATFORM_PRINTER_H_
