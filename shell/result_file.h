// Reading a stored result file for the viewer.
//
// The viewer shows at most kResultTextLimit bytes of a file, without the
// end-of-file mark (Ctrl+Z) that old editors left as its last byte. A file
// that cannot be read shows as an empty text.
#ifndef SHELL_RESULT_FILE_H_
#define SHELL_RESULT_FILE_H_

#include <cstddef>
#include <string>

namespace kova {

inline constexpr std::size_t kResultTextLimit = 65516;

std::string read_result_file(const std::string& file_name);

}  // namespace kova

#endif  // SHELL_RESULT_FILE_H_
