// The walk over a parsed format that writes or reads records.
#include "truss/format.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "truss/number_format.h"
#include "truss/text.h"

namespace truss {
namespace {

using Item = FormatItem;

[[noreturn]] void malformed(std::string_view format, std::string_view why) {
  throw std::logic_error("format " + std::string(format) + ": " + std::string(why));
}

// Walks the items of a group for output. Returns false when a descriptor
// needs a value and none is left: the statement ends there.
class Writer {
 public:
  // `record` is the line under construction, emptied first; a caller may
  // keep it from one statement to the next so its room is allocated once.
  Writer(std::string_view format, const Item* items, const char* pool,
         std::span<const Value> values, RecordSink& sink, std::string& record)
      : format_(format), items_(items), pool_(pool), values_(values), sink_(sink), record_(record) {
    record_.clear();
  }

  void run() {
    const Item& root = items_[0];
    // Checked before any output so that a bad call leaves no stray records.
    if (values_.size() > root.values && !root.restart_has_data) {
      malformed(format_, "values left but nothing to write them with");
    }
    if (!walk(0, 1)) return finish();
    while (next_ < values_.size()) {
      end_record();
      if (!walk(0, root.restart)) break;
    }
    finish();
  }

 private:
  // The items of the group at `group`, from the one at `first` on.
  bool walk(std::size_t group, std::size_t first) {
    const std::size_t end = group + 1 + items_[group].size;
    for (std::size_t i = first; i < end; i = items_[i].next(i)) {
      if (!item(i)) return false;
    }
    return true;
  }

  bool item(std::size_t at) {
    using Kind = Item::Kind;
    const Item& node = items_[at];
    switch (node.kind) {
      case Kind::kGroup:
        for (int r = 0; r < node.repeat; ++r) {
          if (!walk(at, at + 1)) return false;
        }
        return true;
      case Kind::kSkip:
        pending_ += static_cast<std::size_t>(node.repeat);
        return true;
      case Kind::kLiteral:
        put(std::string_view(pool_ + node.literal_at, node.literal_size));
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
          edit(node, values_[next_++]);
        }
        return true;
    }
    return true;
  }

  // Writes the field of `value` after the pending blanks, straight into
  // the record: numbers in room made for their width at once.
  void edit(const Item& node, const Value& value) {
    using Kind = Item::Kind;
    const Value::Kind wanted = node.kind == Kind::kInteger ? Value::Kind::kInteger
                               : node.kind == Kind::kText  ? Value::Kind::kText
                                                           : Value::Kind::kReal;
    if (value.kind() != wanted) {
      malformed(format_,
                "value " + std::to_string(next_) + " is of the wrong kind for its descriptor");
    }
    if (node.kind == Kind::kText) return edit_text(value.text(), node.width);
    const std::size_t at = record_.size() + pending_;
    record_.resize(at + static_cast<std::size_t>(node.width), ' ');
    pending_ = 0;
    char* field = record_.data() + at;
    switch (node.kind) {
      case Kind::kInteger:
        return put_integer(field, value.integer(), node.width);
      case Kind::kFixed:
        return put_fixed(field, value.real(), node.width, node.decimals);
      default:
        return put_exponent(field, value.real(), node.width, node.decimals);
    }
  }

  // Aw: longer texts are cut to w characters, shorter ones right-justified.
  void edit_text(std::string_view text, int width) {
    if (width == 0) return put(text);
    const auto w = static_cast<std::size_t>(width);
    const std::size_t n = char_count(text);
    if (n >= w) return put(text.substr(0, char_prefix_bytes(text, w)));
    pending_ += w - n;
    put(text);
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

  std::string_view format_;
  const Item* items_;
  const char* pool_;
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
  Reader(std::string_view format, const Item* items, RecordSource& source,
         std::span<std::string* const> fields)
      : format_(format), items_(items), source_(source), fields_(fields) {}

  void run() {
    const Item& root = items_[0];
    if (fields_.size() > root.values && !root.restart_has_data) {
      malformed(format_, "fields left but nothing to read them with");
    }
    record_ = source_.next_record();
    if (!walk(0, 1)) return;
    while (next_ < fields_.size()) {
      next_record();
      if (!walk(0, root.restart)) return;
    }
  }

 private:
  bool walk(std::size_t group, std::size_t first) {
    const std::size_t end = group + 1 + items_[group].size;
    for (std::size_t i = first; i < end; i = items_[i].next(i)) {
      if (!item(i)) return false;
    }
    return true;
  }

  bool item(std::size_t at) {
    using Kind = Item::Kind;
    const Item& node = items_[at];
    switch (node.kind) {
      case Kind::kGroup:
        for (int r = 0; r < node.repeat; ++r) {
          if (!walk(at, at + 1)) return false;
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

  std::string_view format_;
  const Item* items_;
  RecordSource& source_;
  std::span<std::string* const> fields_;
  std::size_t next_ = 0;
  std::string_view record_;
  std::size_t pos_ = 0;
};

}  // namespace

void Format::write(std::span<const Value> values, RecordSink& sink) const {
  // Long reports write thousands of lines: one buffer serves them all.
  thread_local std::string record;
  Writer(text_, items_, pool_, values, sink, record).run();
}

void Format::read(RecordSource& source, std::span<std::string* const> fields) const {
  if (!items_[0].input_only) {
    malformed(text_, "only A, X and / can be read");
  }
  for (std::string* field : fields) {
    if (field == nullptr) throw std::logic_error("null read destination");
  }
  Reader(text_, items_, source, fields).run();
}

struct RuntimeFormat::Data {
  std::string text;
  std::vector<FormatItem> items;
  std::string pool;
};

RuntimeFormat::RuntimeFormat(std::string_view text)
    : data_([text] {
        auto data = std::make_shared<Data>();
        data->text = text;
        data->items.resize(text.size());
        data->pool.resize(text.size());
        FormatParser parser(data->text, data->items, data->pool);
        parser.parse();
        data->items.resize(parser.item_count());
        data->pool.resize(parser.pool_size());
        return data;
      }()),
      format_(data_->text, data_->items.data(), data_->pool.data()) {}

}  // namespace truss
