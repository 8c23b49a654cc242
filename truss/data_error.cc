// Messages for refused input.
#include "truss/data_error.h"

#include "truss/io_system.h"
#include "truss/units.h"

namespace truss {

// Builds the Spanish report of refused input and throws it as a DataError, so control does not
// come back to the caller; the line number and file name are added only when the input unit reads
// a file.
void refuse(const std::string& what) {
  std::string report = "? Datos no válidos: " + what + "\n";
  InputChannel& data = io().input(kInputUnit);
  if (data.is_file()) {
    report +=
        "  Línea " + std::to_string(data.line_number()) + " del archivo " + data.name() + "\n";
  }
  throw DataError(report);
}

void refuse_problem(const std::string& what) {
  throw DataError("? Datos no válidos: " + what + "\n");
}

}  // namespace truss
