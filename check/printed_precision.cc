// Single against double precision, number by number, as printed.
#include "check/printed_precision.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/format.h"
#include "model/variant.h"

namespace truss {
namespace {

// What single precision holds of a value, in units of its rounding (2^-23)
// of the largest value of a kind in the table. A fixed-point field prints
// digits to a fixed place, which for large values lies below what a float
// holds: there the sample structures reach 14 units, results single
// precision has lost are off by percents, and 64 units keep the largest
// value within one unit of its fifth significant digit. An exponent field
// prints five significant digits of every value, which a float holds: only
// values that are nought against their table (such as what a support
// stiffness leaves at a held component) keep no more than rounding.
constexpr double kFixedShare = 64.0 * std::numeric_limits<float>::epsilon();
constexpr double kExponentShare = 4.0 * std::numeric_limits<float>::epsilon();

// The fields of one line as a format prints it. Its room is kept from line
// to line: the check edits every number of the report twice.
class EditedLine final : public RecordSink {
 public:
  std::span<const std::string_view> edit(const Format& format, std::int32_t number,
                                         const double* values, std::size_t count) {
    line_.clear();
    line_.emplace_back(number);
    for (std::size_t k = 0; k < count; ++k) line_.emplace_back(values[k]);
    text_.clear();
    format.write(std::span<const Value>(line_), *this);
    // Split once the text is whole: its views must not outlive a growth.
    fields_.clear();
    std::size_t start = 0;
    for (std::size_t k = 0; k <= text_.size(); ++k) {
      if (k < text_.size() && text_[k] != ' ' && text_[k] != '\n') continue;
      if (k > start) fields_.emplace_back(text_.data() + start, k - start);
      start = k + 1;
    }
    return fields_;
  }

  void record(std::string_view text, bool) override {
    text_.append(text);
    text_.push_back('\n');
  }

 private:
  std::vector<Value> line_;
  std::string text_;
  std::vector<std::string_view> fields_;
};

// The value fields of one pass of a line format, in order, when every one
// follows blanks and nothing but blanks lies between them: such a line
// always splits into its fields, whatever the numbers. Empty otherwise.
class LineFields {
 public:
  LineFields(const Format& format, std::size_t count) : items_(format.items()), count_(count) {
    walk(0);
    if (!apart_ || fields_.size() < count_) fields_.clear();
  }

  const std::vector<FormatItem>& fields() const { return fields_; }

 private:
  void walk(std::size_t group) {
    const std::size_t end = group + 1 + items_[group].size;
    for (std::size_t i = group + 1; i < end && !done_; i = items_[i].next(i)) {
      const FormatItem& item = items_[i];
      switch (item.kind) {
        case FormatItem::Kind::kGroup:
          for (int r = 0; r < item.repeat && !done_; ++r) walk(i);
          break;
        case FormatItem::Kind::kSkip:
          blank_ = blank_ || item.repeat > 0;
          break;
        case FormatItem::Kind::kSlash:
          blank_ = false;
          break;
        case FormatItem::Kind::kInteger:
        case FormatItem::Kind::kFixed:
        case FormatItem::Kind::kExponent:
          for (int r = 0; r < item.repeat && !done_; ++r) {
            done_ = fields_.size() == count_;  // the line ends before a field it has no value for
            if (done_) break;
            apart_ = apart_ && blank_;
            blank_ = false;
            fields_.push_back(item);
          }
          break;
        default:
          apart_ = false;
      }
    }
  }

