// Band solution and null modes with the L D L' factors, in double precision.
#include "check/band_ldlt.h"

#include <algorithm>
#include <cstddef>

namespace truss {

// Forward substitution with L and the division by D share the first pass, and the second pass goes
// back through L'. `x` is overwritten at each stage, so it needs no second vector.
void solve_band(BandMatrix factors, std::vector<double>& x) {
  const std::ptrdiff_t n = factors.order;
  const std::ptrdiff_t b = factors.half_band;
  const double* s = factors.band.data();
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const double* row = s + i * b;
    const std::ptrdiff_t reach = std::min(b - 1, n - 1 - i);
    double& xi = x[static_cast<std::size_t>(i)];
    // Row i's multipliers act on the value before its division by the pivot, so the division has
    // to follow this loop.
    for (std::ptrdiff_t c = 1; c <= reach; ++c) x[static_cast<std::size_t>(i + c)] -= row[c] * xi;
    // A zero pivot marks a row cut loose by factor_band. Its multipliers are zero too, so the
    // component stays 0 through the back pass.
    xi = row[0] != 0.0 ? xi / row[0] : 0.0;
  }
  for (std::ptrdiff_t i = n - 1; i >= 0; --i) {
    const double* row = s + i * b;
    const std::ptrdiff_t reach = std::min(b - 1, n - 1 - i);
    double sum = x[static_cast<std::size_t>(i)];
    for (std::ptrdiff_t c = 1; c <= reach; ++c) sum -= row[c] * x[static_cast<std::size_t>(i + c)];
    x[static_cast<std::size_t>(i)] = sum;
  }
}

// Back substitution from the row above `row_index`; later entries stay 0. With rows {4, -1} and
// {0, 0}, row 1 gives v = {1, 1}.
std::vector<double> band_null_mode(BandMatrix factors, std::int32_t row_index) {
  const std::ptrdiff_t n = factors.order;
  const std::ptrdiff_t b = factors.half_band;
  const double* s = factors.band.data();
  std::vector<double> v(static_cast<std::size_t>(n), 0.0);
  v[static_cast<std::size_t>(row_index)] = 1.0;
  for (std::ptrdiff_t i = row_index - 1; i >= 0; --i) {
    const double* row = s + i * b;
    const std::ptrdiff_t reach = std::min(b - 1, n - 1 - i);
    double sum = 0.0;
    for (std::ptrdiff_t c = 1; c <= reach; ++c) sum -= row[c] * v[static_cast<std::size_t>(i + c)];
    v[static_cast<std::size_t>(i)] = sum;
  }
  return v;
}

}  // namespace truss
