// The walk through a printed report's result tables.
#include "testing/report_tables.h"

#include <optional>
#include <sstream>

namespace truss {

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
    if (heading_seen) row(*table, line);
  }
}

}  // namespace truss
