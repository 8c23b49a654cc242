// Work beside the caller: its value or failure where asked for, the caller's
// routine, no signal and no flag of the caller touched, always joined.
#include "truss/beside.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>

#include <atomic>
#include <cfenv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#include "truss/statements.h"

namespace truss {
namespace {

// Each test chooses where the work goes, whatever the build's default.
class BesideWork : public ::testing::Test {
 protected:
  // Drops the mode it replaces, since outer_ already holds the one that TearDown puts back.
  void use(BesideMode mode) { set_beside_mode(mode); }
  void SetUp() override { outer_ = set_beside_mode(BesideMode::kAlways); }
  void TearDown() override { set_beside_mode(outer_); }

 private:
  BesideMode outer_ = BesideMode::kWhenWorthIt;
};

TEST_F(BesideWork, GivesTheValueMadeOnAnotherThreadThatKnowsTheCallersRoutine) {
  Routine routine("MAIN");
  struct Seen {
    std::thread::id thread;
    std::string routine;
    bool sigint_held;
  };
  // The work reports from inside itself: its thread, the routine it sees, and whether SIGINT is
  // blocked in its own mask.
  Beside<Seen> beside(true, [] {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return Seen{std::this_thread::get_id(), running_routine(), sigismember(&mask, SIGINT) == 1};
  });
  const Seen& seen = beside.get();
  EXPECT_NE(seen.thread, std::this_thread::get_id());
  EXPECT_EQ(seen.routine, "MAIN");
  EXPECT_TRUE(seen.sigint_held);
  // The caller's own mask is as it was.
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGINT));
  // The second get() finds the thread joined and done_ set, so the work is not run again and
  // value_ keeps its address.
  EXPECT_EQ(&beside.get(), &seen);  // asked again, the same value
}

TEST_F(BesideWork, NotWorthAThreadIsMadeOnTheCallersThreadOnlyWhenAskedFor) {
  use(BesideMode::kWhenWorthIt);
  bool made = false;
  {
    // Goes out of scope without get(). With no thread started, nothing is left that would run the
    // work.
    Beside<int> dropped(false, [&] {
      made = true;
      return 0;
    });
  }
  EXPECT_FALSE(made);
  Beside<std::thread::id> beside(false, [] { return std::this_thread::get_id(); });
  EXPECT_EQ(beside.get(), std::this_thread::get_id());
}

TEST_F(BesideWork, OnOneCoreIsMadeOnTheCallersThread) {
  use(BesideMode::kWhenWorthIt);
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  // Pins the test to the core it is running on, so that the count of allowed cores is 1 although
  // the work is said to be worth a thread.
  CPU_SET(sched_getcpu(), &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  Beside<std::thread::id> beside(true, [] { return std::this_thread::get_id(); });
  const std::thread::id id = beside.get();
  // The full set of cores is restored before the check, so later tests are not left on one core.
  sched_setaffinity(0, sizeof all, &all);
  EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(BesideWork, ThrowsTheWorksFailureWhereTheValueIsAskedFor) {
  Beside<int> beside(true, []() -> int { throw std::runtime_error("sin memoria"); });
  EXPECT_THROW(
      {
        try {
          beside.get();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "sin memoria");
          // Thrown again so that EXPECT_THROW still sees the exception after its text was
          // compared.
          throw;
        }
      },
      std::runtime_error);
}

TEST_F(BesideWork, RaisesNoFlagOfTheCallersArithmetic) {
  std::feclearexcept(FE_ALL_EXCEPT);
  Beside<double> beside(true, [] {
    // Volatile keeps the operations at run time. They overflow and divide by zero on the work's
    // thread, whose flags are its own, and infinity plus infinity gives HUGE_VAL.
    volatile double huge = 1e300;
    volatile double zero = 0.0;
    return huge * huge + 1.0 / zero;
  });
  EXPECT_EQ(beside.get(), HUGE_VAL);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST_F(BesideWork, IsJoinedWhenTheCallerLeavesWithoutAskingAndDropsItsFailure) {
  std::atomic<bool> go = false;
  std::atomic<bool> ended = false;
  try {
    Beside<int> beside(true, [&]() -> int {
      while (!go) std::this_thread::yield();
      ended = true;
      throw std::runtime_error("no pedido");
    });
    // Must come before the throw: unwinding destroys beside, which joins, and the work would
    // otherwise wait for go without end. The flags are declared outside the try so that they
    // outlive the thread.
    go = true;
    throw std::logic_error("del que llama");
  } catch (const std::logic_error&) {
    EXPECT_TRUE(ended);
  }
}

}  // namespace
}  // namespace truss
