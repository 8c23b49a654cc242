// A symmetric band matrix of doubles factored as L D L', with no stiffness
// taken for none.
//
// The band is stored by rows: entry c of row i is A(i, i + c), c = 0 the
// diagonal. Factoring leaves the pivots D on the diagonal and the
// multipliers of L where the couplings stood. A pivot at or below its row's
// floor is a direction without stiffness: it becomes 0 and its row is cut
// loose (no multipliers), so that the rest of the structure still factors
// and the direction's motion can be found.
#ifndef TRUSS_BAND_LDLT_H_
#define TRUSS_BAND_LDLT_H_

#include <cstdint>
#include <vector>

namespace truss {

struct BandMatrix {
  std::int32_t order = 0;
  std::int32_t half_band = 1;
  std::vector<double>& band;
};

// Factors in place; returns the rows whose pivot was no stiffness, in order.
std::vector<std::int32_t> factor_band(BandMatrix a, const std::vector<double>& floor);

// Solves A x = b with the factors, `x` holding b on entry. A direction
// without stiffness takes no part: its component comes out 0.
void solve_band(BandMatrix factors, std::vector<double>& x);

// The motion that row `row`'s missing stiffness allows: v with L' v = e_row,
// which the factored matrix maps to zero.
std::vector<double> band_null_mode(BandMatrix factors, std::int32_t row);

}  // namespace truss

#endif  // TRUSS_BAND_LDLT_H_
