// Free-form reading of numbers.
#include "truss/list_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "truss/io_error.h"
#include "truss/text.h"

namespace truss {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Splits the records of one read statement into values.
class Scanner {
 public:
  explicit Scanner(RecordSource& source) : source_(source) { record_ = source_.next_record(); }

  enum class Token { kValue, kNull, kSlash };

  // The next value, null value or slash. A null value is an empty place
  // before a comma: at the very start, or after another comma.
  Token next(std::string_view& value) {
    for (;;) {
      skip_blanks();
      if (pos_ >= record_.size()) {
        // The end of a line separates like a blank; the read goes on.
        record_ = source_.next_record();
        pos_ = 0;
        continue;
      }
      char c = record_[pos_];
      if (c == ',') {
        ++pos_;
        if (!after_value_) return Token::kNull;
        after_value_ = false;
        continue;
      }
      if (c == '/') return Token::kSlash;
      value = take_value();
      skip_blanks();
      if (pos_ < record_.size() && record_[pos_] == ',') {
        ++pos_;
        after_value_ = false;
      } else {
        after_value_ = true;
      }
      return Token::kValue;
    }
  }

  // The current record and what is left of it; nothing after a slash.
  ListRest rest() {
    skip_blanks();
    std::string_view unused = record_.substr(pos_);
    if (!unused.empty() && unused.front() == '/') unused = {};
    return {record_, unused};
  }

 private:
  void skip_blanks() {
    while (pos_ < record_.size() && is_blank(record_[pos_])) ++pos_;
  }

  // A value runs to the next separator; a quoted text or a parenthesised
  // pair is one value even with blanks or commas inside.
  std::string_view take_value() {
    std::size_t start = pos_;
    char c = record_[pos_];
    if (c == '\'' || c == '"' || c == '(') {
      char close = c == '(' ? ')' : c;
      ++pos_;
      while (pos_ < record_.size() && record_[pos_] != close) ++pos_;
      if (pos_ < record_.size()) ++pos_;
    }
    while (pos_ < record_.size() && !is_blank(record_[pos_]) && record_[pos_] != ',' &&
           record_[pos_] != '/') {
      ++pos_;
    }
    return record_.substr(start, pos_ - start);
  }

  RecordSource& source_;
  std::string_view record_;
  std::size_t pos_ = 0;
  bool after_value_ = false;
};

// Why a text is not a number of a destination's kind.
enum class Fault { kNone, kNotNumber, kOutOfRange };

Fault integer_fault(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return Fault::kNotNumber;
  std::int64_t magnitude = 0;
  bool too_large = false;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return Fault::kNotNumber;
    if (!too_large) magnitude = magnitude * 10 + (text[i] - '0');
    too_large = too_large || magnitude > std::int64_t{1} << 31;
  }
  std::int64_t signed_value = negative ? -magnitude : magnitude;
  if (too_large || signed_value > std::numeric_limits<std::int32_t>::max()) {
    return Fault::kOutOfRange;
  }
  value = static_cast<std::int32_t>(signed_value);
  return Fault::kNone;
}

Fault real_fault(std::string_view text, float& value) {
  // Grammar: [sign] digits [. [digits]] | [sign] . digits, then an optional
  // exponent E or D (either case) with optional sign and digits. Older data
  // files also write the exponent without its letter ("1.5-3", "2+04").
  std::string normal;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) {
    normal += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    normal += text[i++];
    while (i < text.size() && is_digit(text[i])) {
      normal += text[i++];
      ++digits;
    }
  }
  if (digits == 0) return Fault::kNotNumber;
  if (i < text.size()) {
    char c = text[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      ++i;
    } else if (c != '+' && c != '-') {
      return Fault::kNotNumber;
    }
    normal += 'e';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      normal += text[i++];
    }
    std::size_t exponent_digits = 0;
    while (i < text.size() && is_digit(text[i])) {
      normal += text[i++];
      ++exponent_digits;
    }
    if (exponent_digits == 0 || i != text.size()) return Fault::kNotNumber;
  }
  if (normal.front() == '.') normal.insert(normal.begin(), '0');
  if (normal.back() == '.') normal.push_back('0');
  float parsed = 0.0f;
  auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
  if (end != normal.data() + normal.size()) return Fault::kNotNumber;
  if (error == std::errc::result_out_of_range) {
    // Too small for single precision reads as zero; too large is refused.
    // (strtod gives HUGE_VAL on overflow and a tiny value or 0 on underflow;
    // the programs never change the C locale, so the point is '.'.)
    double wide = std::strtod(normal.c_str(), nullptr);
    if (!(std::fabs(wide) < 1.0)) return Fault::kOutOfRange;
    parsed = 0.0f;
  } else if (error != std::errc()) {
    return Fault::kNotNumber;
  }
  if (!std::isfinite(parsed)) return Fault::kOutOfRange;
  value = negative ? -parsed : parsed;
  return Fault::kNone;
}

