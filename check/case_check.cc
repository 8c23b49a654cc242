// The double check of further load cases: one factorization, a solve each.
#include <cmath>
#include <utility>

#include "channels/io_statements.h"
#include "check/band_ldlt.h"
#include "check/double_check.h"
#include "check/double_results.h"

namespace truss {

void DoubleCheck::solve_case(const ProblemTables& case_tables) {
  Routine routine("DOBLE");
  set_double_loads(model_, case_tables);
  solve_loads();
}

const ReportValues* DoubleCheck::exact_results() const {
  if (mechanism()) return nullptr;
  for (const double u : displacements_) {
    if (!std::isfinite(u)) return nullptr;
  }
  if (!exact_) exact_ = double_results(model_, displacements_);
  return &*exact_;
}

}  // namespace truss
