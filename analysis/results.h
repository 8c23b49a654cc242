// The results report: displacements, support reactions, member forces.
//
// ESF turns the solved load vector (displacements in nodal axes) into the
// three tables of the report and writes them, with the closing lines, on
// the output channel. Where supports may be inclined, displacements and
// reactions are turned back from each node's nodal axes to the global axes
// (a rotation needs no turning); member end forces are recomputed from the
// member records of the element scratch file, and the variant's texts say
// which of them a member line shows.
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
#include <utility>
#include <vector>

#include "model/work_array.h"

namespace truss {

// The numbers of the three tables, as they are printed: displacements and
// reactions in global axes (a rotation or moment third), and per member the
// values its line shows. Single-precision results are held exactly.
struct ReportValues {
  std::vector<std::array<double, 3>> displacements;                       // per node
  std::vector<std::pair<std::int32_t, std::array<double, 3>>> reactions;  // supported nodes
  // Per member, the `member_width` values of its line, member after member:
  // a truss shows one, so a row of the widest line would be mostly room.
  std::vector<double> members;
  std::size_t member_width = 0;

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

// single_results then write_results.
// `coord` is read only where supports may be inclined (column 3).
// `band` is not used.
// `loads`, `load_type` and `load_records` serve the forced-displacement
// reactions only (the space program passes load type 0).
void ESF(Word* eq, Word* coord, Word* load_vector, std::int32_t equations, std::int32_t nodes,
         std::int32_t elements, Word* codes, Word* band, Word* loads, std::int32_t load_type,
         std::int32_t load_records);

// With the arguments of ESF: works out every value that ESF would write,
// writes nothing, and tells whether all of them are finite. Run before ESF,
// it lets a failure of arithmetic end the run before the first line of the
// results, never in the middle of them.
bool results_finite(Word* eq, Word* coord, Word* load_vector, std::int32_t equations,
                    std::int32_t nodes, std::int32_t elements, Word* codes, Word* band, Word* loads,
                    std::int32_t load_type, std::int32_t load_records);

}  // namespace truss

#endif  // ANALYSIS_RESULTS_H_
