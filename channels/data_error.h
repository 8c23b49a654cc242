// Input that the programs refuse: the run ends with a message and a
// non-zero status before any table is written outside its rows.
#ifndef CHANNELS_DATA_ERROR_H_
#define CHANNELS_DATA_ERROR_H_

#include <stdexcept>
#include <string>

namespace truss {

class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& report) : std::runtime_error(report) {}
};

// Ends the run: `what` says what was wrong (in the programs' Spanish). From a
// data file the message also names the line of the last record read.
[[noreturn]] void refuse(const std::string& what);
// The same without a line: the fault lies in the problem as a whole.
[[noreturn]] void refuse_problem(const std::string& what);

}  // namespace truss

#endif  // CHANNELS_DATA_ERROR_H_
