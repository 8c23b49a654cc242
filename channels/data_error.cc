// Messages for refused input.
#include "channels/data_error.h"

#include "channels/channel_numbers.h"
#include "channels/io_system.h"

namespace truss {

// Builds the message of a refusal and throws it as a DataError. refuse() adds line and file name
// when the input unit reads a file; refuse_problem() never looks at the channel.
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
