// The start and end node of every member.
#include <limits>
#include <span>
#include <string>

#include "channels/channel_numbers.h"
#include "channels/data_error.h"
#include "channels/io_statements.h"
#include "input/dialogue.h"
#include "input/structure_input.h"
#include "model/input_texts.h"
#include "model/variant.h"

namespace truss {
namespace {

// Fills the connectivity table with the start and end node of each member, checks them and echoes
// the table. At the keyboard (input_mode 0) CONECT asks for the members in order and then offers
// changes one member at a time; otherwise it reads as many numbered records as there are members,
// in whatever order they come. Both ways store through accept_ends, which takes a pair if both
// nodes lie in 1 to `nodes`. The output channel gets the table once, after the last change.
constexpr Format kHeading =
    R"f((///,5x,'CONECTIVIDADES DE LOS ELEMENTOS',                   /,5x,'Para el elemento que se indica en la pantalla introduzca:', /,5x,'Nodo inicial, Nodo final',//))f"_fmt;
constexpr Format kMemberPrompt = "(5x,'Conectividades del elemento ',i3,' : ')"_fmt;
constexpr Format kTableHeading = "(///,5x,'Elemento   Nodo inicial   Nodo final',/)"_fmt;
constexpr Format kRow = "(8x,i3,10x,i2,11x,i2)"_fmt;
constexpr Format kQuestion =
    R"f((//,5x,'Estas son las conectividades que introdujo;',       ,/,       5x,'Desea hacer un cambio ? (s/n) :',\))f"_fmt;

// Lies below 1, so a numbered record that leaves its member number null is refused by the range
// check instead of changing some member.
constexpr std::int32_t kNull = std::numeric_limits<std::int32_t>::min();

// The values of a member record, for messages; the numbered record starts
// with the member's number.
const char* const kNumberedNames[] = {"el número del elemento", "el nodo inicial del elemento %",
                                      "el nodo final del elemento %"};
// Skips the first name, because a record asked for member by member carries no number; CONECT
// hands the number in beside the names.
const std::span<const char* const> kEndNames(kNumberedNames + 1, 2);

// The two end nodes of one record, and which of them it gave: a null value
// keeps the stored node. (No sentinel value will do: any 32-bit number may
// stand in a record.)
struct ReadEnds {
  std::int32_t start = 0;
  std::int32_t end = 0;
  bool start_given = false;
  bool end_given = false;
};

bool accept_ends(std::int32_t& start, std::int32_t& end, const ReadEnds& read, std::int32_t nodes) {
  // The stored node stands in for a null value and is checked like a typed one: if start is still
  // 0, a record giving only the end node is refused.
  std::int32_t new_start = read.start_given ? read.start : start;
  std::int32_t new_end = read.end_given ? read.end : end;
  if (!accept_number(new_start, 1, nodes, "Nodo inicial")) return false;
  if (!accept_number(new_end, 1, nodes, "Nodo final")) return false;
  // Stored once both nodes have passed, so a refused record leaves the old pair whole.
  start = new_start;
  end = new_end;
  return true;
}

bool read_numbered_member(const IntTable& ends, std::int32_t elements, std::int32_t nodes) {
  std::int32_t n = kNull;
  ReadEnds read;
  if (!read_values({item(n), item(read.start, read.start_given), item(read.end, read.end_given)},
                   {kNumberedNames})) {
    return false;
  }
  // Must come before accept_ends, since n picks the row of the table.
  if (!accept_number(n, 1, elements, "Elemento")) return false;
  return accept_ends(ends(n, 1), ends(n, 2), read, nodes);
}

void write_table(int unit, const IntTable& ends, std::int32_t elements) {
  write(unit, kTableHeading);
  for (std::int32_t e = 1; e <= elements; ++e) write(unit, kRow, {e, ends(e, 1), ends(e, 2)});
}

}  // namespace

void CONECT(Word* connectivity, std::int32_t elements, std::int32_t nodes) {
  Routine routine("CONECT");
  const InputTexts& t = variant().input;
  IntTable ends(connectivity, elements);

  if (input_mode == 0) write(kConsoleUnit, kHeading);
  for (std::int32_t e = 1; e <= elements; ++e) {
    if (input_mode == 0) {
      ReadEnds read;
      do {
        write(kConsoleUnit, kMemberPrompt, {e});
        // Cleared for each try; otherwise a node given in a refused record would still count as
        // given in the next one.
        read = ReadEnds{};
      } while (!read_values({item(read.start, read.start_given), item(read.end, read.end_given)},
                            {kEndNames, e}) ||
               !accept_ends(ends(e, 1), ends(e, 2), read, nodes));
    } else {
      // The result can be dropped: from a data file a refusal ends the run, so there is no record
      // to ask for again.
      read_numbered_member(ends, elements, nodes);
    }
  }

  if (input_mode == 0) {
    for (;;) {
      write_table(kConsoleUnit, ends, elements);
      if (!wants_change(kQuestion)) break;
      do {
        write(kConsoleUnit, t.member_change_prompt);
      } while (!read_numbered_member(ends, elements, nodes));
    }
  }

  write_table(kOutputUnit, ends, elements);
}

}  // namespace truss
