// Displacements, reactions and axial forces, written as the report.
#include "analysis/results.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "analysis/member_record.h"
#include "analysis/supports_loads.h"
#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "model/element.h"
#include "model/variant.h"

namespace truss {
namespace {

// The length of the first `ndof` entries of row 1 of the column-major
// matrix `r` of `rows` rows. Their squares are summed as they are, except
// where they could pass the largest float (past 3 * (1e19)^2): there the
// entries are measured against the largest of them first.
float row_length(const float* r, int rows, int ndof) {
  float largest = 0.0f;
  for (int m = 0; m < ndof; ++m) largest = std::max(largest, std::fabs(r[m * rows]));
  const float scale = largest > 1.0e19f ? largest : 1.0f;
  float squares = 0.0f;
  for (int m = 0; m < ndof; ++m) {
    const float entry = scale == 1.0f ? r[m * rows] : r[m * rows] / scale;
    squares = squares + entry * entry;
  }
  return scale * std::sqrt(squares);
}

// A further load case's fixed-end forces in place of those of the record.
// (kMaxEnds per member, of which the record holds the element's ends).
void with_fixed_ends(MemberRecord& record, const float* fixed_ends, std::int32_t l) {
  if (fixed_ends == nullptr) return;
  std::copy_n(fixed_ends + static_cast<std::ptrdiff_t>(l - 1) * kMaxEnds, variant().element.ends,
              record.fixed_end());
}

// The supported nodes that a load record names, under forced displacements.
std::vector<bool> forced_supports(const Word* loads, std::int32_t load_records, int row_words,
                                  const RealTable& support, int ndof, std::int32_t nodes) {
  std::vector<bool> forced(static_cast<std::size_t>(nodes), false);
  for (std::int32_t k = 1; k <= load_records; ++k) {
    const std::int32_t n = integer_part(loads[static_cast<std::ptrdiff_t>(k - 1) * row_words].r);
    if (n < 1 || n > nodes) continue;
    bool supported = false;
    for (int j = 1; j <= ndof; ++j) supported = supported || support(n, j) != 0.0f;
    forced[static_cast<std::size_t>(n - 1)] = supported;
  }
  return forced;
}

// For each node that `wanted` marks, the sum (ndof values from node 1), in
// the node's axes, of the forces that it puts on the ends of the members
// meeting at it. Only the axial end force acts; its direction in nodal
// axes is that end's row of the transformation, which R holds times the
// axial stiffness (rows 1 and ndof + 1, a unit vector before scaling). A
// member end meets the nodes whose first equation its axial row has: one
// pass over the members, in order, sums for every such equation at once.
std::vector<float> member_end_forces(const IntTable& equation, const RealVector& u, int ndof,
                                     std::int32_t nodes, std::int32_t elements,
                                     const std::vector<bool>& wanted, const float* fixed_ends) {
  const int rows = 2 * ndof;
  const auto per_node = static_cast<std::size_t>(ndof);
  std::vector<float> at_nodes(static_cast<std::size_t>(nodes) * per_node, 0.0f);
  std::int64_t lowest = INT64_MAX;
  std::int64_t highest = INT64_MIN;
  for (std::int32_t n = 1; n <= nodes; ++n) {
    if (!wanted[static_cast<std::size_t>(n - 1)]) continue;
    lowest = std::min<std::int64_t>(lowest, equation(n, 1));
    highest = std::max<std::int64_t>(highest, equation(n, 1));
  }
  if (lowest > highest) return at_nodes;
  // The sums of each first equation, in the order the nodes first have it.
  std::vector<std::int32_t> slot(static_cast<std::size_t>(highest - lowest + 1), -1);
  auto slot_of = [&](std::int64_t e) -> std::int32_t& {
    return slot[static_cast<std::size_t>(e - lowest)];
  };
  std::int32_t slots = 0;
  for (std::int32_t n = 1; n <= nodes; ++n) {
    if (wanted[static_cast<std::size_t>(n - 1)] && slot_of(equation(n, 1)) < 0) {
      slot_of(equation(n, 1)) = slots++;
    }
  }
  std::vector<float> sums(static_cast<std::size_t>(slots) * per_node, 0.0f);
  const Element& element = variant().element;
  rewind(kScratchUnit);
  MemberRecord record(element);
  for (std::int32_t l = 1; l <= elements; ++l) {
    record.read();
    with_fixed_ends(record, fixed_ends, l);
    const float axial_stiffness = row_length(record.r(), rows, ndof);
    if (axial_stiffness == 0.0f) continue;  // a bar without stiffness carries nothing
    for (int end = 0; end < 2; ++end) {
      const int a = end * ndof + 1;  // the axial row of this end
      const std::int64_t e = record.equations()[a - 1];
      if (e < lowest || e > highest || slot_of(e) < 0) continue;
      float* const sum = &sums[static_cast<std::size_t>(slot_of(e)) * per_node];
      const float force = record.end_force(a, u);
      for (int m = 0; m < ndof; ++m) {
        const float axis = record.r()[(a - 1) + (end * ndof + m) * rows] / axial_stiffness;
        sum[m] = sum[m] + force * axis;
      }
    }
  }
  for (std::int32_t n = 1; n <= nodes; ++n) {
    if (!wanted[static_cast<std::size_t>(n - 1)]) continue;
    std::copy_n(&sums[static_cast<std::size_t>(slot_of(equation(n, 1))) * per_node], per_node,
                &at_nodes[static_cast<std::size_t>(n - 1) * per_node]);
  }
  return at_nodes;
}

// Writes a numbered line of a table, `number` and the N `values`.
template <std::size_t N>
void write_numbered(const Format& format, std::int32_t number, const double* values) {
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    const Value line[] = {Value(number), Value(values[K])...};
    write(kOutputUnit, format, std::span<const Value>(line));
  }
  (std::make_index_sequence<N>{});
}

// The same for `count` values, at most kMaxEnds.
void write_numbered(const Format& format, std::int32_t number, const double* values,
                    std::size_t count) {
  [&]<std::size_t... N>(std::index_sequence<N...>) {
    (void)((count == N && (write_numbered<N>(format, number, values), true)) || ...);
  }
  (std::make_index_sequence<kMaxEnds + 1>{});
}

}  // namespace

