// Work beside the caller: its value or failure where asked for, the caller's
// routine, no signal and no flag of the caller touched, always joined.
#include "truss/beside.h"

#include <gtest/gtest.h>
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

TEST(Beside, GivesTheValueMadeOnAnotherThreadThatKnowsTheCallersRoutine) {
  Routine routine("MAIN");
  struct Seen {
    std::thread::id thread;
    std::string routine;
    bool sigint_held;
  };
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
  EXPECT_EQ(&beside.get(), &seen);  // asked again, the same value
}

TEST(Beside, NotWorthAThreadIsMadeOnTheCallersThreadOnlyWhenAskedFor) {
  const BesideMode outer = set_beside_mode(BesideMode::kWhenWorthIt);
  bool made = false;
  {
    Beside<int> dropped(false, [&] {
      made = true;
      return 0;
    });
  }
  EXPECT_FALSE(made);
  Beside<std::thread::id> beside(false, [] { return std::this_thread::get_id(); });
  EXPECT_EQ(beside.get(), std::this_thread::get_id());
  set_beside_mode(outer);
}

TEST(Beside, ThrowsTheWorksFailureWhereTheValueIsAskedFor) {
  Beside<int> beside(true, []() -> int { throw std::runtime_error("sin memoria"); });
  EXPECT_THROW(
      {
        try {
          beside.get();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "sin memoria");
          throw;
        }
      },
      std::runtime_error);
}

TEST(Beside, RaisesNoFlagOfTheCallersArithmetic) {
  std::feclearexcept(FE_ALL_EXCEPT);
  Beside<double> beside(true, [] {
    volatile double huge = 1e300;
    volatile double zero = 0.0;
    return huge * huge + 1.0 / zero;
  });
  EXPECT_EQ(beside.get(), HUGE_VAL);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(Beside, IsJoinedWhenTheCallerLeavesWithoutAskingAndDropsItsFailure) {
  std::atomic<bool> go = false;
  std::atomic<bool> ended = false;
  try {
    Beside<int> beside(true, [&]() -> int {
      while (!go) std::this_thread::yield();
      ended = true;
      throw std::runtime_error("no pedido");
    });
    go = true;
    throw std::logic_error("del que llama");
  } catch (const std::logic_error&) {
    EXPECT_TRUE(ended);
  }
}

}  // namespace
}  // namespace truss
