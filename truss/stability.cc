// Pivots against the original diagonal: which equations had no stiffness.
#include "truss/stability.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "truss/io_system.h"
#include "truss/statements.h"
#include "truss/variant.h"

namespace truss {
namespace {

// A pivot is the diagonal entry less what the equations before it took
// from it. In single precision every operation is off by up to
// eps = 2^-23 (about 1.2e-7) of its operands, so a direction that has no
// stiffness leaves a pivot of rounding noise, of either sign and a few eps
// of its diagonal; and every displacement divided by a pivot of relative
// size q carries a relative error of about eps / q. Below 8 eps (about
// 1e-6) that error passes 100 %: nothing of the result is left. A negative
// pivot, which no truss of positive stiffnesses has, is noise too. Trusses that
// are merely stiff, large or slender stay well above it: a cantilever truss
// of 20 square panels numbered from its support reaches 1.4e-4, members
// whose stiffnesses differ by 1e4 about 1e-4; the support stiffness 1e16
// takes from its neighbours only their stiffness squared over 1e16.
constexpr float kNegligible = 8.0f * std::numeric_limits<float>::epsilon();

const Format kWarning(
    R"f((/,5x,'AVISO: la estructura es inestable (es un mecanismo);',/,5x,'los resultados no tienen sentido. No hay rigidez, o es',/,5x,'despreciable, en estas direcciones de los ejes del nodo:'))f");
const Format kDirection(R"f((5x,'   Nodo ',i4,', ',a))f");
const Format kAdvice(R"f((5x,'Revise los apoyos y las barras de esos nodos.',/))f");

}  // namespace

std::int32_t warn_if_unstable(std::int32_t equations, std::int32_t half_band, Word* band) {
  Routine routine("ESTABL");
  const std::ptrdiff_t n = equations;
  const std::ptrdiff_t b = std::max<std::int32_t>(half_band, 1);
  const int ndof = variant().ndof;
  auto s = [band](std::ptrdiff_t k) { return band[k - 1].r; };
  std::int32_t named = 0;
  for (std::ptrdiff_t j = 1; j <= n; ++j) {
    // The original diagonal entry is the pivot plus what each reduced row
    // above took from it: multiplier squared times that row's pivot. A row
    // left unreduced (zero pivot) took nothing.
    const float pivot = s(j);
    float diagonal = pivot;
    for (std::ptrdiff_t r = std::max<std::ptrdiff_t>(1, j - b + 1); r < j; ++r) {
      const float row_pivot = s(r);
      if (row_pivot == 0.0f) continue;
      const float multiplier = s(r + (j - r) * n);
      diagonal = diagonal + multiplier * multiplier * row_pivot;
    }
    if (pivot > kNegligible * diagonal) continue;
    if (named == 0) write(kConsoleUnit, kWarning);
    ++named;
    const std::int32_t node = static_cast<std::int32_t>((j - 1) / ndof + 1);
    const char* direction = variant().component_names[static_cast<std::size_t>((j - 1) % ndof)];
    write(kConsoleUnit, kDirection, {node, direction});
  }
  if (named > 0) write(kConsoleUnit, kAdvice);
  return named;
}

}  // namespace truss
