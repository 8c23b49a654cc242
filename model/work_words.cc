// The size of the work array, as asked for and as the machine allows.
#include "model/work_words.h"

#include <unistd.h>

#include <algorithm>
#include <limits>

#include "model/work_array.h"

namespace truss {
namespace {

// Settles how many words a run's work array gets and holds the pointer through which the shared
// code finds that array. The machine's ceiling from most_work_words is meant to be passed to
// choose_work_words as `most`. The pointer is null until set_run_work_array is called, and the
// array is not owned here.
WorkArray* g_run_work_array = nullptr;

}  // namespace

WorkArray* run_work_array() { return g_run_work_array; }
void set_run_work_array(WorkArray* work) { g_run_work_array = work; }

std::int64_t most_work_words() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page = sysconf(_SC_PAGESIZE);
  const std::int64_t most32 = std::numeric_limits<std::int32_t>::max();
  // When the system does not tell its memory, only the 32-bit index limits the size.
  if (pages <= 0 || page <= 0) return most32;
  const std::int64_t memory = std::int64_t{pages} * page;
  // At 12 bytes a word, 8 GiB of memory gives 715827882 words, below the 32-bit limit.
  return std::min(most32, memory / (3 * static_cast<std::int64_t>(sizeof(Word))));
}

std::string choose_work_words(const std::string* option, const char* variable, std::int64_t most,
                              std::int64_t& words) {
  std::string asked;
  std::string where;
  // An option that is given but empty still counts as given: it is refused below rather than
  // passed over for the variable.
  if (option != nullptr) {
    asked = *option;
    where = "la opción --palabras";
  } else if (variable != nullptr) {
    asked = variable;
    where = std::string("la variable ") + kWordsVariable;
  } else {
    words = kWorkWords;
    return "";
  }
  const std::string range = "de 1 a " + std::to_string(most);
  const bool digits = !asked.empty() && std::all_of(asked.begin(), asked.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) {
    return where + " da \"" + asked + "\" palabras; debe ser un número entero " + range;
  }
  // Past 18 digits the count is past any memory; std::stoll would overflow.
  const std::int64_t n = asked.size() > 18 ? most + 1 : std::stoll(asked);
  // Only zero, however many digits it is written with, gets here, as a sign has already failed the
  // digit test.
  if (n < 1) return where + " da " + asked + " palabras; debe ser un número entero " + range;
  if (n > most) {
    return where + " pide " + asked + " palabras y la memoria de esta máquina da a lo más " +
           std::to_string(most);
  }
  words = n;
  return "";
}

}  // namespace truss
