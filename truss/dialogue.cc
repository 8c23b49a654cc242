// The change question and the refusal of numbers out of range.
#include "truss/dialogue.h"

#include <cmath>
#include <cstdio>

#include "truss/data_error.h"
#include "truss/driver.h"
#include "truss/io_system.h"
#include "truss/statements.h"

namespace truss {
namespace {

// Asks yes-or-no questions on the console and checks entered numbers against their bounds. Each
// accept function returns true for a value in range and otherwise passes its Spanish wording to
// refused. There input_mode decides: 1 goes to refuse, while in other modes the console asks for
// the datum again and false goes back to the caller.
const Format kAnswer("(a1)");
const Format kAnew("(//,5x,'Para cambios, introduzca de nuevo toda la información',//)");

std::string shown(float value) {
  char text[32];
  // %g keeps six significant digits, so 1234567 is shown as 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

bool refused(const std::string& what, const std::string& value,
             const std::string& should) {
  if (input_mode == 1) refuse(what + " " + value + " fuera de rango; " + should);
  std::string message = "    " + what + " " + value + " fuera de rango; " + should +
                        ". Repita el dato.";
  write_list(kConsoleUnit, {message});
  return false;
}

std::string between(std::int64_t low, std::int64_t high) {
  return "debe estar entre " + std::to_string(low) + " y " + std::to_string(high);
}

}  // namespace

char read_answer() {
  std::string answer;
  read(kConsoleUnit, kAnswer, {&answer});
  return answer.empty() ? ' ' : answer[0];
}

void announce_anew() { write(kConsoleUnit, kAnew); }

bool wants_change(const Format& question) {
  // Only s, S, n or N ends the loop; an empty answer arrives as a blank, so the question is put
  // again.
  for (;;) {
    write(kConsoleUnit, question);
    const char c = read_answer();
    if (c == 's' || c == 'S') return true;
    if (c == 'n' || c == 'N') return false;
  }
}

bool accept_number(std::int64_t value, std::int64_t low, std::int64_t high,
                   const std::string& what) {
  if (value >= low && value <= high) return true;
  return refused(what, std::to_string(value), between(low, high));
}

bool accept_real_number(float value, std::int64_t low, std::int64_t high,
                        const std::string& what) {
  // Compared before any conversion, so 1e30 or NaN cannot overflow it.
  double whole = std::trunc(static_cast<double>(value));
  // The bounds apply to the truncated value: with 1 to 10, 10.9 becomes 10 and passes, while 0.9
  // becomes 0 and is refused.
  if (whole >= static_cast<double>(low) && whole <= static_cast<double>(high)) return true;
  return refused(what, shown(value), between(low, high));
}

bool accept_real_between(float value, float low, float high, const std::string& what,
                         const std::string& bounds) {
  if (value >= low && value <= high) return true;  // NaN fails both
  return refused(what, shown(value),
                 "debe estar entre " + shown(low) + " y " + shown(high) + " (" + bounds + ")");
}

bool accept_count(std::int64_t value, std::int64_t low, std::int64_t high,
                  const std::string& what) {
  // A negative high means no upper bound: with low 0 and high -1, 500 passes and -2 is refused.
  if (value >= low && (high < 0 || value <= high)) return true;
  std::string should = high < 0 ? "debe ser " + std::to_string(low) + " o mayor"
                                 : between(low, high);
  return refused(what, std::to_string(value), should);
}

}  // namespace truss
