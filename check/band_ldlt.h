// A symmetric band matrix of doubles factored as L D L', with no stiffness
// taken for none.
//
// The band is stored by rows: entry c of row i is A(i, i + c), c = 0 the
// diagonal. Factoring leaves the pivots D on the diagonal and the
// multipliers of L where the couplings stood. A pivot at or below its row's
// floor is a direction without stiffness: it becomes 0 and its row is cut
// loose (no multipliers), so that the rest of the structure still factors
// and the direction's motion can be found.
#ifndef CHECK_BAND_LDLT_H_
#define CHECK_BAND_LDLT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace truss {

struct BandMatrix {
  std::int32_t order = 0;
  std::int32_t half_band = 1;
  std::vector<double>& band;
};

// Factors in place; returns the rows whose pivot was no stiffness (at or
// below floor(i) for row i), in order.
template <typename Floor>
std::vector<std::int32_t> factor_band(BandMatrix a, Floor floor) {
  const std::ptrdiff_t n = a.order;
  const std::ptrdiff_t b = a.half_band;
  double* s = a.band.data();
  std::vector<std::int32_t> none;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    double* row = s + i * b;
    const std::ptrdiff_t reach = std::min(b - 1, n - 1 - i);
    const double pivot = row[0];
    if (!(pivot > floor(static_cast<std::int32_t>(i)))) {
      none.push_back(static_cast<std::int32_t>(i));
      std::fill(row, row + reach + 1, 0.0);
      continue;
    }
    for (std::ptrdiff_t c = 1; c <= reach; ++c) {
      if (row[c] == 0.0) continue;
      const double multiplier = row[c] / pivot;
      double* below = s + (i + c) * b;
      for (std::ptrdiff_t c2 = c; c2 <= reach; ++c2) below[c2 - c] -= multiplier * row[c2];
      row[c] = multiplier;
    }
  }
  return none;
}

// Solves A x = b with the factors, `x` holding b on entry. A direction
// without stiffness takes no part: its component comes out 0.
void solve_band(BandMatrix factors, std::vector<double>& x);

// The motion that row `row`'s missing stiffness allows: v with L' v = e_row,
// which the factored matrix maps to zero.
std::vector<double> band_null_mode(BandMatrix factors, std::int32_t row);

}  // namespace truss

#endif  // CHECK_BAND_LDLT_H_
