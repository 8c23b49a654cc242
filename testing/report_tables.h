// The rows of a printed report's result tables, for the readers that hold
// the printed digits to a double-precision solution.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace truss {

enum class ReportTable { kDisplacements, kReactions, kMembers };

// What opens each table and what marks its heading row.
struct ReportMarkers {
  const char* displacements;
  const char* members;
  const char* node_heading;
  const char* member_heading;
  const char* after = nullptr;  // a table after the members, which ends the walk
};

// Calls row for each line after a table's heading, up to the end of the run;
// the reactions open at "Reacciones:".
void for_each_table_row(const std::string& report, const ReportMarkers& markers,
                        const std::function<void(ReportTable, const std::string&)>& row);

// A report of several load cases in its parts: case 1 (up to the first
// further heading), then each further case, each combination and the
// envelopes, each from its heading.
std::vector<std::string> report_parts(const std::string& report);

}  // namespace truss
