// Statements on channels, with the error report's where-abouts.
#include "channels/io_statements.h"

#include <vector>

#include "format/text.h"
#include "platform/io_error.h"

namespace truss {
namespace {

// Runs input and output statements through one wrapper, statement(), whose body finds its channel
// in io() and does the transfer. When an IoError comes out, locate() adds the unit's name, the
// running routine and the source place, and the same error goes on up. g_routine is the shared
// state: live Routine objects form a chain through it, innermost first, so they must end in the
// reverse order of their making. A list read can be split: the ListRest of a head read goes to
// read_list_after(), which feeds the leftover text and then fresh records to the same list reader.
const Routine* g_routine = nullptr;

// Width of a list-directed output record, control character included.
constexpr std::size_t kListRecordChars = 80;

// Adds what only the statement knows to an error on its way up.
void locate(IoError& error, int unit, const SourceLocation& where, bool reading) {
  // What is already filled in stays, so an error that passes through two statements keeps the name
  // and place given by the inner one.
  if (!error.file) error.file = io().unit_name(unit);
  if (error.routine.empty() && g_routine != nullptr) {
    error.routine = g_routine->name();
    error.source = place_of(where);
  }
  if (!reading) return;
  // What the user reads first: where in the data, and what was expected.
  if (error.kind() == IoErrorKind::kDataFormat || error.kind() == IoErrorKind::kListDirected) {
    InputChannel& channel = io().input(unit);
    std::string prefix;
    if (channel.is_file()) {
      prefix = "Línea " + std::to_string(channel.line_number()) + " del archivo " + channel.name() +
               ": ";
    }
    if (!error.expected.empty()) prefix += "se esperaba " + error.expected + "; ";
    error.prefix_detail(prefix);
  } else if (error.end_of_data && !error.expected.empty()) {
    error.append_detail("; falta " + error.expected);
  }
}

template <typename Body>
void statement(int unit, const SourceLocation& where, bool reading, Body body) {
  try {
    body();
  } catch (IoError& error) {
    locate(error, unit, where, reading);
    // Rethrows the object that locate() changed through its reference; other exception types pass
    // by untouched.
    throw;
  }
}

// What a read left of a record, then the records after it.
class RestThenRecords : public RecordSource {
 public:
  RestThenRecords(std::string_view rest, RecordSource& records) : rest_(rest), records_(records) {}
  std::string_view next_record() override {
    // A flag, not a test for an empty rest_: an empty rest still counts as one record and is
    // handed out once before records_ is asked.
    if (!rest_taken_) {
      rest_taken_ = true;
      return rest_;
    }
    return records_.next_record();
  }

