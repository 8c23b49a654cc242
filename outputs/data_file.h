// A data file beside the report, written whole.
#ifndef OUTPUTS_DATA_FILE_H_
#define OUTPUTS_DATA_FILE_H_

#include <string>
#include <string_view>

namespace truss {

// Writes `text` as the file `path`. A plain file is written aside and
// replaces the earlier one only when complete (see replaced_file.h);
// anything else is written in place. Throws IoError naming `path`.
void write_data_file(const std::string& path, std::string_view text);

}  // namespace truss

#endif  // OUTPUTS_DATA_FILE_H_
