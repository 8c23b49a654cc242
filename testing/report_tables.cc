// The walk through a printed report's result tables.
#include "testing/report_tables.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

namespace truss {

// Scans a printed report in two independent ways. The row walk is a small state machine over the
// lines: a marker line selects the current table, a heading line after it turns delivery on, and
// the lines that follow go to the callback until another marker or an end line. The splitter cuts
// the whole text at its case, combination and envelope headings.
void for_each_table_row(const std::string& report, const ReportMarkers& markers,
                        const std::function<void(ReportTable, const std::string&)>& row) {
  std::istringstream in(report);
  std::string line;
  std::optional<ReportTable> table;
  bool heading_seen = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto opens = [&](const char* marker, ReportTable t) {
      if (line.find(marker) == std::string::npos) return false;
      table = t;
      // A new table must show its own heading before its lines count as rows.
      heading_seen = false;
      return true;
    };
    if (opens(markers.displacements, ReportTable::kDisplacements) ||
        opens("Reacciones:", ReportTable::kReactions) ||
        opens(markers.members, ReportTable::kMembers)) {
      continue;
    }
    if (line.find("FIN DEL PROGRAMA") != std::string::npos) break;
    if (markers.after != nullptr && line.find(markers.after) != std::string::npos) break;
    if (!table) continue;
    if (line.find(markers.node_heading) != std::string::npos ||
        line.find(markers.member_heading) != std::string::npos) {
      heading_seen = true;
      continue;
    }
    // Blank lines and rules below the heading are passed too, so the callback must sort them out.
    if (heading_seen) row(*table, line);
  }
}

// The report's parts: case 1 (up to the first further heading), each
// further case and combination, the envelopes; each from its heading.
std::vector<std::string> report_parts(const std::string& report) {
  std::vector<std::size_t> starts = {0};
  for (const char* heading : {"     CASO DE CARGA", "     COMBINACIÓN", "     ENVOLVENTES"}) {
    for (std::size_t at = report.find(heading); at != std::string::npos;
         at = report.find(heading, at + 1)) {
      starts.push_back(at);
    }
  }
  // The offsets were gathered one kind of heading at a time, so they are put back into text order
  // here.
  std::sort(starts.begin(), starts.end());
  // The end of the text closes the last part: starts 0, 500, 900 and size 1200 give lengths 500,
  // 400, 300.
  starts.push_back(report.size());
  std::vector<std::string> parts;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    parts.push_back(report.substr(starts[k], starts[k + 1] - starts[k]));
  }
  return parts;
}

}  // namespace truss
