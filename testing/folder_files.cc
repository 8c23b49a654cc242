// Folder entries and runs under a file-size limit.
#include "testing/folder_files.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace truss {

// Takes a folder's names and contents into one map, so that two states can be compared whole, and
// runs a callable in a forked child under a file-size cap.
std::map<std::string, std::string> folder_entries(const std::filesystem::path& folder) {
  std::map<std::string, std::string> all;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Links are tested first, since opening one would read its target's bytes.
    if (entry.is_symlink()) {
      all[entry.path().filename()] = "-> " + std::filesystem::read_symlink(entry).string();
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    all[entry.path().filename()] = bytes.str();
  }
  return all;
}

int status_under_file_limit(rlim_t bytes, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Set in the child alone; without ignoring SIGXFSZ an oversized write would kill it instead of
    // failing.
    const rlimit small{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::signal(SIGXFSZ, SIG_IGN);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace truss
