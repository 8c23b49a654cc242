// Edit-descriptor format strings: parsed once, then rendered into records.
//
// A Format holds one parenthesised descriptor list such as
// "(5x,'Nodo ',i3,' : ')". Writing walks the descriptors with a list of
// values and hands the finished records to a RecordSink; the sink (a channel)
// applies carriage control. Reading fills text fields with A descriptors.
#ifndef TRUSS_FORMAT_H_
#define TRUSS_FORMAT_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace truss {

// One value of a formatted write: an integer, a real or a text.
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
  Kind kind_;
  std::int32_t integer_ = 0;
  double real_ = 0.0;
  std::string_view text_;
};

// Receives the records of a formatted write, one call per record.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // `ends` is false only for the last record of a format that finishes with
  // a backslash or dollar: the record stays open and the next output (or the
  // user's typing) continues it.
  virtual void record(std::string_view text, bool ends) = 0;
};

// Supplies the records of a formatted read.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record; throws IoError at the end of the data.
  virtual std::string_view next_record() = 0;
};

class Format {
 public:
  // Parses `text`. A malformed format is a programming error and throws
  // std::logic_error; formats are fixed texts of the programs.
  explicit Format(std::string_view text);
  ~Format();
  Format(Format&&) noexcept;
  Format& operator=(Format&&) noexcept;

  // Writes `values` as one or more records. A value of the wrong kind for
  // its descriptor throws std::logic_error.
  void write(std::span<const Value> values, RecordSink& sink) const;

  // Reads one record per `/` plus one, filling `fields` in order with the A
  // descriptors (characters, not bytes; blanks where the record ends early).
  void read(RecordSource& source, std::span<std::string* const> fields) const;

  const std::string& text() const { return text_; }

 private:
  struct Node;
  std::string text_;
  std::unique_ptr<Node> root_;
};

}  // namespace truss

#endif  // TRUSS_FORMAT_H_