 private:
  std::string_view rest_;
  RecordSource& records_;
  bool rest_taken_ = false;
};

}  // namespace

std::string place_of(const SourceLocation& where) {
  std::string_view file = where.file_name();
  std::size_t slash = file.rfind('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  return std::string(file) + " line " + std::to_string(where.line());
}

// outer_ takes the old g_routine before the body replaces it. The name is kept as a bare pointer,
// so its text must outlive the object.
Routine::Routine(const char* name) : name_(name), outer_(g_routine) { g_routine = this; }

Routine::~Routine() { g_routine = outer_; }

void open_scratch(int unit, SourceLocation where) {
  statement(unit, where, false, [&] { io().open_scratch(unit); });
}

void open_input(int unit, std::string_view name, SourceLocation where) {
  statement(unit, where, false, [&] { io().open_input(unit, name); });
}

void open_output(int unit, std::string_view name, SourceLocation where) {
  statement(unit, where, false, [&] { io().open_output(unit, name); });
}

void close(int unit, SourceLocation where) {
  statement(unit, where, false, [&] { io().close(unit); });
}

void write(int unit, const Format& format, std::initializer_list<Value> values,
           SourceLocation where) {
  statement(unit, where, false, [&] {
    format.write(std::span<const Value>(values.begin(), values.size()), io().output(unit));
  });
}

void write(int unit, const Format& format, std::span<const Value> values, SourceLocation where) {
  statement(unit, where, false, [&] { format.write(values, io().output(unit)); });
}

// Packs the texts into records of at most 80 characters, the first being the blank control
// character, and cuts a text where the record is full. One text of 100 characters gives a record
// with 79 of them and a second with the other 21. An empty list still writes one record holding
// just the blank.
void write_list(int unit, std::initializer_list<std::string_view> texts, SourceLocation where) {
  statement(unit, where, false, [&] {
    std::string record(1, ' ');
    std::size_t chars = 1;
    OutputChannel& out = io().output(unit);
    for (std::string_view text : texts) {
      while (!text.empty()) {
        // Counted in characters while take is in bytes. A text that just fills the record leaves
        // room at 0, so the next text first sends the full record out.
        std::size_t room = kListRecordChars - chars;
        std::size_t take = char_prefix_bytes(text, room);
        record.append(text.substr(0, take));
        chars += char_count(text.substr(0, take));
        text.remove_prefix(take);
        if (!text.empty()) {
          out.record(record, true);
          record.assign(1, ' ');
          chars = 1;
        }
      }
    }
    out.record(record, true);
  });
}

void read(int unit, const Format& format, std::initializer_list<std::string*> fields,
          SourceLocation where) {
  // Passing where on keeps the caller's place in the report; the default argument would name this
  // line instead.
  read(unit, format, std::span<std::string* const>(fields.begin(), fields.size()), nullptr, where);
}

void read(int unit, const Format& format, std::span<std::string* const> fields, const char* what,
          SourceLocation where) {
  statement(unit, where, true, [&] {
    try {
      format.read(io().input(unit), fields);
    } catch (IoError& error) {
      // Runs before the handler in statement(), so locate() already finds the expected text. A
      // name set deeper down wins.
      if (what != nullptr && error.expected.empty()) error.expected = what;
      throw;
    }
  });
}

ListRest read_list(int unit, std::span<const ListItem> items, const ListNames& names,
                   SourceLocation where) {
  ListRest rest;
  statement(unit, where, true, [&] { rest = truss::read_list(io().input(unit), items, names); });
  return rest;
}

ListRest read_list(int unit, std::initializer_list<ListItem> items, const ListNames& names,
                   SourceLocation where) {
  return read_list(unit, std::span<const ListItem>(items.begin(), items.size()), names, where);
}

ListRest read_list_head(int unit, std::span<const ListItem> items, const ListNames& names,
                        SourceLocation where) {
  ListRest rest;
  // The final true marks the read as a head, whose record a later read goes on with.
  statement(unit, where, true,
            [&] { rest = truss::read_list(io().input(unit), items, names, true); });
  return rest;
}

ListRest read_list_after(int unit, const ListRest& head, std::span<const ListItem> items,
                         const ListNames& names, SourceLocation where) {
  ListRest left;
  statement(unit, where, true, [&] {
    // head.unused is passed on as a view. The test below compares addresses, so a later record
    // with equal text elsewhere is not taken for the head's own.
    RestThenRecords source(head.unused, io().input(unit));
    left = truss::read_list(source, items, names);
    // Still on the head's record, with values left: the head's comma too
    // changed what was read.
    if (!head.comma_split.empty() && left.record.data() == head.unused.data() &&
        !left.unused.empty()) {
      refuse_decimal_comma(head.comma_split, left.unused);
    }
  });
  return left;
}

std::optional<std::string> read_record_text(int unit, SourceLocation where) {
  std::optional<std::string> text;
  statement(unit, where, true, [&] {
    try {
      text = std::string(io().input(unit).next_record());
    } catch (const IoError& error) {
      // Caught inside the body, so the end of data never reaches locate() and becomes an empty
      // optional. An empty record gives an empty string instead, which callers can tell apart.
      if (!error.end_of_data) throw;
    }
  });
  return text;
}

void write_record(int unit, std::initializer_list<std::span<const std::byte>> blocks,
                  SourceLocation where) {
  statement(unit, where, false, [&] {
    io().scratch(unit).write_record(
        std::span<const std::span<const std::byte>>(blocks.begin(), blocks.size()));
  });
}

void read_record(int unit, std::initializer_list<std::span<std::byte>> blocks,
                 SourceLocation where) {
  statement(unit, where, true, [&] {
    io().scratch(unit).read_record(
        std::span<const std::span<std::byte>>(blocks.begin(), blocks.size()));
  });
}

void rewind(int unit, SourceLocation where) {
  statement(unit, where, false, [&] { io().scratch(unit).rewind(); });
}

}  // namespace truss
