// Single against double precision, number by number, as printed.
#include "check/printed_precision.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/format.h"
#include "model/variant.h"

namespace truss {
namespace {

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

// One row of a table as printed: its number, and its values in single and
// in double precision.
struct TableRow {
  std::int32_t number;
  const double* single;
  const double* exact;
};

// The `rows` rows of one table (row_at(r) gives row r): whether each
// number prints the same characters in both precisions. Equal values need
// no editing.
template <typename RowAt>
bool table_alike(const Format& format, std::size_t columns, std::size_t rows, RowAt row_at) {
  EditedLine single_line, exact_line;
  for (std::size_t r = 0; r < rows; ++r) {
    const TableRow row = row_at(r);
    if (std::equal(row.single, row.single + columns, row.exact)) continue;
    const auto s = single_line.edit(format, row.number, row.single, columns);
    const auto x = exact_line.edit(format, row.number, row.exact, columns);
    if (!std::equal(s.begin(), s.end(), x.begin(), x.end())) return false;
  }
  return true;
}

// How near a double solution comes to an exact answer that lies on a
// rounding boundary: a few units of rounding of the answer where the
// structure is well conditioned, some hundreds in a slender tower. Nearer
// than the larger of these many units and this share of the field's last
// digit, a value is taken as the boundary; a value that is not one comes
// that near with a chance of twice the share.
constexpr double kNearUnits = 64.0;
constexpr double kNearShare = 1e-6;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The rounding boundary between two neighbouring fields of one value
// ("-.39687E+02" and "-.39688E+02": -39.6875), nearest in double; none
// where they are not neighbours of one sign.
std::optional<double> halfway_between(std::string_view low, std::string_view high) {
  const std::string texts[2] = {std::string(low), std::string(high)};
  double value[2];
  for (int k = 0; k < 2; ++k) {
    char* end = nullptr;
    value[k] = std::strtod(texts[k].c_str(), &end);
    if (end != texts[k].c_str() + texts[k].size() || !std::isfinite(value[k])) return std::nullopt;
  }
  if (value[0] == 0.0 || value[1] == 0.0 || (value[0] < 0.0) != (value[1] < 0.0)) {
    return std::nullopt;
  }
  // The smaller in size, with a 5 after its last digit.
  const int smaller = std::fabs(value[0]) < std::fabs(value[1]) ? 0 : 1;
  const std::string& digits = texts[smaller];
  const double unit = last_digit_unit(digits);
  if (unit == 0.0 || std::fabs(std::fabs(value[1] - value[0]) - unit) > 1e-6 * unit) {
    return std::nullopt;
  }
  std::string halfway = digits;
  const std::size_t exponent = halfway.find_first_of("EeDd");
  halfway.insert(exponent == std::string::npos ? halfway.size() : exponent, 1, '5');
  return std::strtod(halfway.c_str(), nullptr);
}

// The last printed digit of a field as its text shows it: `decimals`
// after the point, of the number itself (".000") or of its fraction
// before an exponent (".00000E+00"); none without a point.
struct FieldDigits {
  int decimals = 0;
  bool exponent = false;
  int exponent_value = 0;
  double unit = 0.0;  // of the last digit, 10^(exponent_value - decimals)
};

std::optional<FieldDigits> field_digits(std::string_view field) {
  const std::size_t point = field.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  FieldDigits d;
  std::size_t k = point + 1;
  while (k < field.size() && std::isdigit(static_cast<unsigned char>(field[k]))) {
    ++d.decimals;
    ++k;
  }
  d.exponent = k < field.size();
  if (k < field.size() && (field[k] == 'E' || field[k] == 'D')) ++k;
  if (k < field.size()) d.exponent_value = std::stoi(std::string(field.substr(k)));
  d.unit = std::pow(10.0, d.exponent_value - d.decimals);
  return d;
}

// Whether `x` lies near a half-way point of its field's last digit (a
// fraction before an exponent: of either place its leading digit may
// round to): a quick sieve, generous by a few units of rounding of the
// test itself, for the edited check below, which it spares nearly every
// value (editing a line is the costly part).
bool near_halfway(double x, const FieldDigits& digits) {
  const double size = std::fabs(x);
  if (!std::isfinite(size) || size == 0.0) return false;
  auto near_at = [size](double unit) {
    const double t = size / unit;
    return std::fabs(t - std::floor(t) - 0.5) <=
           kNearShare + (2.0 * kNearUnits + 8.0) * kEpsilon * t;
  };
  if (!digits.exponent) return near_at(digits.unit);
  // Powers of ten from a table where it reaches: this runs for every value.
  constexpr int kReach = 40;
  static const std::array<double, 2 * kReach + 1> powers = [] {
    std::array<double, 2 * kReach + 1> p{};
    for (int q = -kReach; q <= kReach; ++q) {
      p[static_cast<std::size_t>(q + kReach)] = std::pow(10.0, q);
    }
    return p;
  }();
  // The leading digit's place from the binary exponent, low by at most one;
  // the fraction's last digit below it, or one place up where the leading
  // digit rounds to the next.
  const int lead = static_cast<int>(std::floor(std::ilogb(size) * 0.30102999566398120)) + 1;
  const int place = lead - digits.decimals;
  const double unit = place >= -kReach && place + 2 <= kReach
                          ? powers[static_cast<std::size_t>(place + kReach)]
                          : std::pow(10.0, place);
  return near_at(unit) || near_at(10.0 * unit) || near_at(100.0 * unit);
}

// Takes as their rounding boundary the values of `count`-value rows whose
// bounds reach across one boundary of their fields in `format`.
template <typename RowAt>
void take_boundaries(const Format& format, std::size_t count, std::size_t rows, RowAt row_at) {
  EditedLine low_line, high_line;
  std::vector<double> low(count), high(count);
  // Each column's last digit, from the fields of the first row.
  std::vector<std::optional<FieldDigits>> digits(count);
  if (rows > 0) {
    const auto [number, values, bounds] = row_at(0);
    const auto fields = low_line.edit(format, number, values, count);
    for (std::size_t k = 0; k < count && fields.size() >= count; ++k) {
      digits[k] = field_digits(fields[fields.size() - count + k]);
    }
  }
  for (std::size_t r = 0; r < rows; ++r) {
    const auto [number, values, bounds] = row_at(r);
    bool uncertain = false;
    for (std::size_t k = 0; k < count; ++k) {
      const double b = std::isfinite(bounds[k]) && values[k] != 0.0 ? bounds[k] : 0.0;
      low[k] = values[k] - b;
      high[k] = values[k] + b;
      uncertain = uncertain || (b > 0.0 && digits[k] && near_halfway(values[k], *digits[k]));
    }
    if (!uncertain) continue;
    const auto l = low_line.edit(format, number, low.data(), count);
    const auto h = high_line.edit(format, number, high.data(), count);
    if (l.size() != h.size() || l.size() < count) continue;
    const std::size_t first = l.size() - count;
    for (std::size_t k = 0; k < count; ++k) {
      if (l[first + k] == h[first + k]) continue;
      const std::optional<double> boundary = halfway_between(l[first + k], h[first + k]);
      // Only a value near it: one farther, though within its bound, is more
      // likely what it is than that boundary.
      if (!boundary || *boundary < low[k] || *boundary > high[k]) continue;
      const double near = std::max(kNearUnits * kEpsilon * std::fabs(*boundary),
                                   kNearShare * last_digit_unit(l[first + k]));
      if (std::fabs(*boundary - values[k]) <= near) values[k] = *boundary;
    }
  }
}

}  // namespace

void take_rounding_boundaries(const ReportValues& bounds, ReportValues& values) {
  if (bounds.displacements.size() != values.displacements.size() ||
      bounds.reactions.size() != values.reactions.size() ||
      bounds.members.size() != values.members.size()) {
    return;  // no bounds of these results
  }
  struct Row {
    std::int32_t number;
    double* values;
    const double* bounds;
  };
  const ResultTexts& texts = variant().results;
  const std::size_t ndof = values.displacements.width();
  take_boundaries(texts.displacement_line, ndof, values.displacements.size(), [&](std::size_t n) {
    return Row{static_cast<std::int32_t>(n + 1), values.displacements.line(n).data(),
               bounds.displacements[n].data()};
  });
  take_boundaries(texts.reaction_line, ndof, values.reactions.size(), [&](std::size_t n) {
    return Row{values.reactions.node(n), values.reactions.line(n).data(),
               bounds.reactions[n].data()};
  });
  const std::size_t width = values.member_width;
  take_boundaries(texts.member_line, static_cast<std::size_t>(texts.member_value_count),
                  values.member_count(), [&](std::size_t l) {
                    return Row{static_cast<std::int32_t>(l + 1), values.members.data() + l * width,
                               bounds.members.data() + l * width};
                  });
}

double last_digit_unit(std::string_view field) {
  if (const std::optional<FieldDigits> d = field_digits(field)) return d->unit;
  return field.find_first_of("0123456789") == std::string_view::npos ? 0.0 : 1.0;
}

bool printed_alike(const ReportValues& single, const ReportValues& exact) {
  const Variant& v = variant();
  const ResultTexts& texts = v.results;
  const auto ndof = static_cast<std::size_t>(v.ndof());
  if (single.displacements.size() != exact.displacements.size() ||
      single.reactions.size() != exact.reactions.size() ||
      single.members.size() != exact.members.size() || single.member_width != exact.member_width) {
    return false;
  }
  auto node_row = [&](std::size_t n) {
    return TableRow{static_cast<std::int32_t>(n + 1), single.displacements[n].data(),
                    exact.displacements[n].data()};
  };
  if (!table_alike(texts.displacement_line, ndof, single.displacements.size(), node_row)) {
    return false;
  }

  for (std::size_t n = 0; n < single.reactions.size(); ++n) {
    if (single.reactions.node(n) != exact.reactions.node(n)) return false;
  }
  auto reaction_row = [&](std::size_t n) {
    return TableRow{single.reactions.node(n), single.reactions[n].data(),
                    exact.reactions[n].data()};
  };
  if (!table_alike(texts.reaction_line, ndof, single.reactions.size(), reaction_row)) return false;

  auto member_row = [&](std::size_t l) {
    return TableRow{static_cast<std::int32_t>(l + 1), single.member(l), exact.member(l)};
  };
  return table_alike(texts.member_line, static_cast<std::size_t>(texts.member_value_count),
                     single.member_count(), member_row);
}

}  // namespace truss
