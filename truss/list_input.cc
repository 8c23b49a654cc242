// Free-form reading of numbers.
#include "truss/list_input.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "truss/io_error.h"
#include "truss/text.h"

namespace truss {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Shows a value in a message, cut short and with its invalid bytes kept
// visible but harmless.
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

// Splits the records of one read statement into values.
class Scanner {
 public:
  explicit Scanner(RecordSource& source) : source_(source) {
    record_ = source_.next_record();
  }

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
    while (pos_ < record_.size() && !is_blank(record_[pos_]) &&
           record_[pos_] != ',' && record_[pos_] != '/') {
      ++pos_;
    }
    return record_.substr(start, pos_ - start);
  }

  RecordSource& source_;
  std::string_view record_;
  std::size_t pos_ = 0;
  bool after_value_ = false;
};

void store(const ListItem& item, std::string_view text) {
  if (item.kind == ListItem::Kind::kInteger) {
    std::int32_t value;
    if (!parse_integer(text, value)) {
      throw IoError(IoErrorKind::kDataFormat,
                    quoted(text) + " is not a whole number that fits 32 bits");
    }
    *static_cast<std::int32_t*>(item.target) = value;
  } else {
    float value;
    if (!parse_real(text, value)) {
      throw IoError(IoErrorKind::kDataFormat,
                    quoted(text) + " is not a number that fits a real");
    }
    *static_cast<float*>(item.target) = value;
  }
  if (item.given != nullptr) *item.given = true;
}

}  // namespace

bool parse_integer(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > std::int64_t{1} << 31) return false;
  }
  std::int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(signed_value);
  return true;
}

bool parse_real(std::string_view text, float& value) {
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
  if (digits == 0) return false;
  if (i < text.size()) {
    char c = text[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      ++i;
    } else if (c != '+' && c != '-') {
      return false;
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
    if (exponent_digits == 0 || i != text.size()) return false;
  }
  if (normal.front() == '.') normal.insert(normal.begin(), '0');
  if (normal.back() == '.') normal.push_back('0');
  float parsed = 0.0f;
  auto [end, error] =
      std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
  if (end != normal.data() + normal.size()) return false;
  if (error == std::errc::result_out_of_range) {
    // Too small for single precision reads as zero; too large is refused.
    // (strtod gives HUGE_VAL on overflow and a tiny value or 0 on underflow;
    // the programs never change the C locale, so the point is '.'.)
    double wide = std::strtod(normal.c_str(), nullptr);
    if (!(std::fabs(wide) < 1.0)) return false;
    parsed = 0.0f;
  } else if (error != std::errc()) {
    return false;
  }
  if (!std::isfinite(parsed)) return false;
  value = negative ? -parsed : parsed;
  return true;
}

void read_list(RecordSource& source, std::span<const ListItem> items) {
  if (items.empty()) {
    source.next_record();
    return;
  }
  Scanner scanner(source);
  std::size_t next = 0;
  while (next < items.size()) {
    std::string_view text;
    Scanner::Token token = scanner.next(text);
    if (token == Scanner::Token::kSlash) return;
    if (token == Scanner::Token::kNull) {
      ++next;
      continue;
    }
    std::size_t star = text.find('*');
    if (star == std::string_view::npos || text.front() == '\'' ||
        text.front() == '"' || text.front() == '(') {
      store(items[next++], text);
      continue;
    }
    std::int32_t repeat = 0;
    std::string_view count = text.substr(0, star);
    if (count.empty() || count.front() == '+' || count.front() == '-' ||
        !parse_integer(count, repeat) || repeat < 1) {
      throw IoError(IoErrorKind::kListDirected,
                    quoted(text) + " has a bad repeat count");
    }
    std::string_view repeated = text.substr(star + 1);
    for (std::int32_t r = 0; r < repeat && next < items.size(); ++r) {
      if (!repeated.empty()) store(items[next], repeated);
      ++next;
    }
  }
}

}  // namespace truss
