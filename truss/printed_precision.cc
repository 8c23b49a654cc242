// Single against double precision, number by number, as printed.
#include "truss/printed_precision.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "truss/format.h"
#include "truss/variant.h"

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

// Rows of one table against each other; `kind_of` gives each column's kind
// (0 or 1) and the scale of a kind is its largest exact value.
bool table_within(const Format& format, std::size_t columns, std::span<const std::int32_t> numbers,
                  std::span<const double* const> single, std::span<const double* const> exact,
                  const std::vector<int>& kind_of) {
  double scale[2] = {0.0, 0.0};
  for (const double* row : exact) {
    for (std::size_t c = 0; c < columns; ++c) {
      scale[kind_of[c]] = std::max(scale[kind_of[c]], std::fabs(row[c]));
    }
  }
  EditedLine single_line, exact_line;
  for (std::size_t r = 0; r < single.size(); ++r) {
    const auto s = single_line.edit(format, numbers[r], single[r], columns);
    const auto x = exact_line.edit(format, numbers[r], exact[r], columns);
    if (s.size() != x.size() || s.size() != columns + 1) return false;
    for (std::size_t c = 0; c < columns; ++c) {
      if (s[c + 1] == x[c + 1]) continue;
      const bool exponent = x[c + 1].find_first_of("ED+", 1) != std::string::npos ||
                            x[c + 1].find('-', 1) != std::string::npos;
      const double share = exponent ? kExponentShare : kFixedShare;
      const double allowed = std::max(0.5 * last_digit_unit(x[c + 1]), share * scale[kind_of[c]]);
      if (!(std::fabs(single[r][c] - exact[r][c]) <= allowed)) return false;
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

bool printed_within_precision(const ReportValues& single, const ReportValues& exact,
                              bool rotations) {
  const Variant& v = variant();
  const ResultTexts& texts = v.results;
  const auto ndof = static_cast<std::size_t>(v.ndof);
  if (single.displacements.size() != exact.displacements.size() ||
      single.reactions.size() != exact.reactions.size() ||
      single.members.size() != exact.members.size()) {
    return false;
  }
  std::vector<int> nodal_kind(ndof, 0);
  if (rotations) nodal_kind[2] = 1;

  std::vector<std::int32_t> numbers;
  std::vector<const double*> s, x;
  for (std::size_t n = 0; n < single.displacements.size(); ++n) {
    numbers.push_back(static_cast<std::int32_t>(n + 1));
    s.push_back(single.displacements[n].data());
    x.push_back(exact.displacements[n].data());
  }
  if (!table_within(texts.displacement_line, ndof, numbers, s, x, nodal_kind)) return false;

  numbers.clear(), s.clear(), x.clear();
  for (std::size_t n = 0; n < single.reactions.size(); ++n) {
    if (single.reactions[n].first != exact.reactions[n].first) return false;
    numbers.push_back(single.reactions[n].first);
    s.push_back(single.reactions[n].second.data());
    x.push_back(exact.reactions[n].second.data());
  }
  if (!table_within(texts.reaction_line, ndof, numbers, s, x, nodal_kind)) return false;

  const auto shown = static_cast<std::size_t>(texts.member_value_count);
  std::vector<int> member_kind(shown, 0);
  for (std::size_t c = 0; c < shown; ++c) {
    member_kind[c] = rotations && texts.member_values[c].component % 3 == 0 ? 1 : 0;
  }
  numbers.clear(), s.clear(), x.clear();
  for (std::size_t l = 0; l < single.members.size(); ++l) {
    numbers.push_back(static_cast<std::int32_t>(l + 1));
    s.push_back(single.members[l].data());
    x.push_back(exact.members[l].data());
  }
  return table_within(texts.member_line, shown, numbers, s, x, member_kind);
}

}  // namespace truss
