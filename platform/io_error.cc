// Texts and numbers of the input/output error report.
#include "platform/io_error.h"

#include <array>

namespace truss {
namespace {

// Turns an error kind into its words and its number, and builds the console report from whatever
// fields are filled in. The enumerator's position drives both lookups, so this table must keep the
// order of IoErrorKind, and inserting a kind in the middle renumbers those after it.
constexpr std::array<const char*, 21> kKindTexts = {
    "Hard data",
    "Device name",
    "Operation",
    "File system",
    "Device offline",
    "Lost file",
    "File name",
    "Device full",
    "Unknown device",
    "File not found",
    "Protected file",
    "File in use",
    "File not open",
    "Data format",
    "Line too long",
    "Locking",
    "List directed",
    "Blocking",
    "REAL Indefinite (uninitialized or previous error)",
    "REAL Divide by Zero",
    "REAL Overflow",
};

}  // namespace

const char* io_error_kind_text(IoErrorKind kind) {
  return kKindTexts[static_cast<std::size_t>(kind)];
}

// kFileNotFound is at position 9, counting from 0, and so gives 110.
int io_error_code(IoErrorKind kind) { return 101 + static_cast<int>(kind); }

IoError::IoError(IoErrorKind kind, std::string detail)
    : std::runtime_error(io_error_kind_text(kind)), kind_(kind), detail_(std::move(detail)) {}

std::string IoError::report() const {
  std::string out = "? Error: ";
  out += io_error_kind_text(kind_);
  if (file) {
    out += " error in file ";
    out += *file;
  }
  out += "\n  Error Code " + std::to_string(io_error_code(kind_));
  if (status) out += ", Status " + std::to_string(*status);
  out += '\n';
  // The source is printed only behind a routine name; set alone, it does not appear.
  if (!routine.empty()) {
    out += "  " + routine;
    if (!source.empty()) out += ", " + source;
    out += '\n';
  }
  if (!detail_.empty()) out += "  " + detail_ + '\n';
  return out;
}

}  // namespace truss
