// The input/output statements of the analysis routines.
//
// Each call is one statement on a channel of the run in progress: it starts
// a record (except after an open prompt), transfers its values and ends.
// A failure throws IoError carrying the channel, the routine and the
// statement's place, for the console report.
#ifndef TRUSS_STATEMENTS_H_
#define TRUSS_STATEMENTS_H_

#include <cstddef>
#include <initializer_list>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "truss/format.h"
#include "truss/io_system.h"
#include "truss/list_input.h"

namespace truss {

// Marks the routine that is running, for error reports. Declared first
// thing in each routine.
class Routine {
 public:
  explicit Routine(const char* name,
                   std::source_location where = std::source_location::current());
  ~Routine();
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  static const Routine* current();
  const char* name() const { return name_; }
  unsigned line() const { return line_; }

 private:
  const char* name_;
  unsigned line_;
  const Routine* outer_;
};

// Opening and closing channels (see IoSystem for names).
void open_scratch(int unit, std::source_location where = std::source_location::current());
void open_input(int unit, std::string_view name,
                std::source_location where = std::source_location::current());
void open_output(int unit, std::string_view name,
                 std::source_location where = std::source_location::current());
void close(int unit, std::source_location where = std::source_location::current());

void write(int unit, const Format& format, std::initializer_list<Value> values = {},
           std::source_location where = std::source_location::current());
void write(int unit, const Format& format, std::span<const Value> values,
           std::source_location where = std::source_location::current());
void write_list(int unit, std::initializer_list<std::string_view> texts,
                std::source_location where = std::source_location::current());
void read(int unit, const Format& format, std::initializer_list<std::string*> fields,
          std::source_location where = std::source_location::current());
void read(int unit, const Format& format, std::span<std::string* const> fields,
          std::source_location where = std::source_location::current());
void read_list(int unit, std::span<const ListItem> items,
               std::source_location where = std::source_location::current());
void read_list(int unit, std::initializer_list<ListItem> items,
               std::source_location where = std::source_location::current());

void write_record(int unit, std::initializer_list<std::span<const std::byte>> blocks,
                  std::source_location where = std::source_location::current());
void read_record(int unit, std::initializer_list<std::span<std::byte>> blocks,
                 std::source_location where = std::source_location::current());
void rewind(int unit, std::source_location where = std::source_location::current());

}  // namespace truss

#endif  // TRUSS_STATEMENTS_H_
