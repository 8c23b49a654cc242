// Result files made aside and renamed over the earlier one.
#include "platform/replaced_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/system_error.h"

namespace truss {
namespace {

bool g_use_unnamed = true;

// The hidden name a signal must remove, kept where a handler can read it.
char g_pending[PATH_MAX];
volatile sig_atomic_t g_has_pending = 0;

// Every signal whose default ends the process.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM, SIGUSR1,
                                  SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT, SIGSEGV,
                                  SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP,   SIGSYS};
struct sigaction g_outer[sizeof kEndingSignals / sizeof kEndingSignals[0]];

extern "C" void remove_pending_and_end(int signal_number) {
  if (g_has_pending) ::unlink(g_pending);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);  // delivered as the handler returns
}

void watch_pending(const std::string& hidden) {
  std::memcpy(g_pending, hidden.c_str(), hidden.size() + 1);
  g_has_pending = 1;
  struct sigaction action {};
  action.sa_handler = remove_pending_and_end;
  sigfillset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &g_outer[i]);
    // A signal the caller chose to ignore or handle stays so.
    if (g_outer[i].sa_handler == SIG_DFL && !(g_outer[i].sa_flags & SA_SIGINFO)) {
      ::sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
}

void unwatch_pending() {
  if (!g_has_pending) return;
  g_has_pending = 0;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    ::sigaction(kEndingSignals[i], &g_outer[i], nullptr);
  }
}

// Holds every signal off for a few calls that must not be cut apart.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &outer_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &outer_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t outer_;
};

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A name in `folder` that nothing has yet, for `attempt` 0, 1, ...
std::string hidden_name(const std::string& folder, unsigned attempt) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^
                      (static_cast<unsigned long>(::getpid()) << 20) ^ (attempt * 2654435761UL);
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = folder + "/.resultado-";
  for (int i = 0; i < 8; ++i) {
    name += kDigits[mix % 36];
    mix /= 36;
  }
  return name;
}

}  // namespace

void ReplacedFile::use_unnamed_files(bool use) { g_use_unnamed = use; }

std::unique_ptr<ReplacedFile> ReplacedFile::open(const std::string& path) {
  struct stat old {};
  const bool exists = ::lstat(path.c_str(), &old) == 0;
  if (exists ? !S_ISREG(old.st_mode) || ::access(path.c_str(), W_OK) != 0 : errno != ENOENT) {
    return nullptr;
  }
  const std::string folder = folder_of(path);
  int fd = -1;
  std::string hidden;
  // An unnamed file needs /proc to be given a name at the end.
  if (g_use_unnamed && ::access("/proc/self/fd", X_OK) == 0) {
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  }
  if (fd < 0) {
    if (g_has_pending || folder.size() + 32 > sizeof g_pending) return nullptr;
    SignalsHeld held;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
      hidden = hidden_name(folder, attempt);
      fd = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) return nullptr;
    }
    if (fd < 0) return nullptr;
    watch_pending(hidden);
  }
  auto replaced = std::unique_ptr<ReplacedFile>(new ReplacedFile(path, fd, hidden));
  if (exists) {
    // Another's file that we may write but not give away is written in
    // place, so that it stays theirs (the owner first: a change of owner
    // may clear the mode's set-id bits).
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      return nullptr;
    }
    ::fchmod(fd, old.st_mode & 07777);
  }
  return replaced;
}

ReplacedFile::~ReplacedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!hidden_.empty()) {
    SignalsHeld held;
    ::unlink(hidden_.c_str());
    unwatch_pending();
  }
}

void ReplacedFile::commit(const std::string& name) {
  SignalsHeld held;
  if (hidden_.empty()) {
    // The unnamed file gets a hidden name just long enough to be renamed.
    const std::string link = "/proc/self/fd/" + std::to_string(fd_);
    const std::string folder = folder_of(path_);
    for (unsigned attempt = 0; hidden_.empty() && attempt < 100; ++attempt) {
      std::string candidate = hidden_name(folder, attempt);
      if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        hidden_ = std::move(candidate);
      } else if (errno != EEXIST) {
        throw system_io_error(errno, name);
      }
    }
    if (hidden_.empty()) throw system_io_error(EEXIST, name);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw system_io_error(errno, name);
  if (::rename(hidden_.c_str(), path_.c_str()) != 0) throw system_io_error(errno, name);
  hidden_.clear();
  unwatch_pending();
}

}  // namespace truss
