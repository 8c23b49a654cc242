// Edit-descriptor format strings, rendered into records.
//
// A Format holds one parenthesised descriptor list such as
// "(5x,'Nodo ',i3,' : ')". Writing walks the descriptors with a list of
// values and hands the finished records to a RecordSink; the sink (a channel)
// applies carriage control. Reading fills text fields with A descriptors.
#ifndef FORMAT_FORMAT_H_
#define FORMAT_FORMAT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/format_parser.h"
#include "format/record_buffer.h"

namespace truss {

// One value of a formatted write: an integer, a real or a text. Only the
// accessor of its kind may be called.
class Value {
 public:
  enum class Kind { kInteger, kReal, kText };

  Value(std::int32_t i) : kind_(Kind::kInteger), integer_(i) {}
  Value(float r) : kind_(Kind::kReal), real_(r) {}
  // Reals are single precision in the programs; double lets tests reach
  // magnitudes (three-digit exponents) that no float has.
  Value(double r) : kind_(Kind::kReal), real_(r) {}
  Value(std::string_view text) : kind_(Kind::kText), text_(text) {}
  Value(const char* text) : kind_(Kind::kText), text_(text) {}
  Value(const std::string& text) : kind_(Kind::kText), text_(text) {}

  Kind kind() const { return kind_; }
  std::int32_t integer() const { return integer_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }

 private:
  // One of them, so that the value lists the reports build stay small.
  Kind kind_;
  union {
    std::int32_t integer_;
    double real_;
    std::string_view text_;
  };
};

// Receives the records of a formatted write, one call per record.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // `ends` is false only for the last record of a format that finishes with
  // a backslash or dollar: the record stays open and the next output (or the
  // user's typing) continues it.
  virtual void record(std::string_view text, bool ends) = 0;

  // A sink that gathers its records in memory may have them built there,
  // without a copy: it returns that buffer, and hears of each record
  // appended to it through `ended_in_buffer`. Null sends them to `record`.
  virtual RecordBuffer* buffer() { return nullptr; }
  virtual void ended_in_buffer(bool ends) { (void)ends; }

  // Numbers too wide for their I, F or E fields: with `widen_fields` each
  // is written in the least width it needs, past its field; otherwise as
  // asterisks, which `asterisk_fields` counts.
  bool widen_fields = false;
  std::int64_t asterisk_fields = 0;
};

// Supplies the records of a formatted read.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record; throws IoError at the end of the data.
  virtual std::string_view next_record() = 0;
};

// The flat layout of a format's output, where it has one (null first for
// a walk of the items); see FormatFlattener.
struct FormatSteps {
  const FormatStep* first = nullptr;
  std::size_t count = 0;
  std::size_t restart = 0;  // where reuse of the format starts
};

// Most steps a format is laid out in; longer ones are walked.
inline constexpr std::size_t kMostSteps = 128;

// A parsed format: its text, item table and layout, held elsewhere
// (constant data for the programs' formats, a RuntimeFormat for the
// others). Cheap to copy.
class Format {
 public:
  constexpr Format(std::string_view text, const FormatItem* items, const char* pool,
                   FormatSteps steps = {})
      : text_(text), items_(items), pool_(pool), steps_(steps) {}

  // Writes `values` as one or more records. A value of the wrong kind for
  // its descriptor throws std::logic_error.
  void write(std::span<const Value> values, RecordSink& sink) const;

  // Reads one record per `/` plus one, filling `fields` in order with the A
  // descriptors (characters, not bytes; blanks where the record ends early).
  void read(RecordSource& source, std::span<std::string* const> fields) const;

  constexpr std::string_view text() const { return text_; }
  // The same format written by a walk of its items, as the formats too
  // long to lay out flat are.
  constexpr Format walked() const { return Format(text_, items_, pool_); }
  // The root group first, then its nest in order.
  constexpr const FormatItem* items() const { return items_; }

 private:
  std::string_view text_;
  const FormatItem* items_;  // the root group first
  const char* pool_;
  FormatSteps steps_;
};

namespace format_detail {

// A format string as a template argument; N counts the closing null.
template <std::size_t N>
struct Text {
  char chars[N];
  consteval Text(const char (&s)[N]) { std::copy_n(s, N, chars); }
  consteval std::string_view view() const { return {chars, N - 1}; }
};

template <std::size_t N>
struct Parsed {
  std::size_t items;
  std::size_t pool;
  std::size_t steps;  // 0 with `flat` false: no layout
  std::size_t restart;
  bool flat;
  FormatItem item[N];
  char chars[N];
  FormatStep step[kMostSteps];
};

template <Text S>
consteval Parsed<sizeof S.chars> parse_bounded() {
  Parsed<sizeof S.chars> out{};
  FormatParser parser(S.view(), out.item, out.chars);
  parser.parse();
  out.items = parser.item_count();
  out.pool = parser.pool_size();
  FormatFlattener flattener(out.item, out.step);
  flattener.flatten();
  out.flat = flattener.done();
  out.steps = out.flat ? flattener.step_count() : 0;
  out.restart = flattener.restart();
  return out;
}

// The parse of S, sized to fit: this is what the program holds.
template <std::size_t Items, std::size_t Pool, std::size_t Steps>
struct Table {
  FormatItem item[Items];
  char chars[Pool == 0 ? 1 : Pool];
  FormatStep step[Steps == 0 ? 1 : Steps];
  bool flat;
  std::size_t step_count;
  std::size_t restart;
};

template <Text S>
consteval auto fitted() {
  constexpr Parsed<sizeof S.chars> bounded = parse_bounded<S>();
  Table<bounded.items, bounded.pool, bounded.steps> out{};
  std::copy_n(bounded.item, bounded.items, out.item);
  std::copy_n(bounded.chars, bounded.pool, out.chars);
  std::copy_n(bounded.step, bounded.steps, out.step);
  out.flat = bounded.flat;
  out.step_count = bounded.steps;
  out.restart = bounded.restart;
  return out;
}

template <Text S>
inline constexpr auto kTable = fitted<S>();

template <Text S>
consteval FormatSteps steps_of() {
  if (!kTable<S>.flat) return {};
  return {kTable<S>.step, kTable<S>.step_count, kTable<S>.restart};
}

}  // namespace format_detail

// A format of the programs, parsed while they are built: "(i3,'x')"_fmt.
// A malformed one fails the build at its declaration.
template <format_detail::Text S>
consteval Format operator""_fmt() {
  return Format(S.view(), format_detail::kTable<S>.item, format_detail::kTable<S>.chars,
                format_detail::steps_of<S>());
}

// A format that only exists at run time (tests, tools), parsed on
// construction. A malformed one throws std::logic_error.
class RuntimeFormat {
 public:
  explicit RuntimeFormat(std::string_view text);

  operator const Format&() const { return format_; }
  void write(std::span<const Value> values, RecordSink& sink) const { format_.write(values, sink); }
  void read(RecordSource& source, std::span<std::string* const> fields) const {
    format_.read(source, fields);
  }
  std::string_view text() const { return format_.text(); }

 private:
  struct Data;
  // Shared, so that the format's views survive copies and moves.
  std::shared_ptr<const Data> data_;
  Format format_;
};

}  // namespace truss

#endif  // FORMAT_FORMAT_H_
