// Form, factor, solve in double; choose the results; warn of a mechanism.
#include "truss/double_check.h"

#include <cmath>

#include "truss/band_ldlt.h"
#include "truss/double_results.h"
#include "truss/io_system.h"
#include "truss/printed_precision.h"
#include "truss/statements.h"

namespace truss {
namespace {

// Solves the problem in double precision on construction and keeps the model and displacements for
// the two later calls. choose_results may put the double results in place of the caller's values.
// For a mechanism it leaves them alone, and warn_if_mechanism gives the warning and a nonzero
// status instead.
constexpr Format kInDouble = R"f((/,5x,'Los resultados se calcularon en doble precisión.'))f"_fmt;

}  // namespace

DoubleCheck::DoubleCheck(const ProblemTables& tables) : model_(form_double_model(tables)) {
  Routine routine("DOBLE");
  const std::vector<double> floors = stiffness_floors(model_);
  without_stiffness_ = factor_band({model_.order, model_.half_band, model_.band}, floors);
  std::vector<double> free = model_.rhs;
  // The band must already have been through factor_band here; free is a copy, so model_.rhs keeps
  // its values.
  solve_band({model_.order, model_.half_band, model_.band}, free);
  displacements_ = all_displacements(model_, free);
}

void DoubleCheck::choose_results(ReportValues& values) const {
  if (mechanism()) return;
  for (const double u : displacements_) {
    if (!std::isfinite(u)) return;  // the arithmetic checks report that
  }
  ReportValues exact = double_results(model_, displacements_);
  // Values that already agree to the printed precision stay, and the console note is then not
  // written.
  if (printed_within_precision(values, exact, model_.rotations)) return;
  values = std::move(exact);
  write(kConsoleUnit, kInDouble);
}

int DoubleCheck::warn_if_mechanism() {
  if (!mechanism()) return 0;
  warn_of_mechanism(model_, describe_mechanism(model_, model_.band, without_stiffness_));
  return kMechanismStatus;
}

}  // namespace truss
