// The floating-point exception flags after an analysis stage.
#include "channels/arithmetic_check.h"

#include <cfenv>
#include <string>

#include "platform/io_error.h"

namespace truss {

// Turns sticky floating-point exception flags into a thrown IoError: a flag set by an operation or
// by raise_indefinite stays up until check_arithmetic reads and clears it.
void clear_arithmetic() { std::feclearexcept(FE_ALL_EXCEPT); }

void raise_indefinite() { std::feraiseexcept(FE_INVALID); }

void check_arithmetic(const char* stage, SourceLocation where) {
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  // The flags are copied first and cleared before the throw, so a caught error leaves none behind
  // for the next check.
  clear_arithmetic();
  if (raised == 0) return;
  // Stands only when FE_INVALID is the sole flag raised; with division by zero and overflow both
  // up, the division is reported.
  IoErrorKind kind = IoErrorKind::kRealIndefinite;
  std::string detail =
      "Una operación de la etapa " + std::string(stage) + " no tiene resultado definido";
  if ((raised & FE_DIVBYZERO) != 0) {
    kind = IoErrorKind::kRealDivideByZero;
    detail = "La etapa " + std::string(stage) + " dividió entre cero";
  } else if ((raised & FE_OVERFLOW) != 0) {
    kind = IoErrorKind::kRealOverflow;
    detail = "Un resultado de la etapa " + std::string(stage) +
             " excede el mayor real de precisión simple (3.4E+38)";
  }
  IoError error(kind, detail + "; revise la magnitud de los datos");
  error.routine = stage;
  error.source = place_of(where);
  throw error;
}

}  // namespace truss
