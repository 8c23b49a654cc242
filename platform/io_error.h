// The failure of an input/output operation and the console report it gives.
//
// Any read or write that cannot be done throws IoError, and so does an
// analysis stage whose real arithmetic failed. The program's entry
// catches it, writes the report on standard error and ends with a non-zero
// status; nothing more reaches the output channel.
#ifndef PLATFORM_IO_ERROR_H_
#define PLATFORM_IO_ERROR_H_

#include <optional>
#include <stdexcept>
#include <string>

namespace truss {

enum class IoErrorKind {
  kHardData,
  kDeviceName,
  kOperation,
  kFileSystem,
  kDeviceOffline,
  kLostFile,
  kFileName,
  kDeviceFull,
  kUnknownDevice,
  kFileNotFound,
  kProtectedFile,
  kFileInUse,
  kFileNotOpen,
  kDataFormat,
  kLineTooLong,
  kLocking,
  kListDirected,
  kBlocking,
  // Failures of real arithmetic in the analysis stages end the run the
  // same way.
  kRealIndefinite,
  kRealDivideByZero,
  kRealOverflow,
};

// The words the report uses for a kind, e.g. "File not found".
const char* io_error_kind_text(IoErrorKind kind);
int io_error_code(IoErrorKind kind);

class IoError : public std::runtime_error {
 public:
  IoError(IoErrorKind kind, std::string detail = {});

  IoErrorKind kind() const { return kind_; }
  const std::string& detail() const { return detail_; }
  // Puts what the channel knows (the line of a data file) before the detail.
  void prefix_detail(const std::string& prefix) { detail_.insert(0, prefix); }
  void append_detail(const std::string& suffix) { detail_ += suffix; }

  // Filled in by the channel layer as the error travels up.
  std::optional<std::string> file;  // the channel's name
  std::optional<int> status;        // the system's error number, if any
  std::string routine;              // e.g. "NODOS"
  std::string source;               // where the statement stands: "nodes.cc line 34"
  bool end_of_data = false;         // the input ran out
  std::string expected;             // the data item being read: "el número de nodos"

  // The report, one line per item, each ended by '\n':
  //   ? Error: File not found error in file DATOS.DAT
  //     Error Code 110, Status 2
  //     NODOS, nodes.cc line 34
  // and, when there is one, a last line of detail.
  std::string report() const;

 private:
  IoErrorKind kind_;
  std::string detail_;
};

}  // namespace truss

#endif  // PLATFORM_IO_ERROR_H_
