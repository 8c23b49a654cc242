// Free-form reading of numbers.
#include "channels/list_input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "format/text.h"
#include "platform/io_error.h"

namespace truss {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What a byte is to the scanner, looked up once per byte.
enum ByteClass : unsigned char {
  kOther = 0,
  kBlank = 1,  // blank, tab, and the CR a record may still end with
  kComma = 2,
  kSlash = 4,
  kStar = 8,
  kOpening = 16,  // a quote or a parenthesis: the value runs to its close
  kSeparator = kBlank | kComma | kSlash,
};

constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> classes{};
  classes[' '] = classes['\t'] = classes['\r'] = kBlank;
  classes[','] = kComma;
  classes['/'] = kSlash;
  classes['*'] = kStar;
  classes['\''] = classes['"'] = classes['('] = kOpening;
  return classes;
}();

unsigned char class_of(char c) { return kClasses[static_cast<unsigned char>(c)]; }

// The decimal value mantissa * 10^scale as the nearest float, when the
// mantissa (without the zeros it ends with) is below 2^24 and 10^|scale| at
// most 10^10: both are then exact floats, and the one multiplication or
// division rounds once, as the general conversion does. False otherwise.
bool exact_float(std::uint64_t mantissa, int scale, float& magnitude) {
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                      1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  constexpr std::uint64_t kExact = std::uint64_t{1} << 24;
  while (mantissa >= kExact && mantissa % 10 == 0) {  // "4000.000", "106788000"
    mantissa /= 10;
    ++scale;
  }
  while (scale > 10 && mantissa < kExact) {  // "2E12": the digits first
    mantissa *= 10;
    --scale;
  }
  if (mantissa >= kExact || scale < -10 || scale > 10) return false;
  magnitude = static_cast<float>(mantissa);
  magnitude = scale >= 0 ? magnitude * kPowers[scale] : magnitude / kPowers[-scale];
  return true;
}

// Splits the records of one read statement into values.
class Scanner {
 public:
  explicit Scanner(RecordSource& source) : source_(source) {}

  void start() { set(source_.next_record()); }

  enum class Token { kValue, kNull, kSlash };

  // Goes to the next value, null value or slash. A null value is an empty
  // place before a comma: at the very start, or after another comma. A
  // value is then taken by one of the take_ functions.
  Token next() {
    for (;;) {
      skip_blanks();
      if (at_ == end_) {
        // The end of a line separates like a blank; the read goes on.
        hold_first();
        set(source_.next_record());
        continue;
      }
      const unsigned char c = class_of(*at_);
      if (c == kComma) {
        ++at_;
        if (!after_value_) return Token::kNull;
        after_value_ = false;
        continue;
      }
      return c == kSlash ? Token::kSlash : Token::kValue;
    }
  }

  // The value as written. `star` is where it has its first '*' (npos for
  // none, and for a quoted text or a pair).
  std::string_view take_value(std::size_t& star) {
    const char* const start = at_;
    star = std::string_view::npos;
    if (class_of(*at_) == kOpening) {
      // A quoted text or a parenthesised pair is one value even with blanks
      // or commas inside.
      const char close = *at_ == '(' ? ')' : *at_;
      ++at_;
      while (at_ != end_ && *at_ != close) ++at_;
      if (at_ != end_) ++at_;
      while (at_ != end_ && (class_of(*at_) & kSeparator) == 0) ++at_;
    } else {
      for (; at_ != end_; ++at_) {
        const unsigned char k = class_of(*at_);
        if ((k & kSeparator) != 0) break;
        if (k == kStar && star == std::string_view::npos) {
          star = static_cast<std::size_t>(at_ - start);
        }
      }
    }
    return finish_value(start);
  }

  // The value taken as read in the same pass when it is a plain integer of
  // at most nine digits, which cannot overflow: [sign] digits. False, with
  // nothing taken, for any other value.
  bool take_integer(std::int32_t& value, std::string_view& text) {
    const char* p = at_;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const char* const digits = p;
    std::uint32_t magnitude = 0;
    for (unsigned d = 0; p != end_ && (d = digit_of(*p)) <= 9; ++p) magnitude = magnitude * 10 + d;
    if (p == digits || p - digits > 9 || !ends_value(p)) return false;
    const auto whole = static_cast<std::int32_t>(magnitude);
    value = negative ? -whole : whole;
    const char* const start = at_;
    at_ = p;
    text = finish_value(start);
    return true;
  }

  // The same for a real of at most nine digits without exponent, [sign]
  // digits [. digits] or [sign] . digits, that exact_float can round.
  bool take_real(float& value, std::string_view& text) {
    const char* p = at_;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    std::uint32_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    for (unsigned d = 0; p != end_ && (d = digit_of(*p)) <= 9; ++p, ++digits) {
      mantissa = mantissa * 10 + d;
    }
    if (p != end_ && *p == '.') {
      for (unsigned d = 0; ++p != end_ && (d = digit_of(*p)) <= 9; ++digits, ++decimals) {
        mantissa = mantissa * 10 + d;
      }
    }
    float magnitude = 0.0f;
    if (digits == 0 || digits > 9 || !ends_value(p) ||
        !exact_float(mantissa, -decimals, magnitude)) {
      return false;
    }
    value = negative ? -magnitude : magnitude;
    const char* const start = at_;
    at_ = p;
    text = finish_value(start);
    return true;
  }

