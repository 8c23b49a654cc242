// The words of the work array, from the command line, the environment or
// the default, and the values refused.
#include "model/work_words.h"

#include <gtest/gtest.h>

#include <string>

namespace truss {
namespace {

// Checks which source sets the size of the work array, which texts are refused and with what
// message, and the bounds of the machine's ceiling. The first two tests pass a ceiling of their
// own, so their results do not depend on the machine; the last asks the real one.
TEST(WorkWords, TheCommandLineWinsOverTheEnvironmentAndBothOverTheDefault) {
  const std::string option = "30000";
  std::int64_t words = 0;
  EXPECT_EQ(choose_work_words(&option, "25000", 40000, words), "");
  EXPECT_EQ(words, 30000);
  EXPECT_EQ(choose_work_words(nullptr, "25000", 40000, words), "");
  EXPECT_EQ(words, 25000);
  EXPECT_EQ(choose_work_words(nullptr, nullptr, 40000, words), "");
  EXPECT_EQ(words, 20000);
  // A request equal to the ceiling is still granted.
  EXPECT_EQ(choose_work_words(&option, nullptr, 30000, words), "");
  EXPECT_EQ(words, 30000);
}

// The rows cover both kinds of refusal: text that is no positive whole number, and a number above
// the ceiling. The one of twenty digits would overflow a 64-bit integer, yet must be refused as
// too large, with its digits quoted as typed.
TEST(WorkWords, ABadOrTooLargeValueIsRefusedNamingWhereItCameFrom) {
  struct Case {
    const char* option;
    const char* variable;
    const char* refusal;
  };
  const Case cases[] = {
      {"", nullptr,
       "la opción --palabras da \"\" palabras; debe ser un número entero de 1 a 40000"},
      {"2e4", nullptr,
       "la opción --palabras da \"2e4\" palabras; debe ser un número entero de 1 a 40000"},
      {"-5", nullptr,
       "la opción --palabras da \"-5\" palabras; debe ser un número entero de 1 a 40000"},
      {"0", nullptr, "la opción --palabras da 0 palabras; debe ser un número entero de 1 a 40000"},
      {"40001", nullptr,
       "la opción --palabras pide 40001 palabras y la memoria de esta máquina da a lo más 40000"},
      {"99999999999999999999", nullptr,
       "la opción --palabras pide 99999999999999999999 palabras y la memoria de esta máquina da a "
       "lo más 40000"},
      {nullptr, " 300",
       "la variable ARMADURAS_PALABRAS da \" 300\" palabras; debe ser un número entero de 1 a "
       "40000"},
  };
  for (const Case& c : cases) {
    // A std::string cannot be made from a null pointer, so a missing option gets an empty stand-by
    // string and is passed as null below.
    const std::string option = c.option != nullptr ? c.option : "";
    std::int64_t words = -1;
    EXPECT_EQ(choose_work_words(c.option != nullptr ? &option : nullptr, c.variable, 40000, words),
              c.refusal);
    // A refusal must leave the caller's count untouched.
    EXPECT_EQ(words, -1) << c.refusal;
  }
}

TEST(WorkWords, TheMachineGivesAtLeastTheDefaultAndNoIndexPast32Bits) {
  // Holds on a machine with at least 240000 bytes of memory, at 12 bytes a word.
  EXPECT_GE(most_work_words(), 20000);
  EXPECT_LE(most_work_words(), 2147483647);
}

}  // namespace
}  // namespace truss
