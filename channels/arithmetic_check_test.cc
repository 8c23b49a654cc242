// Which failures of real arithmetic end a run, and the report they give.
#include "channels/arithmetic_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/io_error.h"

namespace truss {
namespace {

// Kept in memory so that the compiler cannot work the operations out.
volatile float g_zero = 0.0f;
volatile float g_large = 3.0e38f;
volatile float g_small = 1.0e-38f;
volatile float g_result;

// The error the check gives after `operation`, or "" when it passes.
template <typename Operation>
std::string failure_after(Operation operation) {
  try {
    run_checked("TRIA", operation);
  } catch (const IoError& error) {
    return io_error_kind_text(error.kind());
  }
  return "";
}

TEST(ArithmeticCheck, InvalidDivisionByZeroAndOverflowEndTheRunUnderflowDoesNot) {
  const std::string indefinite = "REAL Indefinite (uninitialized or previous error)";
  struct Case {
    const char* what;
    void (*operation)();
    std::string kind;
  };
  const Case cases[] = {
      {"zero over zero", [] { g_result = g_zero / g_zero; }, indefinite},
      {"infinity less infinity",
       [] {
         const float inf = std::numeric_limits<float>::infinity();
         volatile float a = inf;
         g_result = a - a;
       },
       indefinite},
      {"one over zero", [] { g_result = 1.0f / g_zero; }, "REAL Divide by Zero"},
      {"product past the range", [] { g_result = g_large * 10.0f; }, "REAL Overflow"},
      // What overflowed is named, not the invalid operation it led to.
      {"overflow, then its infinity less itself",
       [] {
         volatile float a = g_large * g_large;
         g_result = a - a;
       },
       "REAL Overflow"},
      {"one over an underflowed zero, then zero times it",
       [] {
         volatile float a = 1.0f / (g_small * g_small);
         g_result = a * g_zero;
       },
       "REAL Divide by Zero"},
      {"underflow and inexact results", [] { g_result = g_small * g_small + 1.0f / 3.0f; }, ""},
      {"the raised flag of a value found not finite", raise_indefinite, indefinite},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_after(c.operation), c.kind) << c.what;
}

TEST(ArithmeticCheck, EachStageIsJudgedOnItsOwn) {
  // A flag left from before the stage is cleared, and a failed check clears
  // its flags for what follows.
  g_result = g_large * 10.0f;
  EXPECT_EQ(failure_after([] { g_result = 1.0f; }), "");
  EXPECT_EQ(failure_after([] { g_result = g_zero / g_zero; }),
            "REAL Indefinite (uninitialized or previous error)");
  EXPECT_NO_THROW(check_arithmetic("BACKS"));
}

TEST(ArithmeticCheck, TheReportNamesTheStageAndWhatToReview) {
  try {
    run_checked("BACKS", [] { g_result = g_large * 10.0f; });
    FAIL() << "no error";
  } catch (const IoError& error) {
    const std::string report = error.report();
    EXPECT_EQ(report.rfind("? Error: REAL Overflow\n  Error Code ", 0), 0u) << report;
    EXPECT_NE(report.find("\n  BACKS, arithmetic_check_test.cc line "), std::string::npos)
        << report;
    EXPECT_NE(report.find("  Un resultado de la etapa BACKS excede el mayor real de precisión "
                          "simple (3.4E+38); revise la magnitud de los datos\n"),
              std::string::npos)
        << report;
  }
}

}  // namespace
}  // namespace truss