ReportValues single_results(Word* eq, Word* coord, Word* load_vector, std::int32_t nodes,
                            std::int32_t elements, Word* codes, Word* loads, std::int32_t load_type,
                            std::int32_t load_records, const float* fixed_ends) {
  Routine routine("ESF");
  const Variant& v = variant();
  const ResultTexts& texts = v.results;
  const int ndof = v.ndof();
  // Nodal axes turned by an inclination: the first two components turn
  // back to global axes, a rotation stays as it is.
  const bool turned = v.inclined_supports;
  IntTable equation(eq, nodes);
  RealTable xyz(coord, nodes);
  RealTable support(codes, nodes);
  RealVector u(load_vector);
  const float pi = 4.0f * std::atan(1.0f);
  ReportValues values;
  values.displacements = NodeLines(static_cast<std::size_t>(ndof));
  values.reactions = NodeLines(static_cast<std::size_t>(ndof));
  values.displacements.reserve(static_cast<std::size_t>(std::max(nodes, 0)));
  values.expect_members(static_cast<std::size_t>(std::max(elements, 0)),
                        static_cast<std::size_t>(texts.member_value_count));

  auto nodal = [&](std::int32_t n, int j) {
    const std::int32_t e = equation(n, j);
    return e != 0 ? u(e) : 0.0f;
  };
  // Where the program shows a held component as held, its prescribed 0.
  auto displayed = [&](std::int32_t n, int j) {
    return v.restrained_shown_as_zero && is_restraint(support(n, j)) ? 0.0f : nodal(n, j);
  };

  for (std::int32_t n = 1; n <= nodes; ++n) {
    float line[kMaxComponents] = {};
    for (int j = 1; j <= ndof; ++j) line[j - 1] = displayed(n, j);
    if (turned) {
      const float theta = (pi / 180.0f) * xyz(n, 3);
      const float d1 = displayed(n, 1);
      const float d2 = displayed(n, 2);
      line[0] = d1 * std::cos(theta) - d2 * std::sin(theta);
      line[1] = d1 * std::sin(theta) + d2 * std::cos(theta);
    }
    values.displacements.add(n, line);
  }

  // What the members take at the supports that forced displacements name.
  std::vector<bool> forced;
  std::vector<float> on_members;
  if (load_type == 2) {
    forced = forced_supports(loads, load_records, v.load_row_words, support, ndof, nodes);
    on_members = member_end_forces(equation, u, ndof, nodes, elements, forced, fixed_ends);
  }
  for (std::int32_t n = 1; n <= nodes; ++n) {
    bool supported = false;
    for (int j = 1; j <= ndof; ++j) supported = supported || is_support(support(n, j));
    if (!supported) continue;
    // The force that the node puts on its support, in nodal axes.
    float r[kMaxComponents];
    for (int j = 1; j <= ndof; ++j) r[j - 1] = nodal(n, j) * support(n, j);
    if (load_type == 2 && forced[static_cast<std::size_t>(n - 1)]) {
      // No load acts at the node under forced displacements: what the node
      // puts on its members along a restrained component, its support puts
      // on the node.
      const float* const on = &on_members[static_cast<std::size_t>(n - 1) * ndof];
      for (int j = 1; j <= ndof; ++j) {
        if (support(n, j) != 0.0f) r[j - 1] = -on[j - 1];
      }
    }
    float line[kMaxComponents] = {};
    for (int j = 1; j <= ndof; ++j) line[j - 1] = -r[j - 1];
    if (turned) {
      const float theta = (pi / 180.0f) * xyz(n, 3);
      const float c = std::cos(theta);
      const float s = std::sin(theta);
      line[0] = -(r[0] * c - r[1] * s);
      line[1] = -(r[0] * s + r[1] * c);
    }
    values.reactions.add(n, line);
  }

  rewind(kScratchUnit);
  MemberRecord record(v.element);
  for (std::int32_t l = 1; l <= elements; ++l) {
    record.read();
    with_fixed_ends(record, fixed_ends, l);
    float d[kMaxEnds];
    record.displacements(u, d);
    for (int m = 0; m < texts.member_value_count; ++m) {
      const EndForce& shown = texts.member_values[static_cast<std::size_t>(m)];
      const float force = record.end_force(shown.component, d);
      values.members.push_back(shown.negate ? -force : force);
    }
  }
  return values;
}

