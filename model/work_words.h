// How many words the work array of a run has: the command line, the
// environment, the machine's memory.
#ifndef MODEL_WORK_WORDS_H_
#define MODEL_WORK_WORDS_H_

#include <cstdint>
#include <string>

namespace truss {

// The variable of the environment that asks for the words, for programs
// started by others (the shell).
inline constexpr const char* kWordsVariable = "ARMADURAS_PALABRAS";

// The most words this machine can give a work array: its memory holds the
// array and the double-precision copy of the band (two words a word), and
// no word index may pass what a 32-bit integer word holds.
std::int64_t most_work_words();

// The words asked for by `option` (the value of --palabras, null when not
// given), else by `variable` (the environment's value, null when unset),
// else the default; `most` is the ceiling. Returns the refusal, a one-line
// Spanish message, or "" with `words` set.
std::string choose_work_words(const std::string* option, const char* variable, std::int64_t most,
                              std::int64_t& words);

}  // namespace truss

#endif  // MODEL_WORK_WORDS_H_
