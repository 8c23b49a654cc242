// Parsing of format strings and the walk that writes or reads records.
#include "truss/format.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "truss/number_format.h"
#include "truss/text.h"

namespace truss {
namespace {

// One item of a parsed format; the whole format is a group.
struct Item {
  enum class Kind {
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
  std::string literal;
  std::vector<Item> items;

  // Filled in for groups once their items are known.
  bool has_data = false;        // some descriptor below takes a value
  std::size_t values = 0;       // values that one pass takes, counts included
  bool input_only = true;       // only A, X, / and groups below
  std::size_t restart = 0;      // index of the last inner group, else 0
  bool restart_has_data = false;

  bool takes_value() const {
    return kind == Kind::kInteger || kind == Kind::kFixed ||
           kind == Kind::kExponent || kind == Kind::kText;
  }
};

[[noreturn]] void malformed(std::string_view format, std::string_view why) {
  throw std::logic_error("format " + std::string(format) + ": " +
                         std::string(why));
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Item parse() {
    skip_blanks();
    if (!take('(')) fail("must begin with (");
    Item root;
    parse_items(root);  // anything after the matching ) is ignored
    return root;
  }

 private:
  [[noreturn]] void fail(std::string_view why) const { malformed(text_, why); }

  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[pos_]; }

  void skip_blanks() {
    while (!at_end() && is_blank(text_[pos_])) ++pos_;
  }

