// A second thread that holds no signal and names the caller's routine.
#include "truss/beside.h"

#include <signal.h>

#include <atomic>
#include <optional>
#include <system_error>
#include <utility>

#include "truss/statements.h"

namespace truss {
namespace {

std::atomic<bool> g_beside = true;

}  // namespace

void set_work_beside(bool beside) { g_beside = beside; }

BesideThread::BesideThread(std::function<void()> work)
    : work_(std::move(work)), routine_(running_routine()) {
  // The thread takes the signal mask of the thread that starts it.
  if (!g_beside) return;
  sigset_t all, outer;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &outer);
  try {
    thread_ = std::jthread([this] {
      std::optional<Routine> routine;
      if (routine_ != nullptr) routine.emplace(routine_);
      run();
    });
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
