// A second thread that holds no signal and names the caller's routine.
#include "truss/beside.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <atomic>
#include <optional>
#include <system_error>
#include <utility>

#include "truss/statements.h"

namespace truss {
namespace {

// A build with TRUSS_BESIDE_ALWAYS defined puts every work beside, so that
// its tests, under ThreadSanitizer, run every problem with a second thread.
#ifdef TRUSS_BESIDE_ALWAYS
std::atomic<BesideMode> g_mode = BesideMode::kAlways;
#else
std::atomic<BesideMode> g_mode = BesideMode::kWhenWorthIt;
#endif

// The cores this thread may run on.
cpu_set_t allowed_cores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) CPU_ZERO(&cores);
  return cores;
}

// A new thread may wait behind its parent on the parent's core for
// milliseconds; on any other core it starts at once.
void keep_off_this_core(std::jthread& thread, cpu_set_t cores) {
  const int here = sched_getcpu();
  if (here < 0 || CPU_COUNT(&cores) < 2) return;
  CPU_CLR(here, &cores);
  pthread_setaffinity_np(thread.native_handle(), sizeof cores, &cores);
}

}  // namespace

BesideMode set_beside_mode(BesideMode mode) { return g_mode.exchange(mode); }

BesideThread::BesideThread(bool worth_a_thread, std::function<void()> work)
    : work_(std::move(work)), routine_(running_routine()) {
  const BesideMode mode = g_mode;
  if (mode == BesideMode::kNever || (mode == BesideMode::kWhenWorthIt && !worth_a_thread)) return;
  const cpu_set_t cores = allowed_cores();
  // On one core a second thread only takes turns with the first.
  if (mode == BesideMode::kWhenWorthIt && CPU_COUNT(&cores) == 1) return;
  // The thread takes the signal mask of the thread that starts it.
  sigset_t all, outer;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &outer);
  try {
    thread_ = std::jthread([this] {
      std::optional<Routine> routine;
      if (routine_ != nullptr) routine.emplace(routine_);
      run();
    });
    keep_off_this_core(thread_, cores);
  } catch (const std::system_error&) {
    // No thread to be had: join() does the work.
  }
  pthread_sigmask(SIG_SETMASK, &outer, nullptr);
}

void BesideThread::run() {
  done_ = true;
  try {
    work_();
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void BesideThread::join() {
  if (thread_.joinable()) {
    thread_.join();
  } else if (!done_) {
    run();
  }
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace truss
