// A folder's files as a test compares them, and runs under a limit on the
// size of files, for the tests of files replaced only when complete.
#ifndef TESTING_FOLDER_FILES_H_
#define TESTING_FOLDER_FILES_H_

#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace truss {

// The entries of a folder with their bytes (a link by its target).
std::map<std::string, std::string> folder_entries(const std::filesystem::path& folder);

// Runs `body` in a child process in which no file may grow past `bytes`
// (a write past it fails with EFBIG, as on a full device): the child's
// exit status, the value `body` returns, or -1 when it ended otherwise.
int status_under_file_limit(rlim_t bytes, const std::function<int()>& body);

}  // namespace truss

#endif  // TESTING_FOLDER_FILES_H_
