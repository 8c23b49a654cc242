// The parse of a format string into a table of items, constant-evaluable.
//
// The programs' formats are parsed while they are built (format.h's _fmt
// literal): a malformed one is a compile error, and no run parses anything.
// The same parse serves formats that only exist at run time (tests).
#ifndef FORMAT_FORMAT_PARSER_H_
#define FORMAT_FORMAT_PARSER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "format/text.h"

namespace truss {

// One item of a parsed format; the whole format is a group. A group is
// followed by its nest: `size` items, each inner group again followed by
// its own.
struct FormatItem {
  enum class Kind : std::uint8_t {
    kGroup,      // n( ... )
    kSkip,       // nX
    kInteger,    // Iw
    kFixed,      // Fw.d
    kExponent,   // Ew.d
    kText,       // Aw or A
    kLiteral,    // 'text' or nHtext
    kSlash,      // /
    kNoAdvance,  // \ or $
  };

  Kind kind = Kind::kGroup;
  int repeat = 1;  // group, data descriptors and slash; columns for X
  int width = 0;   // 0 for a plain A
  int decimals = 0;
  std::size_t literal_at = 0;  // a literal's characters in the text pool
  std::size_t literal_size = 0;

  // Filled in for groups once their items are known.
  std::size_t size = 0;     // items of the nest
  bool has_data = false;    // some descriptor below takes a value
  std::size_t values = 0;   // values that one pass takes, counts included
  bool input_only = true;   // only A, X, / and groups below
  std::size_t restart = 0;  // item where reuse starts: the last inner group, else the first
  bool restart_has_data = false;

  constexpr bool takes_value() const {
    return kind == Kind::kInteger || kind == Kind::kFixed || kind == Kind::kExponent ||
           kind == Kind::kText;
  }
  // The item after this one and its nest.
  constexpr std::size_t next(std::size_t at) const {
    return at + 1 + (kind == Kind::kGroup ? size : 0);
  }
};

// One step of a format's output laid out flat: groups repeated out, the
// columns of X owed to whatever is written next.
struct FormatStep {
  enum class Kind : std::uint8_t {
    kSkip,       // only the blanks owed (where reuse of the format starts)
    kText,       // a literal
    kInteger,    // Iw
    kFixed,      // Fw.d
    kExponent,   // Ew.d
    kChars,      // Aw or A
    kEnd,        // / : the record ends
    kNoAdvance,  // \ or $
  };

  Kind kind = Kind::kSkip;
  int blanks = 0;  // X columns before it, written only if something follows
  int width = 0;
  int decimals = 0;
  std::size_t text_at = 0;  // a literal's characters in the text pool
  std::size_t text_size = 0;
};

// Lays out the items of a parsed format (the root group first) as steps.
// Formats whose repeats would take more than `steps.size()` steps are left
// to a walk of the items: done() is then false.
class FormatFlattener {
 public:
  constexpr FormatFlattener(const FormatItem* items, std::span<FormatStep> steps)
      : items_(items), steps_(steps) {}

  constexpr void flatten() {
    const FormatItem& root = items_[0];
    const std::size_t end = 1 + root.size;
    restart_ = 0;
    for (std::size_t i = 1; i < end; i = items_[i].next(i)) {
      if (i == root.restart) {
        // Reuse starts here after a fresh record, owing no blanks.
        if (blanks_ != 0 && !add(FormatStep::Kind::kSkip)) return;
        restart_ = count_;
      }
      if (!item(i)) return;
    }
    done_ = true;
  }

  constexpr bool done() const { return done_; }
  constexpr std::size_t step_count() const { return count_; }
  // The step where the format starts again when values remain.
  constexpr std::size_t restart() const { return restart_; }

