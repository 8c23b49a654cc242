// Further load cases, combinations and envelopes, after case 1's report.
//
// A data file may go on after its loads with a block of further load
// cases ("CASOS n") and a block of combinations ("COMBINACIONES n"). The
// supports and the stiffness are those of case 1, so the band assembled
// and factored for it serves every case: a case is its own right-hand
// side and one back-substitution, in single precision and in the double
// check, which chooses the precision of each case's report as it does for
// case 1's. A combination is the sum of its cases' double-precision
// results times their factors; the envelopes are taken over the
// combinations when there are any, else over the cases.
#ifndef PROGRAM_LOAD_CASES_H_
#define PROGRAM_LOAD_CASES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/results.h"
#include "channels/held_output.h"
#include "channels/keyword_blocks.h"
#include "check/double_check.h"
#include "model/work_array.h"
#include "outputs/solved_structure.h"

namespace truss {

// Told of each further case while its tables stand in the work array
// (the next case takes their place) and of each combination's terms, each
// case named once: for outputs that work the cases out for themselves.
class LoadCaseWatcher {
 public:
  virtual ~LoadCaseWatcher() = default;
  virtual void further_case(std::int32_t number, const std::string& title,
                            const ProblemTables& tables) = 0;
  virtual void combination(std::int32_t number, const std::string& title,
                           const std::vector<std::pair<std::int32_t, double>>& terms) = 0;
};

// The structure as the driver has it once case 1 is solved: its tables in
// the work array, the factored band and where a further case's tables may
// go (`case_start`, the first word past the partition).
struct SolvedTables {
  ProblemTables tables;  // case 1's
  std::int32_t sections;
  std::int32_t equations;
  std::int32_t half_band;
  Word* load_vector;
  Word* band;
  Word* extents;
  std::int64_t case_start;
  LoadCaseWatcher* watcher = nullptr;
};

// The further cases and combinations as the blocks give them, read and
// checked whole before any result is written, so that a refused record
// of any case leaves no report of the cases before it.
struct FurtherLoadSets {
  struct Case {
    std::int32_t number;
    std::string title;
    HeldRecords echo;         // its heading and the echo of its loads
    std::vector<Word> words;  // its tables, as read past the partition
    std::int32_t load_type = 0;
    std::int32_t load_records = 0;
    std::ptrdiff_t member_loads_at = -1;  // where its member loads start in `words`
    std::int32_t member_load_count = 0;
  };
  // A term of a combination: a case and its factor.
  struct Term {
    std::int32_t number;
    double factor;
  };
  struct Combination {
    std::string title;
    std::vector<Term> terms;  // a case named again adds its factor
  };
  std::vector<Case> cases;
  std::vector<Combination> combinations;

  bool empty() const { return cases.empty() && combinations.empty(); }
};

// Reads the blocks, if any, of a structure whose tables are these and
// whose band is `half_band` wide; each case's tables are read from
// `case_start`, the first word past the partition. Writes nothing.
FurtherLoadSets read_load_cases(KeywordBlocks& blocks, const ProblemTables& tables,
                                std::int32_t half_band, std::int64_t case_start);

// Reports each further case, each combination and the envelopes (none
// where there are no blocks), before the closing lines, and says once on
// the console which cases were reported in double precision. `first` is
// case 1's report as printed, from the double-precision results when
// `first_in_double`. Returns the exit status when the run ends here (a
// mechanism whose further case has no finite result), else nothing.
std::optional<int> report_load_cases(const FurtherLoadSets& sets, const SolvedTables& solved,
                                     DoubleCheck& check, const ReportValues& first,
                                     bool first_in_double, SolvedStructure* record);

}  // namespace truss

#endif  // PROGRAM_LOAD_CASES_H_
