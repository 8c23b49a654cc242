// Reading records, the change question and the refusal of numbers out of range.
#include "input/dialogue.h"

#include <charconv>
#include <cmath>

#include "channels/channel_numbers.h"
#include "channels/data_error.h"
#include "channels/io_system.h"
#include "platform/io_error.h"

namespace truss {
namespace {

constexpr Format kAnswer = "(a1)"_fmt;
constexpr Format kAnew = "(//,5x,'Para cambios, introduzca de nuevo toda la información',//)"_fmt;
// A message on the console is one record, however long: the screen wraps
// it, and no word of it is cut.
constexpr Format kMessage = "(1x,a)"_fmt;

// From a data file the run ends with `why`; at the keyboard it is shown,
// starting with a capital, and the record asked for again.
bool refused_because(std::string why) {
  if (input_mode == 1) refuse(why);
  if (!why.empty() && why[0] >= 'a' && why[0] <= 'z') {
    why[0] = static_cast<char>(why[0] - 'a' + 'A');
  }
  write(kConsoleUnit, kMessage, {"    " + why + ". Repita el dato."});
  return false;
}

bool refused(std::string_view what, const std::string& value, const std::string& should) {
  return refused_because(std::string(what) + " " + value + " fuera de rango; " + should);
}

std::string between(std::int64_t low, std::int64_t high) {
  return "debe estar entre " + std::to_string(low) + " y " + std::to_string(high);
}

}  // namespace

std::string shortest_text(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

namespace {

// A read that cannot take a value ends the run from a data file; at the
// keyboard the value is named and the record asked for again.
template <typename Read>
bool read_or_refuse(Read read) {
  try {
    read();
  } catch (const IoError& error) {
    const bool unreadable =
        error.kind() == IoErrorKind::kDataFormat || error.kind() == IoErrorKind::kListDirected;
    if (input_mode == 1 || !unreadable) throw;
    return refused_because(error.detail());
  }
  return true;
}

// Whether a "/" ended a read that left nothing of its record.
bool slash_ended(const ListRest& rest) {
  if (!rest.unused.empty()) return false;
  const std::size_t last = rest.record.find_last_not_of(" \t");
  return last != std::string_view::npos && rest.record[last] == '/';
}

}  // namespace

bool read_values(std::span<const ListItem> items, const ListNames& names, SourceLocation where) {
  return read_or_refuse([&] { read_list(kInputUnit, items, names, where); });
}

bool read_head_values(std::span<const ListItem> items, const ListNames& names, ListRest& rest,
                      SourceLocation where) {
  return read_or_refuse([&] { rest = read_list_head(kInputUnit, items, names, where); });
}

bool read_tail_values(const ListRest& head, std::span<const ListItem> items, const ListNames& names,
                      SourceLocation where) {
  if (items.empty() || slash_ended(head)) return true;
  return read_or_refuse([&] { read_list_after(kInputUnit, head, items, names, where); });
}

bool read_values(std::initializer_list<ListItem> items, const ListNames& names,
                 SourceLocation where) {
  return read_values(std::span<const ListItem>(items.begin(), items.size()), names, where);
}

char read_answer() {
  std::string answer;
  read(kConsoleUnit, kAnswer, {&answer});
  return answer.empty() ? ' ' : answer[0];
}

void announce_anew() { write(kConsoleUnit, kAnew); }

bool wants_change(const Format& question) {
  for (;;) {
    write(kConsoleUnit, question);
    const char c = read_answer();
    if (c == 's' || c == 'S') return true;
    if (c == 'n' || c == 'N') return false;
  }
}

// Apart, so that the check of every node and member number in range makes
// none of the message's strings.
[[gnu::noinline]] bool refused_number(std::string_view what, std::int64_t value, std::int64_t low,
                                      std::int64_t high) {
  return refused(what, std::to_string(value), between(low, high));
}

bool accept_number(std::int64_t value, std::int64_t low, std::int64_t high, std::string_view what) {
  return (value >= low && value <= high) || refused_number(what, value, low, high);
}

bool accept_real_number(float value, std::int64_t low, std::int64_t high, std::string_view what) {
  // Compared before any conversion, so 1e30 or NaN cannot overflow it.
  const double whole = std::trunc(static_cast<double>(value));
  if (!(whole >= static_cast<double>(low) && whole <= static_cast<double>(high))) {
    return refused(what, shortest_text(value), between(low, high));
  }
  // A fraction would be dropped without a word: 3.7 would act at 3.
  if (whole == static_cast<double>(value)) return true;
  return refused_because(std::string(what) + " " + shortest_text(value) +
                         " no es un número entero; " + between(low, high));
}

bool accept_real_between(float value, float low, float high, std::string_view what,
                         const std::string& bounds) {
  if (value >= low && value <= high) return true;  // NaN fails both
  return refused(
      what, shortest_text(value),
      "debe estar entre " + shortest_text(low) + " y " + shortest_text(high) + " (" + bounds + ")");
}

bool accept_that(bool holds, const std::string& why) { return holds || refused_because(why); }

bool accept_code(float value, std::string_view what) {
  if (value == 0.0f || value == 1.0f) return true;  // NaN is neither
  return refused(what, shortest_text(value), "debe ser 0 o 1");
}

bool accept_count(std::int64_t value, std::int64_t low, std::int64_t high, std::string_view what) {
  if (value >= low && (high < 0 || value <= high)) return true;
  std::string should =
      high < 0 ? "debe ser " + std::to_string(low) + " o mayor" : between(low, high);
  return refused(what, std::to_string(value), should);
}

}  // namespace truss
