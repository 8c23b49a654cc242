// Reduction of the band matrix and solution for one load vector.
#include "truss/solver.h"

#include <cstddef>

namespace truss {

// Flat indices run from 1 as the band layout counts them; the pointers are
// shifted by one word at the point of use rather than before the array.
void TRIA(std::int32_t equations, std::int32_t half_band, Word* band, Word* extents) {
  const std::ptrdiff_t n = equations;
  if (n == 1) return;
  const std::ptrdiff_t nt = n * half_band;
  auto s = [band](std::ptrdiff_t k) -> float& { return band[k - 1].r; };
  for (std::ptrdiff_t i = 1; i <= n - 1; ++i) {
    // The reach of row i, fill-in from the rows above included.
    std::ptrdiff_t w = 0;
    for (std::ptrdiff_t k = i; k <= nt; k += n) {
      if (s(k) != 0.0f) w = k;
    }
    extents[i - 1].i = static_cast<std::int32_t>(w);
    const float pivot = s(i);
    if (pivot == 0.0f) continue;
    if (w < i + n) continue;
    std::ptrdiff_t j = i;
    for (std::ptrdiff_t k = i + n; k <= w; k += n) {
      ++j;
      if (s(k) == 0.0f) continue;
      const float c = s(k) / pivot;
      // kk + j - k is row j's entry in the column that kk holds for row i;
      // the first one is row j's diagonal.
      for (std::ptrdiff_t kk = k; kk <= w; kk += n) {
        s(kk + j - k) = s(kk + j - k) - s(kk) * c;
      }
      s(k) = c;
    }
  }
}

void BACKS(std::int32_t equations, std::int32_t /*half_band*/, Word* band, Word* extents,
           Word* load_vector) {
  const std::ptrdiff_t n = equations;
  auto s = [band](std::ptrdiff_t k) -> float { return band[k - 1].r; };
  auto v = [load_vector](std::ptrdiff_t k) -> float& { return load_vector[k - 1].r; };
  // Forward reduction with the undivided value, then division by the pivot.
  for (std::ptrdiff_t i = 1; i <= n; ++i) {
    const float r = v(i);
    if (s(i) != 0.0f) v(i) = v(i) / s(i);
    if (i == n) break;
    const std::ptrdiff_t w = extents[i - 1].i;
    if (w < i + n) continue;
    std::ptrdiff_t j = i;
    for (std::ptrdiff_t k = i + n; k <= w; k += n) {
      ++j;
      v(j) = v(j) - s(k) * r;
    }
  }
  for (std::ptrdiff_t i = n - 1; i >= 1; --i) {
    const std::ptrdiff_t w = extents[i - 1].i;
    if (w < i + n) continue;
    float sum = v(i);
    std::ptrdiff_t j = i;
    for (std::ptrdiff_t k = i + n; k <= w; k += n) {
      ++j;
      sum = sum - v(j) * s(k);
    }
    v(i) = sum;
  }
}

}  // namespace truss
