// Pieces shared by the input sections: reading a record, the change
// question and the range checks of node, member and section numbers.
#ifndef INPUT_DIALOGUE_H_
#define INPUT_DIALOGUE_H_

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "channels/io_statements.h"
#include "channels/list_input.h"
#include "format/format.h"

namespace truss {

// Reads one record of values from the input channel, `names` naming them.
// A value that cannot be read ends the run from a data file; at the keyboard
// a line names it and false asks for the same record again (which then
// finds its destinations as they were). A comma between two digits on a
// record that leaves values unused is such a value: it may be meant as a
// decimal point.
bool read_values(std::span<const ListItem> items, const ListNames& names,
                 SourceLocation where = SourceLocation::current());
bool read_values(std::initializer_list<ListItem> items, const ListNames& names,
                 SourceLocation where = SourceLocation::current());

// A record whose first values say how many more it has, read in two
// parts as read_values reads one: the head, which leaves `rest` of its
// record, and then the tail, from that rest and on the following lines as
// any record may go on. A "/" ends the record in either part.
bool read_head_values(std::span<const ListItem> items, const ListNames& names, ListRest& rest,
                      SourceLocation where = SourceLocation::current());
bool read_tail_values(const ListRest& head, std::span<const ListItem> items, const ListNames& names,
                      SourceLocation where = SourceLocation::current());

// Asks `question` on the console until the answer starts with s, S, n or N;
// true for a change.
bool wants_change(const Format& question);

// One typed answer, by which every menu and question decides: the first
// character of the line, a blank for an empty line.
char read_answer();

// Tells the user that a whole section is to be entered anew.
void announce_anew();

// The shortest text that reads back as the same single-precision number,
// so that a refused 6.0000005 does not show as the limit 6.
std::string shortest_text(float value);

// Whether `value` lies in [low, high]. Otherwise, at the keyboard a short
// message asks for the same record again (false); from a data file the run
// ends with a message naming the line. `what` names the number ("nodo").
bool accept_number(std::int64_t value, std::int64_t low, std::int64_t high, std::string_view what);
// The same for a node or member number held as a real ("3" or "3."): it
// must also be whole, since the analysis would drop a fraction.
bool accept_real_number(float value, std::int64_t low, std::int64_t high, std::string_view what);
// Whether a real `value` lies in [low, high] (a distance along a member);
// `what` names it and `bounds` says what the bounds are, e.g. "la longitud
// del elemento 3".
bool accept_real_between(float value, float low, float high, std::string_view what,
                         const std::string& bounds);
// `holds`, or else refused as above with `why` ("el número de nodos es 0 y
// debe ser 1 o mayor").
bool accept_that(bool holds, const std::string& why);
// Whether a restraint code is 0 (free) or 1 (restrained); `what` names it
// ("Código en x").
bool accept_code(float value, std::string_view what);
// Whether a count is at least `low` (and, when `high` >= 0, at most `high`).
bool accept_count(std::int64_t value, std::int64_t low, std::int64_t high, std::string_view what);

}  // namespace truss

#endif  // INPUT_DIALOGUE_H_
