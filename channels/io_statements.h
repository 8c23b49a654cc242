// The input/output statements of the analysis routines.
//
// Each call is one statement on a channel of the run in progress: it starts
// a record (except after an open prompt), transfers its values and ends.
// A failure throws IoError carrying the channel, the routine and the
// statement's place, for the console report.
#ifndef CHANNELS_IO_STATEMENTS_H_
#define CHANNELS_IO_STATEMENTS_H_

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <version>

#include "channels/io_system.h"
#include "channels/list_input.h"
#include "format/format.h"

namespace truss {

// Where a statement stands in the source, for error reports. clang before
// 15 lacks the builtin behind std::source_location (the fuzzing build uses
// clang), so there the compiler's own builtins take its place.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) {
    return SourceLocation(file, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr SourceLocation(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_;
  unsigned line_;
};
#endif

// "nodes.cc line 34": a statement's place in the source, for error reports.
std::string place_of(const SourceLocation& where);

// Marks the routine that is running, for error reports. Declared first
// thing in each routine.
class Routine {
 public:
  explicit Routine(const char* name);
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  const char* name() const { return name_; }

 private:
  const char* name_;
  const Routine* outer_;
};

// Opening and closing channels (see IoSystem for names).
void open_scratch(int unit, SourceLocation where = SourceLocation::current());
void open_input(int unit, std::string_view name, SourceLocation where = SourceLocation::current());
void open_output(int unit, std::string_view name, SourceLocation where = SourceLocation::current());
void close(int unit, SourceLocation where = SourceLocation::current());

void write(int unit, const Format& format, std::initializer_list<Value> values = {},
           SourceLocation where = SourceLocation::current());
void write(int unit, const Format& format, std::span<const Value> values,
           SourceLocation where = SourceLocation::current());
void write_list(int unit, std::initializer_list<std::string_view> texts,
                SourceLocation where = SourceLocation::current());
// `what` names the text being read, for the report of an early end.
void read(int unit, const Format& format, std::initializer_list<std::string*> fields,
          SourceLocation where = SourceLocation::current());
void read(int unit, const Format& format, std::span<std::string* const> fields,
          const char* what = nullptr, SourceLocation where = SourceLocation::current());
// `names` name the values for the report (see ListNames).
ListRest read_list(int unit, std::span<const ListItem> items, const ListNames& names = {},
                   SourceLocation where = SourceLocation::current());
ListRest read_list(int unit, std::initializer_list<ListItem> items, const ListNames& names = {},
                   SourceLocation where = SourceLocation::current());
// The first values of a record whose rest a later read_list_after takes
// (a record whose first values say how many follow).
ListRest read_list_head(int unit, std::span<const ListItem> items, const ListNames& names = {},
                        SourceLocation where = SourceLocation::current());
// The same, going on where the last read of the unit stopped: from `head`,
// what it left of its record, then the unit's next records as the items
// need them. A comma between two digits in the head's values counts as one
// of this read's.
ListRest read_list_after(int unit, const ListRest& head, std::span<const ListItem> items,
                         const ListNames& names = {},
                         SourceLocation where = SourceLocation::current());

// The unit's next record as text; none at the end of the data.
std::optional<std::string> read_record_text(int unit,
                                            SourceLocation where = SourceLocation::current());

void write_record(int unit, std::initializer_list<std::span<const std::byte>> blocks,
                  SourceLocation where = SourceLocation::current());
void read_record(int unit, std::initializer_list<std::span<std::byte>> blocks,
                 SourceLocation where = SourceLocation::current());
void rewind(int unit, SourceLocation where = SourceLocation::current());

}  // namespace truss

#endif  // CHANNELS_IO_STATEMENTS_H_
