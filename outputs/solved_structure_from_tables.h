// Filling the record of a solved structure from the work array's tables.
#ifndef OUTPUTS_SOLVED_STRUCTURE_FROM_TABLES_H_
#define OUTPUTS_SOLVED_STRUCTURE_FROM_TABLES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/results.h"
#include "check/double_model.h"
#include "outputs/solved_structure.h"

namespace truss {

// The structure as read: program, dimensions, nodes with their supports,
// sections, members and loads, from `tables` of the running variant. The
// title and unit names are given as read (trailing blanks go).
void record_model(const ProblemTables& tables, std::int32_t sections, const std::string& title,
                  const std::string& length_unit, const std::string& force_unit,
                  SolvedStructure& record);

// The values a frame's member-load record of `kind` (1 to 9) gives after
// its member and kind.
int member_load_values(int kind);

// The three result tables as the report prints them.
void record_results(const ReportValues& values, SolvedStructure& record);

// The console's text of a run split into its warnings: each block of
// lines between empty lines is one, its common indentation taken off.
std::vector<std::string> console_warnings(const std::string& console_text);

}  // namespace truss

#endif  // OUTPUTS_SOLVED_STRUCTURE_FROM_TABLES_H_