 private:
  constexpr bool item(std::size_t at) {
    using Kind = FormatItem::Kind;
    // Repeats of empty or blank-only groups could take long to lay out.
    if (++visits_ > kMostVisits) return false;
    const FormatItem& node = items_[at];
    switch (node.kind) {
      case Kind::kGroup:
        for (int r = 0; r < node.repeat; ++r) {
          for (std::size_t i = at + 1; i < at + 1 + node.size; i = items_[i].next(i)) {
            if (!item(i)) return false;
          }
        }
        return true;
      case Kind::kSkip:
        blanks_ += node.repeat;
        return blanks_ <= 100000 || add(FormatStep::Kind::kSkip);
      case Kind::kLiteral: {
        if (!add(FormatStep::Kind::kText)) return false;
        FormatStep& step = steps_[count_ - 1];
        step.text_at = node.literal_at;
        step.text_size = node.literal_size;
        return true;
      }
      case Kind::kSlash:
        blanks_ = 0;  // a new record owes nothing
        for (int r = 0; r < node.repeat; ++r) {
          if (!add(FormatStep::Kind::kEnd)) return false;
        }
        return true;
      case Kind::kNoAdvance: {
        const int owed = blanks_;  // still owed to what follows
        blanks_ = 0;
        if (!add(FormatStep::Kind::kNoAdvance)) return false;
        blanks_ = owed;
        return true;
      }
      case Kind::kInteger:
      case Kind::kFixed:
      case Kind::kExponent:
      case Kind::kText: {
        const FormatStep::Kind kind = node.kind == Kind::kInteger ? FormatStep::Kind::kInteger
                                      : node.kind == Kind::kFixed ? FormatStep::Kind::kFixed
                                      : node.kind == Kind::kText  ? FormatStep::Kind::kChars
                                                                  : FormatStep::Kind::kExponent;
        for (int r = 0; r < node.repeat; ++r) {
          if (!add(kind)) return false;
          steps_[count_ - 1].width = node.width;
          steps_[count_ - 1].decimals = node.decimals;
        }
        return true;
      }
    }
    return true;
  }

  // A step taking the blanks owed; false when there is no room left.
  constexpr bool add(FormatStep::Kind kind) {
    if (count_ == steps_.size()) return false;
    steps_[count_] = FormatStep{};
    steps_[count_].kind = kind;
    steps_[count_].blanks = blanks_;
    blanks_ = 0;
    ++count_;
    return true;
  }

  static constexpr long kMostVisits = 100000;

  const FormatItem* items_;
  std::span<FormatStep> steps_;
  long visits_ = 0;
  std::size_t count_ = 0;
  std::size_t restart_ = 0;
  int blanks_ = 0;
  bool done_ = false;
};

// Parses one format into `items` (the root group first) and `pool` (the
// literals' characters). Each item takes at least one character of the text
// and so does each pooled character: room for text.size() of each always
// suffices. A malformed format throws std::logic_error, which in a constant
// evaluation makes the build fail at the offending declaration.
class FormatParser {
 public:
  constexpr FormatParser(std::string_view text, std::span<FormatItem> items, std::span<char> pool)
      : text_(text), items_(items), pool_(pool) {}

  constexpr void parse() {
    skip_blanks();
    if (!take('(')) fail("must begin with (");
    parse_group(add());  // anything after the matching ) is ignored
  }

  constexpr std::size_t item_count() const { return item_count_; }
  constexpr std::size_t pool_size() const { return pool_size_; }

 private:
  // Not a constant expression: a malformed format stops the build here.
  [[noreturn]] void fail(const char* why) const {
    throw std::logic_error("format " + std::string(text_) + ": " + why + " (column " +
                           std::to_string(pos_ + 1) + ")");
  }

  static constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }
  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

  constexpr bool at_end() const { return pos_ >= text_.size(); }
  constexpr char peek() const { return at_end() ? '\0' : text_[pos_]; }

  constexpr void skip_blanks() {
    while (!at_end() && is_blank(text_[pos_])) ++pos_;
  }

