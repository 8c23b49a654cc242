// The printer: the system's print command, fed the report on its input.
#ifndef TRUSS_PRINTER_H_
#define TRUSS_PRINTER_H_

#include <string>
#include <string_view>

namespace truss {

// Full path of the print command ("lp" on PATH), or empty when there is none.
std::string find_print_command();

// Runs `command` with a fixed argument list (never through a shell) and
// `text` on its standard input; throws IoError "Device offline" when it
// cannot be started or reports failure.
void print_text(const std::string& command, std::string_view text,
                const std::string& channel_name);

}  // namespace truss

#endif  // TRUSS_PRINTER_H_
