// The passes over a parsed format that write or read records.
#include "format/format.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "format/number_format.h"
#include "format/text.h"

namespace truss {
namespace {

using Item = FormatItem;

[[noreturn]] void malformed(std::string_view format, std::string_view why) {
  throw std::logic_error("format " + std::string(format) + ": " + std::string(why));
}

// Writes values through a format's steps, or a walk of its items where it
// has none. Both stop where a descriptor needs a value and none is left:
// the statement ends there.
class Writer {
 public:
  // Records are built in `out`: the sink's own buffer (`in_place`), or one
  // that a caller may keep from one statement to the next so its room is
  // allocated once.
  Writer(std::string_view format, const Item* items, const char* pool, FormatSteps steps,
         std::span<const Value> values, RecordSink& sink, RecordBuffer& out, bool in_place)
      : format_(format),
        items_(items),
        pool_(pool),
        steps_(steps),
        values_(values),
        sink_(sink),
        in_place_(in_place),
        out_(out) {
    if (!in_place_) out_.clear();
    start_ = out_.size();
  }

  void run() {
    const Item& root = items_[0];
    // Checked before any output so that a bad call leaves no stray records.
    if (values_.size() > root.values && !root.restart_has_data) {
      malformed(format_, "values left but nothing to write them with");
    }
    try {
      if (steps_.first != nullptr) {
        const FormatStep* const end = steps_.first + steps_.count;
        if (run(steps_.first, end)) {
          while (next_ < values_.size()) {
            end_record(true);
            if (!run(steps_.first + steps_.restart, end)) break;
          }
        }
      } else if (walk(0, 1)) {
        while (next_ < values_.size()) {
          end_record(true);
          if (!walk(0, root.restart)) break;
        }
      }
    } catch (...) {
      out_.shorten(start_);  // no half record is left in the sink's buffer
      throw;
    }
    end_record(!no_advance_);
  }

 private:
  // The steps from `step` to `end`, as walk() below does the items.
  bool run(const FormatStep* step, const FormatStep* end) {
    using Kind = FormatStep::Kind;
    for (; step < end; ++step) {
      pending_ += static_cast<std::size_t>(step->blanks);
      switch (step->kind) {
        case Kind::kSkip:
          break;
        case Kind::kText:
          put(std::string_view(pool_ + step->text_at, step->text_size));
          break;
        case Kind::kEnd:
          end_record(true);
          break;
        case Kind::kNoAdvance:
          no_advance_ = true;
          break;
        case Kind::kInteger:
          if (next_ == values_.size()) return false;
          check(values_[next_], Value::Kind::kInteger);
          number(step->width,
                 [v = values_[next_++].integer()](char* f, int w) { put_integer(f, v, w); });
          break;
        case Kind::kFixed:
          if (next_ == values_.size()) return false;
          check(values_[next_], Value::Kind::kReal);
          number(step->width, [v = values_[next_++].real(), d = step->decimals](char* f, int w) {
            put_fixed(f, v, w, d);
          });
          break;
        case Kind::kExponent:
          if (next_ == values_.size()) return false;
          check(values_[next_], Value::Kind::kReal);
          number(step->width, [v = values_[next_++].real(), d = step->decimals](char* f, int w) {
            put_exponent(f, v, w, d);
          });
          break;
        case Kind::kChars:
          if (next_ == values_.size()) return false;
          check(values_[next_], Value::Kind::kText);
          edit_text(values_[next_++].text(), step->width);
          break;
      }
    }
    return true;
  }

  // The items of the group at `group`, from the one at `first` on.
  bool walk(std::size_t group, std::size_t first) {
    using Kind = Item::Kind;
    const Item* const end = items_ + group + 1 + items_[group].size;
    for (const Item* node = items_ + first; node < end;) {
      switch (node->kind) {
        case Kind::kGroup: {
          const auto at = static_cast<std::size_t>(node - items_);
          for (int r = 0; r < node->repeat; ++r) {
            if (!walk(at, at + 1)) return false;
          }
          node += 1 + node->size;
          continue;
        }
        case Kind::kSkip:
          pending_ += static_cast<std::size_t>(node->repeat);
          break;
        case Kind::kLiteral:
          put(std::string_view(pool_ + node->literal_at, node->literal_size));
          break;
        case Kind::kSlash:
          for (int r = 0; r < node->repeat; ++r) end_record(true);
          break;
        case Kind::kNoAdvance:
          no_advance_ = true;
          break;
        case Kind::kInteger:
        case Kind::kFixed:
        case Kind::kExponent:
        case Kind::kText:
          for (int r = 0; r < node->repeat; ++r) {
            if (next_ == values_.size()) return false;
            edit(*node, values_[next_++]);
          }
          break;
      }
      ++node;
    }
    return true;
  }