  constexpr bool take(char c) {
    skip_blanks();
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  constexpr std::size_t add() {
    if (item_count_ == items_.size()) fail("too many items");
    items_[item_count_] = FormatItem{};
    return item_count_++;
  }

  constexpr void pool(std::string_view chars) {
    if (chars.size() > pool_.size() - pool_size_) fail("too much quoted text");
    std::copy(chars.begin(), chars.end(), pool_.begin() + static_cast<std::ptrdiff_t>(pool_size_));
    pool_size_ += chars.size();
  }

  // Digits, blanks between them ignored; -1 when there are none.
  constexpr int number() {
    skip_blanks();
    if (!is_digit(peek())) return -1;
    long value = 0;
    while (is_digit(peek())) {
      value = value * 10 + (text_[pos_] - '0');
      if (value > 100000) fail("count too large");
      ++pos_;
      skip_blanks();
    }
    return static_cast<int>(value);
  }

  constexpr int positive(const char* what_fails) {
    const int n = number();
    if (n < 1) fail(what_fails);
    return n;
  }

  // The items of the group at `group`, up to and including its ).
  constexpr void parse_group(std::size_t group) {
    for (;;) {
      skip_blanks();
      if (at_end()) fail("no matching )");
      const char c = text_[pos_];
      if (c == ')') {
        ++pos_;
        break;
      }
      if (c == ',') {
        ++pos_;  // empty items do nothing
        continue;
      }
      parse_item();
    }
    items_[group].size = item_count_ - group - 1;
    finish_group(group);
  }

  constexpr void parse_item() {
    const std::size_t at = add();
    FormatItem& node = items_[at];
    const char c = peek();
    if (c == '\'') {
      ++pos_;
      node.kind = FormatItem::Kind::kLiteral;
      node.literal_at = pool_size_;
      quoted();
      node.literal_size = pool_size_ - node.literal_at;
      return;
    }
    if (c == '\\' || c == '$') {
      ++pos_;
      node.kind = FormatItem::Kind::kNoAdvance;
      return;
    }

    const int count = number();
    if (count == 0) fail("a count of zero");
    const bool counted = count > 0;
    if (counted) node.repeat = count;

    if (at_end()) fail("no matching )");
    const char letter = upper(text_[pos_++]);
    switch (letter) {
      case '(':
        node.kind = FormatItem::Kind::kGroup;
        parse_group(at);
        return;
      case '/':
        node.kind = FormatItem::Kind::kSlash;
        return;
      case 'X':
        node.kind = FormatItem::Kind::kSkip;
        return;
      case 'H':
        if (!counted) fail("H needs a character count");
        node.kind = FormatItem::Kind::kLiteral;
        node.repeat = 1;
        node.literal_at = pool_size_;
        hollerith(static_cast<std::size_t>(count));
        node.literal_size = pool_size_ - node.literal_at;
        return;
      case 'I':
        node.kind = FormatItem::Kind::kInteger;
        node.width = positive("I width must be a positive number");
        return;
      case 'F':
      case 'E':
        node.kind = letter == 'F' ? FormatItem::Kind::kFixed : FormatItem::Kind::kExponent;
        node.width = positive("field width must be a positive number");
        if (!take('.')) fail("F and E need .d");
        node.decimals = number();
        if (node.decimals < 0) fail("F and E need .d");
        if (letter == 'E' && node.decimals < 1) fail("E needs .d of 1 or more");
        return;
      case 'A':
        node.width = number();  // a plain A takes the whole text
        if (node.width == 0) fail("A width of zero");
        node.kind = FormatItem::Kind::kText;
        if (node.width < 0) node.width = 0;
        return;
      default:
        --pos_;
        fail("unknown descriptor");
    }
  }

  // The text after an opening apostrophe, '' standing for one apostrophe.
  constexpr void quoted() {
    for (;;) {
      // A plain loop: the library's find is no constant expression under
      // the undefined-behaviour sanitizer.
      std::size_t close = pos_;
      while (close < text_.size() && text_[close] != '\'') ++close;
      if (close == text_.size()) fail("unterminated quoted text");
      pool(text_.substr(pos_, close - pos_));
      pos_ = close + 1;
      if (peek() != '\'') return;
      pool("'");
      ++pos_;
    }
  }

  // The n characters after H, blanks included.
  constexpr void hollerith(std::size_t n) {
    const std::string_view rest = text_.substr(pos_);
    const std::size_t bytes = char_prefix_bytes(rest, n);
    if (char_count(rest.substr(0, bytes)) < n) fail("H text runs past the end");
    pos_ += bytes;
    pool(rest.substr(0, bytes));
  }

  constexpr void finish_group(std::size_t at) {
    FormatItem& group = items_[at];
    const std::size_t end = at + 1 + group.size;
    group.restart = at + 1;
    for (std::size_t i = at + 1; i < end; i = items_[i].next(i)) {
      const FormatItem& item = items_[i];
      const bool group_item = item.kind == FormatItem::Kind::kGroup;
      const bool data = group_item ? item.has_data : item.takes_value();
      const bool input = group_item ? item.input_only
                                    : item.kind == FormatItem::Kind::kText ||
                                          item.kind == FormatItem::Kind::kSkip ||
                                          item.kind == FormatItem::Kind::kSlash;
      group.has_data = group.has_data || data;
      // Saturates: deep nests of large counts only need to compare as big.
      const std::size_t per = group_item ? item.values : data ? 1 : 0;
      const std::size_t cap = std::numeric_limits<std::uint32_t>::max();
      group.values =
          std::min(cap, group.values + std::min(cap, per) * static_cast<std::size_t>(item.repeat));
      group.input_only = group.input_only && input;
      if (group_item) group.restart = i;
    }
    for (std::size_t i = group.restart; i < end; i = items_[i].next(i)) {
      const FormatItem& item = items_[i];
      if (item.kind == FormatItem::Kind::kGroup ? item.has_data : item.takes_value())
        group.restart_has_data = true;
    }
  }

  std::string_view text_;
  std::span<FormatItem> items_;
  std::span<char> pool_;
  std::size_t pos_ = 0;
  std::size_t item_count_ = 0;
  std::size_t pool_size_ = 0;
};

}  // namespace truss

#endif  // FORMAT_FORMAT_PARSER_H_
