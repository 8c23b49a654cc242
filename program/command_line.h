// The options of a program's command line, from a table.
//
// A word that starts with "-" (but "-" alone) is an option and must be in
// the table; every other word is kept, in order, for the blank file names.
// An option that takes a value has it in the next word or after "=".
#ifndef PROGRAM_COMMAND_LINE_H_
#define PROGRAM_COMMAND_LINE_H_

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace truss {

struct Option {
  const char* name;        // "--version"
  const char* short_name;  // "-h", or null
  const char* value;       // what the value is called in the usage ("F"); null: none
  const char* help;        // its line of the usage text
};

struct CommandLine {
  std::vector<std::string> words;  // the words that are not options
  // The options given, in order, each with its value ("" when it takes none).
  std::vector<std::pair<const Option*, std::string>> given;
  // Non-empty when the line is refused: a one-line Spanish message.
  std::string refusal;

  // Whether the option named `name` was given.
  bool has(std::string_view name) const;
  // The value of the last `name` given; null when it was not given.
  const std::string* value(std::string_view name) const;
};

CommandLine parse_command_line(std::span<const Option> table,
                               const std::vector<std::string>& arguments);

// The lines of the usage text that list `table`, each ending in a line end.
std::string option_lines(std::span<const Option> table);

}  // namespace truss

#endif  // PROGRAM_COMMAND_LINE_H_
