// The record of a solved structure from the input tables and the report's values.
#include "outputs/solved_structure_from_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <sstream>

#include "analysis/supports_loads.h"
#include "model/variant.h"
#include "model/work_array.h"

namespace truss {
namespace {

// Builds the record that the drawings and data files read: record_model copies the input tables,
// record_results adds the solved values, and console_warnings cuts the console text into separate
// messages. The tables count from 1 and their layout comes from variant(), while the record's
// vectors count from 0. record_model must run before record_results, which looks up the node flags
// and component kinds it stored.
std::string without_trailing_blanks(std::string text) {
  // For a text all of blanks the search gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

const Word* row_of(const Word* table, int words, std::int32_t k) {
  return table + static_cast<std::ptrdiff_t>(k - 1) * words;
}

// LCAR2 keeps a forced displacement times the support stiffness, which
// rounds: several displacements give the same product. Of those, the
// shortest in decimal is the one typed.
float forced_displacement(float held) {
  constexpr float kSupportStiffness = 1.0E16f;
  const float quotient = held / kSupportStiffness;
  float best = quotient;
  std::size_t shortest = SIZE_MAX;
  float c = quotient;
  // Start three floats below the quotient; the seven tries then run up to three above it.
  for (int k = 0; k < 3; ++k) c = std::nextafter(c, -HUGE_VALF);
  for (int k = 0; k < 7; ++k, c = std::nextafter(c, HUGE_VALF)) {
    // Only a value whose product is exactly `held` qualifies; if none does, the plain quotient
    // stands.
    if (c * kSupportStiffness != held) continue;
    char text[32];
    const std::size_t length =
        static_cast<std::size_t>(std::to_chars(text, text + sizeof text, c).ptr - text);
    // If both 0.01 and 0.010000001 give the product, the 4 characters of 0.01 win. On equal
    // lengths the lower value, tried first, stays.
    if (length < shortest) {
      shortest = length;
      best = c;
    }
  }
  return best;
}

}  // namespace

// Nodes, sections and members are assigned afresh, but springs, loads, hinges and settlements are
// appended, so `record` must come in with those lists empty.
void record_model(const ProblemTables& t, std::int32_t sections, const std::string& title,
                  const std::string& length_unit, const std::string& force_unit,
                  SolvedStructure& record) {
  const Variant& v = variant();
  const auto at = [](auto& vector, std::int32_t number) -> auto& {
    return vector[static_cast<std::size_t>(number - 1)];
  };
  record.program = v.program;
  record.title = without_trailing_blanks(title);
  record.length_unit = without_trailing_blanks(length_unit);
  record.force_unit = without_trailing_blanks(force_unit);
  record.dimensions = v.coordinates == 3 ? 3 : 2;
  record.components = v.components;
  // What a member line of the report shows, whether or not results come.
  record.member_force_labels.clear();
  for (int c = 0; c < v.results.member_value_count; ++c) {
    record.member_force_labels.emplace_back(
        v.results.member_values[static_cast<std::size_t>(c)].label);
  }

  RealTable xyz(t.coord, t.nodes);
  RealTable support(t.codes, t.nodes);
  record.nodes.assign(static_cast<std::size_t>(t.nodes), {});
  for (std::int32_t n = 1; n <= t.nodes; ++n) {
    SolvedStructure::Node& node = at(record.nodes, n);
    for (int c = 1; c <= v.coordinates; ++c)
      node.position[static_cast<std::size_t>(c - 1)] = xyz(n, c);
    for (int j = 1; j <= v.ndof(); ++j) {
      // A component held only to keep the equations solvable is not a support: it is shown as free
      // and marks the joint as without rotation instead.
      node.restrained[static_cast<std::size_t>(j - 1)] =
          is_restraint(support(n, j)) && support(n, j) != kHeldWithoutSupport;
      if (support(n, j) == kHeldWithoutSupport) node.without_rotation = true;
    }
    // With inclined supports the third column of the coordinate table holds the angle, not a z.
    if (v.inclined_supports) node.inclination_degrees = xyz(n, 3);
    SolvedStructure::Spring spring{n, {}};
    // One entry gathers all the springs of a node, with 0 in the components that have none; a node
    // without springs adds no entry.
    bool sprung = false;
    for (int j = 1; j <= v.ndof(); ++j) {
      if (!is_spring(support(n, j))) continue;
      spring.value[static_cast<std::size_t>(j - 1)] = support(n, j);
      sprung = true;
    }
    if (sprung) record.springs.push_back(spring);
  }

  record.sections.assign(static_cast<std::size_t>(sections), {});
  const SectionColumns& column = v.section_columns;
  for (std::int32_t s = 1; s <= sections; ++s) {
    const Word* row = row_of(t.properties, v.section_properties, s);
    SolvedStructure::Section& section = at(record.sections, s);
    section.area = row[column.area - 1].r;
    section.modulus = row[column.modulus - 1].r;
    // Columns count from 1, so 0 means the program has no inertia column; the field then stays
    // empty rather than 0.
    if (column.inertia > 0) section.inertia = row[column.inertia - 1].r;
  }

  IntTable ends(t.conn, t.elements);
  IntVector section_of(t.element_sections);
  record.members.assign(static_cast<std::size_t>(t.elements), {});
  for (std::int32_t l = 1; l <= t.elements; ++l) {
    at(record.members, l) = {ends(l, 1), ends(l, 2), section_of(l)};
  }

  record.load_type = v.has_load_types ? t.load_type : 1;
  if (record.load_type <= 2) {
    for (std::int32_t k = 1; k <= t.load_records; ++k) {
      const Word* row = row_of(t.loads, v.load_row_words, k);
      SolvedStructure::NodalLoad load{.node = integer_part(row[0].r)};
      if (load.node < 1 || load.node > t.nodes) continue;  // a row that adds nothing
      for (int j = 1; j <= v.ndof(); ++j) {
        // Word 0 is the node number, so component j is at row[j] but goes to value[j - 1].
        load.value[static_cast<std::size_t>(j - 1)] =
            record.load_type == 2 ? forced_displacement(row[j].r) : row[j].r;
      }
      record.nodal_loads.push_back(load);
    }
  } else {
    // The last record of a member is the one its member takes.
    std::map<std::int32_t, SolvedStructure::MemberAction> last;
    for (std::int32_t k = 1; k <= t.load_records; ++k) {
      const Word* row = row_of(t.loads, v.load_row_words, k);
      const std::int32_t l = integer_part(row[0].r);
      if (l < 1 || l > t.elements) continue;
      // Overwrites any earlier record of the member. Only type 3 has a second value; type 4 gets
      // 0.
      last[l] = {l, row[1].r, record.load_type == 3 ? double{row[2].r} : 0.0};
    }
    // The map yields members in ascending order: records for 5, 2, 5 come out as 2, then 5 with
    // its later values.
    for (const auto& [member, action] : last) record.member_actions.push_back(action);
  }
  for (std::int32_t k = 1; k <= t.member_load_count; ++k) {
    // Word 0 is the member, word 1 the kind, and the values start at word 2.
    const Word* row = row_of(t.member_loads, v.member_load_row_words, k);
    const int kind = integer_part(row[1].r);
    // A hinge record (kind 10), kept among the member loads.
    if (kind == 10) {
      record.releases.push_back({integer_part(row[0].r), integer_part(row[2].r)});
      continue;
    }
    // A settlement's member ends (11) and its record (12).
    if (kind == 11) continue;
    if (kind == 12) {
      // A settlement belongs to a node, whose number is in word 2, followed by its three
      // components.
      record.settlements.push_back({integer_part(row[2].r), {row[3].r, row[4].r, row[5].r}});
      continue;
    }
    // Only a concentrated load takes its distance here; kinds 1 and 2 leave `values` at zero.
    SolvedStructure::MemberLoad load{integer_part(row[0].r), kind, row[2].r,
                                     kind == 2 ? double{row[3].r} : 0.0};
    // The further kinds' values (9: a temperature record).
    if (kind > 2) {
      const int given = member_load_values(kind);
      // A kind with a single value, such as 4, keeps distance 0 instead of taking a word that is
      // not its own.
      load.distance = given > 1 ? double{row[3].r} : 0.0;
      for (int w = 0; w < given; ++w) load.values[static_cast<std::size_t>(w)] = row[2 + w].r;
    }
    record.member_loads.push_back(load);
  }
}

// How many words after the kind belong to a load: one for kinds 1, 4 and 8, four for 3 and 9, two
// for the rest. It must not exceed the four places of MemberLoad::values.
int member_load_values(int kind) {
  return kind == 1 ? 1 : kind == 3 || kind == 9 ? 4 : (kind == 4 || kind == 8) ? 1 : 2;
}

// Replaces the earlier results, so it can be called again on the same record.
void record_results(const ReportValues& values, SolvedStructure& record) {
  // Components beyond the line's end stay 0; the line must not be longer than NodeValues.
  const auto padded = [](std::span<const double> line) {
    NodeValues v = {};
    std::copy(line.begin(), line.end(), v.begin());
    return v;
  };
  record.displacements.clear();
  for (std::size_t n = 0; n < values.displacements.size(); ++n) {
    record.displacements.push_back(padded(values.displacements[n]));
    // A joint without a rotation of its own: its rotation is no number.
    if (n < record.nodes.size() && record.nodes[n].without_rotation) {
      for (int j = 1; j <= record.components.count; ++j) {
        if (record.components.is_rotation(j)) {
          // frame_member tests for this value with isfinite and puts 0 in its place.
          record.displacements[n][static_cast<std::size_t>(j - 1)] =
              std::numeric_limits<double>::quiet_NaN();
        }
      }
    }
  }
  record.reactions.clear();
  for (std::size_t k = 0; k < values.reactions.size(); ++k) {
    record.reactions.push_back({values.reactions.node(k), padded(values.reactions[k])});
  }
  record.member_forces.assign(values.member_count(), {});
  for (std::size_t l = 0; l < values.member_count(); ++l) {
    // The rest of each row keeps the zeros from assign; member_width must fit within the row's 2 *
    // kMaxComponents places.
    std::copy_n(values.member(l), values.member_width, record.member_forces[l].begin());
  }
}

// A warning is a run of lines between blank ones, kept as one string with its inner line breaks.
std::vector<std::string> console_warnings(const std::string& console_text) {
  std::vector<std::string> warnings;
  std::vector<std::string> block;
  auto end_block = [&] {
    if (block.empty()) return;
    std::size_t indent = std::string::npos;
    // The smallest indent of the block is taken off every line, so indents of 2 and 4 become 0 and
    // 2. Stored lines are never blank, so each has a first character to find.
    for (const std::string& line : block) indent = std::min(indent, line.find_first_not_of(' '));
    std::string warning;
    for (const std::string& line : block) {
      if (!warning.empty()) warning += '\n';
      warning += line.substr(indent);
    }
    warnings.push_back(warning);
    block.clear();
  };
  std::istringstream lines(console_text);
  for (std::string line; std::getline(lines, line);) {
    // The carriage return goes first: left in place, it would shield the blanks before it and keep
    // an empty line from ending its block.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = without_trailing_blanks(line);
    if (line.empty()) {
      end_block();
    } else {
      block.push_back(line);
    }
  }
  // Text that ends without a blank line still has its last block open.
  end_block();
  return warnings;
}

}  // namespace truss
