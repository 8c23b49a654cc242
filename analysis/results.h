// The results report: displacements, support reactions, member forces.
//
// The stage ESF (single_results, then write_results) turns the solved load vector (displacements in
// nodal axes) into the three tables of the report and writes them, with the closing lines, on the
// output channel. Where supports may be inclined, displacements and reactions are turned back from
// each node's nodal axes to the global axes (a rotation needs no turning); member end forces are
// recomputed from the member records of the element scratch file, and the variant's texts say which
// of them a member line shows.
//
// A reaction is the force the support exerts on the structure, found from
// the support stiffness times the displacement. At a restrained component
// of a node named in a forced-displacement record (load type 2) that rule
// cannot hold: the support stiffness times the tiny gap between forced and
// computed displacement has no digits left in single precision. There the
// reaction is taken from equilibrium of the node: the sum of the end forces
// of the members that meet at it.
#ifndef ANALYSIS_RESULTS_H_
#define ANALYSIS_RESULTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/node_components.h"
#include "model/work_array.h"

namespace truss {

// The lines of a table of nodes: each its node number and the values of the
// program's `width` components, line after line (a plane node would leave
// most of a largest node's room empty).
class NodeLines {
 public:
  explicit NodeLines(std::size_t width = 0) : width_(width) {}

  std::size_t size() const { return nodes_.size(); }
  std::int32_t node(std::size_t k) const { return nodes_[k]; }
  std::span<const double> operator[](std::size_t k) const {
    return {values_.data() + k * width_, width_};
  }
  // Line k's values, or every value line after line, to be changed in
  // place (a value found to be zero, a settlement shown).
  std::span<double> line(std::size_t k) { return {values_.data() + k * width_, width_}; }
  std::span<double> all() { return values_; }
  std::size_t width() const { return width_; }
  // Every value, line after line.
  const std::vector<double>& values() const { return values_; }

  void reserve(std::size_t lines) {
    nodes_.reserve(lines);
    values_.reserve(lines * width_);
  }
  // A line of `node`: the first `width` of `line`, each held exactly.
  template <typename Real>
  void add(std::int32_t node, const Real* line) {
    nodes_.push_back(node);
    for (std::size_t k = 0; k < width_; ++k) values_.push_back(line[k]);
  }

 private:
  std::size_t width_;
  std::vector<std::int32_t> nodes_;
  std::vector<double> values_;
};

// The numbers of the three tables, as they are printed: displacements and
// reactions in global axes, by the program's components, and per member the
// values its line shows. Single-precision results are held exactly.
struct ReportValues {
  NodeLines displacements;  // every node
  NodeLines reactions;      // supported nodes
  // Per member, the `member_width` values of its line, member after member:
  // a truss shows one, so a row of the widest line would be mostly room.
  std::vector<double> members;
  std::size_t member_width = 0;
  // A frame's largest moment along each member and its distance from the
  // start node, where the report has that table (see ResultTexts).
  std::vector<std::array<double, 2>> largest_moments;

  std::size_t member_count() const { return member_width == 0 ? 0 : members.size() / member_width; }
  const double* member(std::size_t l) const { return members.data() + l * member_width; }
  // Room for `count` members of `width` values each, to be appended.
  void expect_members(std::size_t count, std::size_t width) {
    member_width = width;
    members.reserve(count * width);
  }
};

// The single-precision results of the solved load vector, as ESF prints them.
// `fixed_ends` (kMaxEnds per member), when given, are a further load case's
// fixed-end forces, in place of those the member records hold.
ReportValues single_results(Word* eq, Word* coord, Word* load_vector, std::int32_t nodes,
                            std::int32_t elements, Word* codes, Word* loads, std::int32_t load_type,
                            std::int32_t load_records, const float* fixed_ends = nullptr);

// Whether every number of `values` is finite.
bool all_finite(const ReportValues& values);

// The report of `values` and its closing lines on the output channel.
void write_results(const ReportValues& values);
// Its three tables, and its closing lines, each alone.
void write_result_tables(const ReportValues& values);
void write_closing_lines();

}  // namespace truss

#endif  // ANALYSIS_RESULTS_H_