  const FormatItem* items_;
  std::size_t count_;
  std::vector<FormatItem> fields_;
  bool blank_ = false;
  bool apart_ = true;
  bool done_ = false;
};

// The least difference each column's test allows whatever its texts: the
// share of its kind's scale, and for an F field whose value surely fits its
// width, half a unit of its last decimal. A row whose every difference lies
// within it passes without being edited; the others are edited.
struct LeastAllowed {
  double share = 0.0;
  double fits_below = 0.0;  // |value| below this prints in its width
  double half_unit = 0.0;
};

std::vector<LeastAllowed> least_allowed(const Format& format, std::size_t columns,
                                        const std::vector<int>& kind_of, const double (&scale)[2]) {
  std::vector<LeastAllowed> least;
  const LineFields line(format, columns + 1);
  const auto& fields = line.fields();
  if (fields.size() != columns + 1 || !std::isfinite(scale[0]) || !std::isfinite(scale[1])) {
    return least;
  }
  for (std::size_t c = 0; c < columns; ++c) {
    const FormatItem& field = fields[c + 1];
    const bool fixed = field.kind == FormatItem::Kind::kFixed;
    LeastAllowed bound;
    bound.share = (fixed ? kFixedShare : kExponentShare) * scale[kind_of[c]];
    const int room = field.width - field.decimals - 3;  // sign, point, rounding up
    if (fixed && room >= 0) {
      bound.fits_below = std::pow(10.0, room);
      bound.half_unit = 0.5 * std::pow(10.0, 0 - field.decimals);
    }
    least.push_back(bound);
  }
  return least;
}

bool provably_within(const std::vector<LeastAllowed>& least, const double* single,
                     const double* exact) {
  if (least.empty()) return false;
  for (std::size_t c = 0; c < least.size(); ++c) {
    const LeastAllowed& bound = least[c];
    const double allowed = std::fabs(exact[c]) < bound.fits_below
                               ? std::max(bound.half_unit, bound.share)
                               : bound.share;
    if (!(std::fabs(single[c] - exact[c]) <= allowed)) return false;
  }
  return true;
}

// One row of a table as printed: its number, and its values in single and
// in double precision.
struct TableRow {
  std::int32_t number;
  const double* single;
  const double* exact;
};

// The `rows` rows of one table (row_at(r) gives row r) against each other;
// `kind_of` gives each column's kind (0 or 1) and the scale of a kind is its
// largest exact value.
template <typename RowAt>
bool table_within(const Format& format, std::size_t columns, std::size_t rows, RowAt row_at,
                  const std::vector<int>& kind_of) {
  double scale[2] = {0.0, 0.0};
  for (std::size_t r = 0; r < rows; ++r) {
    const double* exact = row_at(r).exact;
    for (std::size_t c = 0; c < columns; ++c) {
      scale[kind_of[c]] = std::max(scale[kind_of[c]], std::fabs(exact[c]));
    }
  }
  const std::vector<LeastAllowed> least = least_allowed(format, columns, kind_of, scale);
  EditedLine single_line, exact_line;
  for (std::size_t r = 0; r < rows; ++r) {
    const TableRow row = row_at(r);
    if (provably_within(least, row.single, row.exact)) continue;
    const auto s = single_line.edit(format, row.number, row.single, columns);
    const auto x = exact_line.edit(format, row.number, row.exact, columns);
    if (s.size() != x.size() || s.size() != columns + 1) return false;
    for (std::size_t c = 0; c < columns; ++c) {
      if (s[c + 1] == x[c + 1]) continue;
      const bool exponent = x[c + 1].find_first_of("ED+", 1) != std::string::npos ||
                            x[c + 1].find('-', 1) != std::string::npos;
      const double share = exponent ? kExponentShare : kFixedShare;
      const double allowed = std::max(0.5 * last_digit_unit(x[c + 1]), share * scale[kind_of[c]]);
      if (!(std::fabs(row.single[c] - row.exact[c]) <= allowed)) return false;
    }
  }
  return true;
}

}  // namespace

double last_digit_unit(std::string_view field) {
  const std::size_t point = field.find('.');
  if (point == std::string_view::npos) {
    return field.find_first_of("0123456789") == std::string_view::npos ? 0.0 : 1.0;
  }
  std::size_t k = point + 1;
  int decimals = 0;
  while (k < field.size() && std::isdigit(static_cast<unsigned char>(field[k]))) {
    ++decimals;
    ++k;
  }
  int exponent = 0;
  if (k < field.size() && (field[k] == 'E' || field[k] == 'D')) ++k;
  if (k < field.size()) exponent = std::stoi(std::string(field.substr(k)));
  return std::pow(10.0, exponent - decimals);
}

bool printed_within_precision(const ReportValues& single, const ReportValues& exact) {
  const Variant& v = variant();
  const ResultTexts& texts = v.results;
  const auto ndof = static_cast<std::size_t>(v.ndof);
  if (single.displacements.size() != exact.displacements.size() ||
      single.reactions.size() != exact.reactions.size() ||
      single.members.size() != exact.members.size() || single.member_width != exact.member_width) {
    return false;
  }
  // Rotations and moments are a kind of their own.
  std::vector<int> nodal_kind(ndof, 0);
  for (std::size_t j = 0; j < ndof; ++j) {
    nodal_kind[j] = v.components.is_rotation(static_cast<int>(j) + 1) ? 1 : 0;
  }

  auto node_row = [&](std::size_t n) {
    return TableRow{static_cast<std::int32_t>(n + 1), single.displacements[n].data(),
                    exact.displacements[n].data()};
  };
  if (!table_within(texts.displacement_line, ndof, single.displacements.size(), node_row,
                    nodal_kind)) {
    return false;
  }

  for (std::size_t n = 0; n < single.reactions.size(); ++n) {
    if (single.reactions.node(n) != exact.reactions.node(n)) return false;
  }
  auto reaction_row = [&](std::size_t n) {
    return TableRow{single.reactions.node(n), single.reactions[n].data(),
                    exact.reactions[n].data()};
  };
  if (!table_within(texts.reaction_line, ndof, single.reactions.size(), reaction_row, nodal_kind)) {
    return false;
  }

  const auto shown = static_cast<std::size_t>(texts.member_value_count);
  std::vector<int> member_kind(shown, 0);
  for (std::size_t c = 0; c < shown; ++c) {
    // End force a acts along or about component (a - 1) % ndof + 1 of its end.
    const int a = texts.member_values[c].component;
    member_kind[c] = v.components.is_rotation((a - 1) % v.ndof + 1) ? 1 : 0;
  }
  auto member_row = [&](std::size_t l) {
    return TableRow{static_cast<std::int32_t>(l + 1), single.member(l), exact.member(l)};
  };
  return table_within(texts.member_line, shown, single.member_count(), member_row, member_kind);
}

}  // namespace truss