  // The first value of the read as written, for messages; a view into the
  // record while the read is still on it, which costs nothing when no
  // message is made.
  void set_first(std::string_view value) { first_ = value; }
  std::string_view first() const { return first_; }

  // The first value that a comma between two digits ended, with what
  // follows the comma ("4000,5"), or empty: it may be a decimal comma.
  std::string_view split() const { return split_; }
  // Whether the value just taken was the first such one.
  bool split_just_now() const { return split_now_; }

  // The current record and what is left of it; nothing after a slash.
  ListRest rest() {
    skip_blanks();
    std::string_view unused(at_, static_cast<std::size_t>(end_ - at_));
    if (!unused.empty() && unused.front() == '/') unused = {};
    return {record_, unused};
  }

 private:
  void set(std::string_view record) {
    record_ = record;
    at_ = record.data();
    end_ = at_ + record.size();
  }

  void skip_blanks() {
    while (at_ != end_ && class_of(*at_) == kBlank) ++at_;
  }

  // The source reuses its record, so the first value is copied before the
  // read moves on.
  void hold_first() {
    if (first_.empty() || first_.data() == first_copy_.data()) return;
    first_copy_.assign(first_);
    first_ = first_copy_;
  }

  static unsigned digit_of(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

  bool ends_value(const char* p) const { return p == end_ || (class_of(*p) & kSeparator) != 0; }

  // The value from `start` to where the scanner stands, and the blanks and
  // the comma after it.
  std::string_view finish_value(const char* start) {
    std::string_view value(start, static_cast<std::size_t>(at_ - start));
    split_now_ = false;
    skip_blanks();
    if (at_ != end_ && *at_ == ',') {
      if (at_ == value.data() + value.size() && at_ + 1 != end_ && is_digit(at_[1]) &&
          !value.empty() && is_digit(value.back()) && split_.empty()) {
        hold_split(value);
      }
      ++at_;
      after_value_ = false;
    } else {
      after_value_ = true;
    }
    return value;
  }

  // Kept as a copy: the read may go on to further records. Only a comma
  // that a point would turn into one number ("4000,5") may be a decimal
  // comma; "1,0.0" is two values whatever the comma was meant as.
  void hold_split(std::string_view value) {
    const char* after = at_ + 1;
    while (after != end_ && (class_of(*after) & kSeparator) == 0) ++after;
    std::string with_point(value.data(), static_cast<std::size_t>(after - value.data()));
    with_point[value.size()] = '.';
    const std::size_t star = with_point.find('*');  // a repeated value: "2*4000,5"
    float number = 0.0f;
    if (!parse_real(std::string_view(with_point).substr(star == std::string::npos ? 0 : star + 1),
                    number)) {
      return;
    }
    split_copy_.assign(value.data(), static_cast<std::size_t>(after - value.data()));
    split_ = split_copy_;
    split_now_ = true;
  }

  RecordSource& source_;
  std::string_view record_;
  const char* at_ = nullptr;
  const char* end_ = nullptr;
  bool after_value_ = false;
  std::string_view first_;
  std::string first_copy_;
  std::string_view split_;
  std::string split_copy_;
  bool split_now_ = false;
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

// A real of the grammar above, exponent and all, when exact_float can
// round it; false for anything else (the general conversion then decides,
// refusals included).
bool fast_real(std::string_view text, float& value) {
  constexpr int kMaxDigits = 19;  // at most 10^19 - 1: no overflow of 64 bits
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int significant = 0;
  int scale = 0;
  bool any = false;
  for (; p != end && is_digit(*p); ++p) {
    any = true;
    if (mantissa != 0 || *p != '0') ++significant;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    if (significant > kMaxDigits) return false;
  }
  if (p != end && *p == '.') {
    for (++p; p != end && is_digit(*p); ++p) {
      any = true;
      if (mantissa != 0 || *p != '0') ++significant;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
      --scale;
      if (significant > kMaxDigits) return false;
    }
  }
  if (!any) return false;
  if (p != end) {
    if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
      ++p;
    } else if (*p != '+' && *p != '-') {
      return false;
    }
    bool negative_exponent = false;
    if (p != end && (*p == '+' || *p == '-')) negative_exponent = *p++ == '-';
    int exponent = 0;
    int exponent_digits = 0;
    for (; p != end && is_digit(*p); ++p) {
      if (++exponent_digits > 4) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    if (exponent_digits == 0 || p != end) return false;
    scale += negative_exponent ? -exponent : exponent;
  }
  float magnitude = 0.0f;
  if (mantissa != 0 && !exact_float(mantissa, scale, magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

// A value read but not yet stored: a record stores all its values or none.
struct Staged {
  const ListItem* item;
  std::int32_t integer;
  float real;
};

// Why `text` cannot be stored, as a read reports it.
[[noreturn, gnu::cold, gnu::noinline]] void refuse_value(std::string_view text, bool integer,
                                                         Fault fault) {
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

}  // namespace

// A comma between two digits split `split` in two values and the record
// still has `unused` values: written as a decimal comma, the values would
// have been read otherwise, so the record is not taken as it stands.
[[noreturn, gnu::cold, gnu::noinline]] void refuse_decimal_comma(std::string_view split,
                                                                 std::string_view unused) {
  std::string with_point(split);
  with_point[with_point.find(',')] = '.';
  const std::string meant = " (" + with_point + ")";  // a number: see Scanner::hold_split
  throw IoError(IoErrorKind::kDataFormat,
                quoted(split) + " tiene una coma entre cifras: separa dos valores y " +
                    quoted(unused) +
                    " queda sin leer; los decimales se escriben con "
                    "punto" +
                    meant);
}

namespace {

// Converts `text` for `item`.
Staged staged(const ListItem& item, std::string_view text) {
  Staged value{&item, 0, 0.0f};
  const bool integer = item.kind == ListItem::Kind::kInteger;
  Fault fault = Fault::kNone;
  if (integer) {
    fault = integer_fault(text, value.integer);
  } else if (!fast_real(text, value.real)) {
    fault = real_fault(text, value.real);
  }
  if (fault != Fault::kNone) refuse_value(text, integer, fault);
  return value;
}

void store(const Staged& value) {
  if (value.item->kind == ListItem::Kind::kInteger) {
    *static_cast<std::int32_t*>(value.item->target) = value.integer;
  } else {
    *static_cast<float*>(value.item->target) = value.real;
  }
  if (value.item->given != nullptr) *value.item->given = true;
}

// Room for the values of one read without touching the heap: on the stack
// for the usual short records, else a buffer kept between reads (so that
// reading a problem allocates nothing once the longest read has been met).
class StagedValues {
 public:
  explicit StagedValues(std::size_t items) : values_(in_place_) {
    if (items > kInPlace) {
      static std::vector<Staged> spill;
      if (spill.size() < items) spill.resize(items);
      values_ = spill.data();
    }
  }
  void add(const Staged& value) { values_[size_++] = value; }
  void store_all() const {
    for (std::size_t i = 0; i < size_; ++i) store(values_[i]);
  }

 private:
  static constexpr std::size_t kInPlace = 8;
  Staged in_place_[kInPlace];
  Staged* values_;
  std::size_t size_ = 0;
};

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
  return fast_real(text, value) || real_fault(text, value) == Fault::kNone;
}

bool parse_real_general(std::string_view text, float& value) {
  return real_fault(text, value) == Fault::kNone;
}

ListRest read_list(RecordSource& source, std::span<const ListItem> items, const ListNames& names,
                   bool record_goes_on) {
  // Each destination takes at most one value.
  StagedValues values(items.size());
  std::size_t next = 0;
  std::size_t split_item = 0;
  Scanner scanner(source);
  try {
    if (items.empty()) return {source.next_record(), {}};
    scanner.start();
    while (next < items.size()) {
      Scanner::Token token = scanner.next();
      if (token == Scanner::Token::kSlash) {
        next = items.size();
        break;
      }
      if (token == Scanner::Token::kNull) {
        ++next;
        continue;
      }
      const ListItem& item = items[next];
      std::string_view text;
      Staged value{&item, 0, 0.0f};
      if (item.kind == ListItem::Kind::kInteger ? scanner.take_integer(value.integer, text)
                                                : scanner.take_real(value.real, text)) {
        if (next == 0) scanner.set_first(text);
        if (scanner.split_just_now()) split_item = next;
        values.add(value);
        ++next;
        continue;
      }
      std::size_t star = 0;
      text = scanner.take_value(star);
      if (next == 0) scanner.set_first(text);
      if (scanner.split_just_now()) split_item = next;
      if (star == std::string_view::npos) {
        values.add(staged(item, text));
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
        if (!repeated.empty()) values.add(staged(items[next], repeated));
        ++next;
      }
    }
    ListRest rest = scanner.rest();
    if (record_goes_on) {
      rest.comma_split = std::string(scanner.split());
    } else if (!scanner.split().empty() && !rest.unused.empty()) {
      next = split_item;  // the value the comma ended names the refusal
      refuse_decimal_comma(scanner.split(), rest.unused);
    }
    values.store_all();
    return rest;
  } catch (IoError& error) {
    if (error.expected.empty()) error.expected = names.name_of(next, scanner.first());
    throw;
  }
}

}  // namespace truss
