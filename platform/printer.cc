// Handing printed records to the system's print command.
#include "platform/printer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/io_error.h"
#include "platform/system_error.h"
#include "platform/temporary_file.h"

// Finds the print command on PATH and runs it with the report as its standard input. print_text
// writes the text to an unnamed temporary file, starts the command on that file and polls for its
// end through wait_within, up to the shared g_time_limit. Each failure on the way, from creating
// the file to a bad exit status, becomes a "Device offline" error carrying the channel's name.
extern char** environ;

namespace truss {
namespace {

std::chrono::milliseconds g_time_limit = kPrintTimeLimit;

IoError offline(const std::string& name, std::string detail) {
  IoError error(IoErrorKind::kDeviceOffline, std::move(detail));
  error.file = name;
  return error;
}

// A limit in seconds as a user reads it: "60", or "0.3" for a test's limit.
std::string seconds_text(std::chrono::milliseconds limit) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, limit.count() / 1000.0).ptr;
  return std::string(text, end);
}

// Waits for `pid` until `limit` has passed; true when it ended in time.
bool wait_within(pid_t pid, std::chrono::milliseconds limit, int& status) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::chrono::microseconds pause{500};
  for (;;) {
    // With WNOHANG the call returns 0 while the command is still running, which falls through to
    // the deadline check.
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) {
      // The command can no longer be waited for, so -1 marks its result as unknown; print_text
      // tests for it before decoding the status.
      status = -1;
      return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now);
    // Pauses double from 0.5 ms up to 50 ms, so a quick command is noticed soon and a slow one
    // costs little polling. Cutting the nap to the time left keeps it from being planned past the
    // deadline.
    const auto nap = std::min(pause, left);
    timespec ts{static_cast<time_t>(nap.count() / 1000000),
                static_cast<long>(nap.count() % 1000000 * 1000)};
    ::nanosleep(&ts, nullptr);
    pause = std::min(pause * 2, std::chrono::microseconds{50000});
  }
}

}  // namespace

void set_print_time_limit(std::chrono::milliseconds limit) { g_time_limit = limit; }

std::string find_print_command() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view dirs = path;
  while (true) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    // An empty PATH entry means the current directory: "/usr/bin::/bin" tries /usr/bin/lp, ./lp
    // and /bin/lp.
    std::string candidate(dir.empty() ? std::string_view(".") : dir);
    candidate.append("/lp");
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

void print_text(const std::string& command, std::string_view text,
                const std::string& channel_name) {
  int spool = open_unnamed_temporary();
  if (spool < 0) throw offline(channel_name, "No se pudo crear el archivo de cola de la impresora");
  // The command inherits the file's offset, so without the rewind it would start reading at the
  // end and find nothing.
  if (!write_all(spool, text) || ::lseek(spool, 0, SEEK_SET) != 0) {
    ::close(spool);
    throw offline(channel_name, "No se pudo escribir el archivo de cola de la impresora");
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, spool, STDIN_FILENO);
  // A group of its own, so that the command and all it starts can be ended.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the command's own pid the group number, which is what lets the kill below
  // address -pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  char name[] = "lp";
  char* argv[] = {name, nullptr};
  pid_t pid = 0;
  // posix_spawn returns the error number instead of setting errno. A command that fails only after
  // the child exists may instead exit with 127, which the last check catches.
  int spawned = posix_spawn(&pid, command.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(spool);
  if (spawned != 0) throw offline(channel_name, "No se pudo iniciar la orden de impresión (lp)");

  int status = 0;
  if (!wait_within(pid, g_time_limit, status)) {
    ::kill(-pid, SIGKILL);
    // The killed command still has to be reaped, or it would remain as a zombie; a signal arriving
    // meanwhile only repeats the wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    throw offline(channel_name, "La orden de impresión (lp) no terminó en " +
                                    seconds_text(g_time_limit) + " s; se la detuvo");
  }
  if (status == -1) throw offline(channel_name, "Se perdió la orden de impresión (lp)");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw offline(channel_name, "La orden de impresión (lp) terminó con un fallo");
  }
}

}  // namespace truss