// A value read but not yet stored: a record stores all its values or none.
struct Staged {
  const ListItem* item;
  std::int32_t integer = 0;
  float real = 0.0f;
};

Staged staged(const ListItem& item, std::string_view text) {
  Staged value{&item};
  Fault fault = item.kind == ListItem::Kind::kInteger ? integer_fault(text, value.integer)
                                                      : real_fault(text, value.real);
  if (fault == Fault::kNone) return value;
  const bool integer = item.kind == ListItem::Kind::kInteger;
  std::string why;
  if (fault == Fault::kNotNumber) {
    why = integer ? " no es un número entero" : " no es un número";
  } else {
    why = integer ? " está fuera del alcance de los enteros (de -2147483648 a 2147483647)"
                  : " está fuera del alcance de los reales (hasta 3.4028235e+38 en valor "
                    "absoluto)";
  }
  throw IoError(IoErrorKind::kDataFormat, quoted(text) + why);
}

void store(const Staged& value) {
  if (value.item->kind == ListItem::Kind::kInteger) {
    *static_cast<std::int32_t*>(value.item->target) = value.integer;
  } else {
    *static_cast<float*>(value.item->target) = value.real;
  }
  if (value.item->given != nullptr) *value.item->given = true;
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string shown;
  std::size_t chars = 0;
  for (unsigned char c : text) {
    if (++chars > 40) {
      shown += "...";
      break;
    }
    if (c < 0x20 || c == 0x7f) {
      static const char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return "\"" + shown + "\"";
}

std::string ListNames::name_of(std::size_t index, std::string_view first_value) const {
  if (names.empty()) return {};
  const char* text = names[std::min(index, names.size() - 1)];
  if (text == nullptr) return {};
  std::string name = text;
  std::size_t mark = name.find('%');
  if (mark != std::string::npos) {
    name.replace(mark, 1, number ? std::to_string(*number) : std::string(first_value));
  }
  return name;
}

bool parse_integer(std::string_view text, std::int32_t& value) {
  return integer_fault(text, value) == Fault::kNone;
}

bool parse_real(std::string_view text, float& value) {
  return real_fault(text, value) == Fault::kNone;
}

ListRest read_list(RecordSource& source, std::span<const ListItem> items, const ListNames& names) {
  // Kept between reads, so that reading a problem allocates nothing once
  // the longest record has been read.
  thread_local std::vector<Staged> values;
  values.clear();
  std::size_t next = 0;
  std::string first_value;  // what a "%" in a name stands for
  try {
    if (items.empty()) return {source.next_record(), {}};
    Scanner scanner(source);
    while (next < items.size()) {
      std::string_view text;
      Scanner::Token token = scanner.next(text);
      if (token == Scanner::Token::kSlash) {
        next = items.size();
        break;
      }
      if (token == Scanner::Token::kNull) {
        ++next;
        continue;
      }
      if (next == 0) first_value = text;
      std::size_t star = text.find('*');
      if (star == std::string_view::npos || text.front() == '\'' || text.front() == '"' ||
          text.front() == '(') {
        values.push_back(staged(items[next], text));
        ++next;
        continue;
      }
      std::int32_t repeat = 0;
      std::string_view count = text.substr(0, star);
      if (count.empty() || count.front() == '+' || count.front() == '-' ||
          !parse_integer(count, repeat) || repeat < 1) {
        throw IoError(IoErrorKind::kListDirected,
                      quoted(text) + " no tiene un factor de repetición válido");
      }
      std::string_view repeated = text.substr(star + 1);
      for (std::int32_t r = 0; r < repeat && next < items.size(); ++r) {
        if (!repeated.empty()) values.push_back(staged(items[next], repeated));
        ++next;
      }
    }
    for (const Staged& value : values) store(value);
    return scanner.rest();
  } catch (IoError& error) {
    if (error.expected.empty()) error.expected = names.name_of(next, first_value);
    throw;
  }
}

}  // namespace truss