  bool take(char c) {
    skip_blanks();
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // Digits, blanks between them ignored; -1 when there are none.
  int number() {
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

  int positive(std::string_view what) {
    const int n = number();
    if (n < 1) fail(std::string(what) + " must be a positive number");
    return n;
  }

  // Items up to and including the ) that closes `group`.
  void parse_items(Item& group) {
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
      group.items.push_back(parse_item());
    }
    finish_group(group);
  }

  Item parse_item() {
    Item node;
    const char c = peek();
    if (c == '\'') {
      ++pos_;
      node.kind = Item::Kind::kLiteral;
      node.literal = quoted();
      return node;
    }
    if (c == '\\' || c == '$') {
      ++pos_;
      node.kind = Item::Kind::kNoAdvance;
      return node;
    }

    const int count = number();
    if (count == 0) fail("a count of zero");
    const bool counted = count > 0;
    if (counted) node.repeat = count;

    if (at_end()) fail("no matching )");
    const char letter = upper(text_[pos_++]);
    switch (letter) {
      case '(':
        node.kind = Item::Kind::kGroup;
        parse_items(node);
        return node;
      case '/':
        node.kind = Item::Kind::kSlash;
        return node;
      case 'X':
        node.kind = Item::Kind::kSkip;
        return node;
      case 'H':
        if (!counted) fail("H needs a character count");
        node.kind = Item::Kind::kLiteral;
        node.literal = hollerith(static_cast<std::size_t>(count));
        node.repeat = 1;
        return node;
      case 'I':
        node.kind = Item::Kind::kInteger;
        node.width = positive("I width");
        return node;
      case 'F':
      case 'E':
        node.kind = letter == 'F' ? Item::Kind::kFixed : Item::Kind::kExponent;
        node.width = positive("field width");
        if (!take('.')) fail("F and E need .d");
        node.decimals = number();
        if (node.decimals < 0) fail("F and E need .d");
        if (letter == 'E' && node.decimals < 1) fail("E needs .d of 1 or more");
        return node;
      case 'A':
        node.kind = Item::Kind::kText;
        node.width = number();  // a plain A takes the whole text
        if (node.width == 0) fail("A width of zero");
        if (node.width < 0) node.width = 0;
        return node;
      default:
        fail(std::string("unknown descriptor ") + letter);
    }
  }

  // The text after an opening apostrophe, '' standing for one apostrophe.
  std::string quoted() {
    std::string out;
    for (;;) {
      const std::size_t close = text_.find('\'', pos_);
      if (close == std::string_view::npos) fail("unterminated quoted text");
      out.append(text_.substr(pos_, close - pos_));
      pos_ = close + 1;
      if (peek() != '\'') return out;
      out += '\'';
      ++pos_;
    }
  }

  // The n characters after H, blanks included.
  std::string hollerith(std::size_t n) {
    const std::string_view rest = text_.substr(pos_);
    const std::size_t bytes = char_prefix_bytes(rest, n);
    if (char_count(rest.substr(0, bytes)) < n) fail("H text runs past the end");
    pos_ += bytes;
    return std::string(rest.substr(0, bytes));
  }

  static void finish_group(Item& group) {
    for (std::size_t i = 0; i < group.items.size(); ++i) {
      const Item& item = group.items[i];
      const bool group_item = item.kind == Item::Kind::kGroup;
      const bool data = group_item ? item.has_data : item.takes_value();
      const bool input = group_item ? item.input_only
                                    : item.kind == Item::Kind::kText ||
                                          item.kind == Item::Kind::kSkip ||
                                          item.kind == Item::Kind::kSlash;
      group.has_data = group.has_data || data;
      // Saturates: deep nests of large counts only need to compare as big.
      const std::size_t per = group_item ? item.values : data ? 1 : 0;
      const std::size_t cap = std::numeric_limits<std::uint32_t>::max();
      group.values = std::min(
          cap, group.values + std::min(cap, per) *
                                  static_cast<std::size_t>(item.repeat));
      group.input_only = group.input_only && input;
      if (group_item) group.restart = i;
    }
    for (std::size_t i = group.restart; i < group.items.size(); ++i) {
      const Item& item = group.items[i];
      if (item.kind == Item::Kind::kGroup ? item.has_data : item.takes_value())
        group.restart_has_data = true;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Walks the items of a group for output. Returns false when a descriptor
// needs a value and none is left: the statement ends there.
class Writer {
 public:
  // `record` is the line under construction, emptied first; a caller may
  // keep it from one statement to the next so its room is allocated once.
  Writer(const std::string& format, std::span<const Value> values,
         RecordSink& sink, std::string& record)
      : format_(format), values_(values), sink_(sink), record_(record) {
    record_.clear();
  }

  void run(const Item& root) {
    // Checked before any output so that a bad call leaves no stray records.
    if (values_.size() > root.values && !root.restart_has_data) {
      malformed(format_, "values left but nothing to write them with");
    }
    if (!walk(root, 0)) return finish();
    while (next_ < values_.size()) {
      end_record();
      if (!walk(root, root.restart)) break;
    }
    finish();
  }

 private:
  bool walk(const Item& group, std::size_t first) {
    for (std::size_t i = first; i < group.items.size(); ++i) {
      if (!item(group.items[i])) return false;
    }
    return true;
  }

  bool item(const Item& node) {
    using Kind = Item::Kind;
    switch (node.kind) {
      case Kind::kGroup:
        for (int r = 0; r < node.repeat; ++r) {
          if (!walk(node, 0)) return false;
        }
        return true;
      case Kind::kSkip:
        pending_ += static_cast<std::size_t>(node.repeat);
        return true;
      case Kind::kLiteral:
        put(node.literal);
        return true;
      case Kind::kSlash:
        for (int r = 0; r < node.repeat; ++r) end_record();
        return true;
      case Kind::kNoAdvance:
        no_advance_ = true;
        return true;
      case Kind::kInteger:
      case Kind::kFixed:
      case Kind::kExponent:
      case Kind::kText:
        for (int r = 0; r < node.repeat; ++r) {
          if (next_ == values_.size()) return false;
          record_.append(pending_, ' ');
          pending_ = 0;
          edit(node, values_[next_++]);
        }
        return true;
    }
    return true;
  }

  // Appends the field of `value` to the record.
  void edit(const Item& node, const Value& value) {
    using Kind = Item::Kind;
    const Value::Kind wanted = node.kind == Kind::kInteger ? Value::Kind::kInteger
                               : node.kind == Kind::kText  ? Value::Kind::kText
                                                           : Value::Kind::kReal;
    if (value.kind() != wanted) {
      malformed(format_, "value " + std::to_string(next_) +
                             " is of the wrong kind for its descriptor");
    }
    switch (node.kind) {
      case Kind::kInteger:
        return append_integer(record_, value.integer(), node.width);
      case Kind::kFixed:
        return append_fixed(record_, value.real(), node.width, node.decimals);
      case Kind::kExponent:
        return append_exponent(record_, value.real(), node.width, node.decimals);
      default:
        record_ += edit_text(value.text(), node.width);
    }
  }

  // Aw: longer texts are cut to w characters, shorter ones right-justified.
  static std::string edit_text(std::string_view text, int width) {
    if (width == 0) return std::string(text);
    const auto w = static_cast<std::size_t>(width);
    const std::size_t n = char_count(text);
    if (n >= w) return std::string(text.substr(0, char_prefix_bytes(text, w)));
    return std::string(w - n, ' ') + std::string(text);
  }

  // Skipped columns only become blanks once something follows them.
  void put(std::string_view text) {
    record_.append(pending_, ' ');
    pending_ = 0;
    record_ += text;
  }

  void end_record() {
    sink_.record(record_, true);
    record_.clear();
    pending_ = 0;
    no_advance_ = false;
  }

  void finish() { sink_.record(record_, !no_advance_); }

  const std::string& format_;
  std::span<const Value> values_;
  RecordSink& sink_;
  std::size_t next_ = 0;
  std::string& record_;
  std::size_t pending_ = 0;
  bool no_advance_ = false;
};

// Walks the items of a group for input, taking A fields from the records.
class Reader {
 public:
  Reader(const std::string& format, RecordSource& source,
         std::span<std::string* const> fields)
      : format_(format), source_(source), fields_(fields) {}

  void run(const Item& root) {
    if (fields_.size() > root.values && !root.restart_has_data) {
      malformed(format_, "fields left but nothing to read them with");
    }
    record_ = source_.next_record();
    if (!walk(root, 0)) return;
    while (next_ < fields_.size()) {
      next_record();
      if (!walk(root, root.restart)) return;
    }
  }

 private:
  bool walk(const Item& group, std::size_t first) {
    for (std::size_t i = first; i < group.items.size(); ++i) {
      if (!item(group.items[i])) return false;
    }
    return true;
  }

  bool item(const Item& node) {
    using Kind = Item::Kind;
    switch (node.kind) {
      case Kind::kGroup:
        for (int r = 0; r < node.repeat; ++r) {
          if (!walk(node, 0)) return false;
        }
        return true;
      case Kind::kSkip:
        advance(static_cast<std::size_t>(node.repeat));
        return true;
      case Kind::kSlash:
        for (int r = 0; r < node.repeat; ++r) next_record();
        return true;
      case Kind::kText:
        for (int r = 0; r < node.repeat; ++r) {
          if (next_ == fields_.size()) return false;
          take(node.width, *fields_[next_++]);
        }
        return true;
      default:
        return true;  // ruled out before reading
    }
  }

  void next_record() {
    record_ = source_.next_record();
    pos_ = 0;
  }

  std::string_view rest() const {
    return pos_ < record_.size() ? record_.substr(pos_) : std::string_view();
  }

  void advance(std::size_t chars) { pos_ += char_prefix_bytes(rest(), chars); }

  // Aw takes w characters, blank-padded; a plain A the rest of the record.
  void take(int width, std::string& field) {
    const std::string_view from = rest();
    if (width == 0) {
      field.assign(from);
      pos_ = record_.size();
      return;
    }
    const auto w = static_cast<std::size_t>(width);
    field = fit_chars(from, w);
    advance(w);
  }

  const std::string& format_;
  RecordSource& source_;
  std::span<std::string* const> fields_;
  std::size_t next_ = 0;
  std::string_view record_;
  std::size_t pos_ = 0;
};

}  // namespace

struct Format::Node {
  Item root;
};

Format::Format(std::string_view text)
    : text_(text), root_(std::make_unique<Node>(Node{Parser(text).parse()})) {}

Format::~Format() = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;

void Format::write(std::span<const Value> values, RecordSink& sink) const {
  // Long reports write thousands of lines: one buffer serves them all.
  thread_local std::string record;
  Writer(text_, values, sink, record).run(root_->root);
}

void Format::read(RecordSource& source,
                  std::span<std::string* const> fields) const {
  if (!root_->root.input_only) {
    throw std::logic_error("format " + text_ +
                           ": only A, X and / can be read");
  }
  for (std::string* field : fields) {
    if (field == nullptr) throw std::logic_error("null read destination");
  }
  Reader(text_, source, fields).run(root_->root);
}

}  // namespace truss
