// Work run on a second thread beside the caller's, joined where its result is needed.
//
// The double check is formed from the input tables alone, so it can run
// while the single-precision stages go on. The work sees what a routine of
// the caller would: the routine its error reports name, and no signal
// (those stay with the caller, which holds them off around the steps a
// signal must not cut apart). Its failure is thrown to the caller where
// the result is asked for, as if the work had been done there; a failure
// never asked for is dropped. The thread is always joined, also when the
// caller leaves by an exception. Where a thread would cost more than it
// saves, or none can be started, the work is done where its result is
// asked for.
#ifndef TRUSS_BESIDE_H_
#define TRUSS_BESIDE_H_

#include <exception>
#include <functional>
#include <optional>
#include <thread>

namespace truss {

class BesideThread {
 public:
  BesideThread(bool worth_a_thread, std::function<void()> work);
  BesideThread(const BesideThread&) = delete;
  BesideThread& operator=(const BesideThread&) = delete;

  // Waits for the work to end and throws what it threw.
  void join();

 private:
  void run();

  std::function<void()> work_;
  const char* routine_;  // the caller's, or none
  std::exception_ptr failure_;
  bool done_ = false;
  std::jthread thread_;  // last: joined before the rest goes
};

// Where the work goes: beside when the caller finds it worth a thread (the
// default), always, or never (where its result is asked for, as without a
// second thread); the last two for tests that compare the two. Returns the
// mode it replaces.
enum class BesideMode { kWhenWorthIt, kAlways, kNever };
BesideMode set_beside_mode(BesideMode mode);

// The value that `make` returns, made on a second thread.
template <typename T>
class Beside {
 public:
  template <typename Make>
  Beside(bool worth_a_thread, Make make)
      : thread_(worth_a_thread, [this, make = std::move(make)] { value_.emplace(make()); }) {}

  T& get() {
    thread_.join();
    return *value_;
  }

 private:
  std::optional<T> value_;
  BesideThread thread_;  // after value_: started once it exists, joined before it goes
};

}  // namespace truss

#endif  // TRUSS_BESIDE_H_