  // Writes the field of `value` after the pending blanks, straight into
  // the record: numbers in room made for their width at once.
  void edit(const Item& node, const Value& value) {
    using Kind = Item::Kind;
    switch (node.kind) {
      case Kind::kInteger:
        check(value, Value::Kind::kInteger);
        return number(node.width, [&](char* f, int w) { put_integer(f, value.integer(), w); });
      case Kind::kFixed:
        check(value, Value::Kind::kReal);
        return number(node.width,
                      [&](char* f, int w) { put_fixed(f, value.real(), w, node.decimals); });
      case Kind::kExponent:
        check(value, Value::Kind::kReal);
        return number(node.width,
                      [&](char* f, int w) { put_exponent(f, value.real(), w, node.decimals); });
      default:
        check(value, Value::Kind::kText);
        return edit_text(value.text(), node.width);
    }
  }

  void check(const Value& value, Value::Kind wanted) const {
    if (value.kind() != wanted) {
      malformed(format_,
                "value " + std::to_string(next_) + " is of the wrong kind for its descriptor");
    }
  }

  // A number written by `put` into a field of width w after the pending
  // blanks. One that does not fit (asterisks: no number starts with one) is
  // widened, where the sink asks for it, to the least width it fits in.
  template <typename Put>
  void number(int w, const Put& put) {
    char* at = field(w);
    put(at, w);
    if (*at != '*') return;
    if (sink_.widen_fields) {
      const std::size_t before = out_.size() - static_cast<std::size_t>(w);
      for (int wider = w + 1; wider <= w + kMostWidening; ++wider) {
        out_.shorten(before);
        at = out_.blanks(static_cast<std::size_t>(wider));
        put(at, wider);
        if (*at != '*') return;
      }
      out_.shorten(before);  // no number (infinite, not a number): as it was
      put(out_.blanks(static_cast<std::size_t>(w)), w);
    }
    ++sink_.asterisk_fields;
  }
  // More columns than any finite number needs beyond its field.
  static constexpr int kMostWidening = 330;

  // The pending blanks and w blanks for a field; returns the field.
  char* field(int w) {
    char* at = out_.blanks(pending_ + static_cast<std::size_t>(w)) + pending_;
    pending_ = 0;
    return at;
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
    if (pending_ != 0) out_.blanks(pending_);
    pending_ = 0;
    out_.append(text);
  }

  void end_record(bool ends) {
    if (in_place_) {
      sink_.ended_in_buffer(ends);
    } else {
      sink_.record(out_.view(start_), ends);
      out_.clear();
    }
    start_ = out_.size();
    pending_ = 0;
    no_advance_ = false;
  }

  std::string_view format_;
  const Item* items_;
  const char* pool_;
  FormatSteps steps_;
  std::span<const Value> values_;
  RecordSink& sink_;
  bool in_place_;
  RecordBuffer& out_;
  std::size_t start_ = 0;  // where the record under construction begins
  std::size_t next_ = 0;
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
  if (RecordBuffer* buffer = sink.buffer()) {
    return Writer(text_, items_, pool_, steps_, values, sink, *buffer, true).run();
  }
  // One buffer serves the records of all the others.
  static RecordBuffer staging;
  Writer(text_, items_, pool_, steps_, values, sink, staging, false).run();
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
  std::vector<FormatStep> steps;
  FormatSteps layout;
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
        data->steps.resize(kMostSteps);
        FormatFlattener flattener(data->items.data(), data->steps);
        flattener.flatten();
        data->steps.resize(flattener.done() ? flattener.step_count() : 0);
        if (flattener.done()) {
          data->layout = {data->steps.data(), data->steps.size(), flattener.restart()};
        }
        return data;
      }()),
      format_(data_->text, data_->items.data(), data_->pool.data(), data_->layout) {}

}  // namespace truss
