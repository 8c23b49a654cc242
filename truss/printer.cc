// Handing printed records to the system's print command.
#include "truss/printer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "truss/io_error.h"

// Finds an executable lp along PATH and runs it as a child process that reads the report from a
// temporary spool file on its standard input. print_text runs whatever path it is given, so the
// search comes first. It waits for the child to end, and its failures leave as a device-offline
// IoError naming the channel.
extern char** environ;

namespace truss {
namespace {

IoError offline(const std::string& name, std::string detail) {
  IoError error(IoErrorKind::kDeviceOffline, std::move(detail));
  error.file = name;
  return error;
}

}  // namespace

std::string find_print_command() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view dirs = path;
  while (true) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    // An empty PATH entry means the current directory, so "/bin::/usr/bin" tries /bin/lp, ./lp and
    // /usr/bin/lp.
    std::string candidate(dir.empty() ? std::string_view(".") : dir);
    candidate.append("/lp");
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

void print_text(const std::string& command, std::string_view text,
                const std::string& channel_name) {
  std::FILE* spool = std::tmpfile();
  if (spool == nullptr) throw offline(channel_name, "No spool file for the printer");
  // The child reads the descriptor, not this process's buffer, so the text must be flushed before
  // the spawn.
  bool written = std::fwrite(text.data(), 1, text.size(), spool) == text.size() &&
                 std::fflush(spool) == 0;
  // The child's input shares this file offset; left at the end, it would read nothing.
  std::rewind(spool);
  if (!written) {
    std::fclose(spool);
    throw offline(channel_name, "The printer's spool file could not be written");
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(spool), STDIN_FILENO);
  char name[] = "lp";
  char* argv[] = {name, nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, command.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  std::fclose(spool);
  if (spawned != 0) throw offline(channel_name, "The print command could not be started");

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw offline(channel_name, "The print command was lost");
  }
  // A child killed by a signal has no exit status and counts as a failure too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw offline(channel_name, "The print command reported a failure");
  }
}

}  // namespace truss
