// Which channel names denote devices rather than disk files.
#ifndef PLATFORM_DEVICE_NAME_H_
#define PLATFORM_DEVICE_NAME_H_

#include <string_view>

namespace truss {

enum class Device { kNone, kConsole, kPrinter, kAuxiliary, kErrorOutput };

// Names are compared without regard to case after dropping trailing blanks,
// a trailing colon and anything from a "." on; only 1 to 4 characters can
// match: USER and CON (console), PRN and LPT1 (printer), LINE (auxiliary
// port), ERR (error output). Anything else is a disk file.
Device device_of(std::string_view name);

}  // namespace truss

#endif  // PLATFORM_DEVICE_NAME_H_
