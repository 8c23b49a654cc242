// Options against their table; everything else is a file name.
#include "program/command_line.h"

#include <algorithm>

namespace truss {
namespace {

// Matches the whole word only, so "--js" does not find "--json". The pointer returned is into the
// caller's table.
const Option* find(std::span<const Option> table, std::string_view word) {
  for (const Option& o : table) {
    if (word == o.name || (o.short_name != nullptr && word == o.short_name)) return &o;
  }
  return nullptr;
}

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

}  // namespace

// Works for options without a value too: they are stored with an empty string, whose address is
// not null.
bool CommandLine::has(std::string_view name) const { return value(name) != nullptr; }

// Runs to the end without stopping at a match, which is what makes the last one win. Only the long
// name is compared, so an option typed as "-p" is asked for as "--palabras". The pointer is into
// `given` and must not outlive it.
const std::string* CommandLine::value(std::string_view name) const {
  const std::string* found = nullptr;
  for (const auto& [option, text] : given) {
    if (name == option->name) found = &text;
  }
  return found;
}

// Stops at the first refusal, leaving what was gathered before it in the result, so callers must
// look at `refusal` first. The table must outlive the result, which points into it.
CommandLine parse_command_line(std::span<const Option> table,
                               const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // The length test keeps "-" alone, and an empty argument, as words.
    if (word.size() < 2 || word[0] != '-') {
      line.words.push_back(word);
      continue;
    }
    // Only words with two dashes are split, so "-p=3" is looked up whole and refused. Without "=",
    // npos makes the name the entire word.
    const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
    const std::string_view name = std::string_view(word).substr(0, equals);
    const Option* option = find(table, name);
    if (option == nullptr) {
      line.refusal = "opción desconocida " + quoted(word) +
                     " (un archivo cuyo nombre empieza con \"-\" se da como ./" + word + ")";
      return line;
    }
    std::string value;
    if (option->value == nullptr) {
      if (equals != std::string::npos) {
        line.refusal = "la opción " + quoted(name) + " no lleva valor";
        return line;
      }
    } else if (equals != std::string::npos) {
      // Cut at the first "=": "--json=a=b" gives "a=b", and "--json=" gives an empty value, not a
      // refusal.
      value = word.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // Takes the next word whatever it looks like, even one starting with "-", and moves `i` so
      // that it is not read again as an option.
      value = arguments[++i];
    } else {
      line.refusal =
          "falta el valor " + std::string(option->value) + " de la opción " + quoted(name);
      return line;
    }
    line.given.emplace_back(option, std::move(value));
  }
  return line;
}

std::string option_lines(std::span<const Option> table) {
  auto head = [](const Option& o) {
    // Four blanks take the place of "-h, " and keep the long names in one column.
    std::string text = o.short_name != nullptr ? std::string(o.short_name) + ", " : "    ";
    text += o.name;
    if (o.value != nullptr) text += std::string(" ") + o.value;
    return text;
  };
  std::size_t width = 0;
  for (const Option& o : table) width = std::max(width, head(o).size());
  std::string lines;
  for (const Option& o : table) {
    // Pads to the widest head plus two: with a width of 16, "-h, --help" has 10 characters and
    // gets 8 blanks. Sizes are in bytes, so an accented head would shift its text.
    std::string text = head(o);
    lines += "  " + text + std::string(width - text.size() + 2, ' ') + o.help + "\n";
  }
  return lines;
}

}  // namespace truss