bool all_finite(const ReportValues& values) {
  auto finite = [](const auto& numbers) {
    return std::all_of(numbers.begin(), numbers.end(), [](double x) { return std::isfinite(x); });
  };
  return finite(values.displacements.values()) && finite(values.reactions.values()) &&
         finite(values.members);
}

void write_results(const ReportValues& values) {
  write_result_tables(values);
  write_closing_lines();
}

void write_result_tables(const ReportValues& values) {
  Routine routine("ESF");
  const Variant& v = variant();
  const ResultTexts& texts = v.results;
  const auto count = static_cast<std::size_t>(v.ndof());

  write(kOutputUnit, texts.displacement_heading);
  const auto write_lines = [&](const Format& format, const NodeLines& lines) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
      write_numbered(format, lines.node(k), lines[k].data(), count);
    }
  };
  write_lines(texts.displacement_line, values.displacements);
  write(kOutputUnit, texts.reaction_heading);
  write_lines(texts.reaction_line, values.reactions);

  write(kOutputUnit, texts.member_heading);
  const std::size_t shown = values.member_width;
  for (std::size_t l = 0; l < values.member_count(); ++l) {
    write_numbered(texts.member_line, static_cast<std::int32_t>(l + 1), values.member(l), shown);
  }
  if (texts.largest_moment_line != nullptr && !values.largest_moments.empty()) {
    write(kOutputUnit, *texts.largest_moment_heading);
    std::int32_t l = 0;
    for (const auto& [moment, distance] : values.largest_moments) {
      write(kOutputUnit, *texts.largest_moment_line, {++l, moment, distance});
    }
  }
}

void write_closing_lines() {
  Routine routine("ESF");
  write_list(kOutputUnit, {" "});
  write_list(kOutputUnit, {"   ***** FIN DEL PROGRAMA *****"});
  write_list(kOutputUnit, {" "});
}

}  // namespace truss
