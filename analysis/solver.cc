// Reduction of the band matrix and solution for one load vector.
#include "analysis/solver.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace truss {

// Flat indices run from 1 as the band layout counts them; the pointers are
// shifted by one word at the point of use rather than before the array.
//
// Pivots go in pairs where they can: row i + 1 is reduced by row i first,
// then each later row takes the products of both pivots in one pass, row
// i's before row i + 1's on every entry. Each entry thus receives the same
// products in the same order as pivot by pivot, so the factors are bit for
// bit the same, with half the passes over the rows below.
void TRIA(std::int32_t equations, std::int32_t half_band, Word* band, Word* extents) {
  const std::ptrdiff_t n = equations;
  if (n == 1) return;
  const std::ptrdiff_t last_column = n * (half_band - 1);
  auto s = [band](std::ptrdiff_t k) -> float& { return band[k - 1].r; };
  // The reach of row i, fill-in from the rows above included: its last
  // nonzero entry, sought from the band's edge inwards.
  auto reach = [&](std::ptrdiff_t i) {
    for (std::ptrdiff_t k = i + last_column; k >= i; k -= n) {
      if (s(k) != 0.0f) return k;
    }
    return std::ptrdiff_t{0};
  };
  // Pairs need every row to couple only with equations that exist; a
  // nonzero word past the last equation would wrap a row's updates into
  // other band columns, where the order of two pivots' updates matters.
  bool pairs = true;
  for (std::ptrdiff_t c = 2; c <= half_band; ++c) {
    for (std::ptrdiff_t r = std::max<std::ptrdiff_t>(1, n - c + 2); r <= n; ++r) {
      pairs = pairs && s(r + (c - 1) * n) == 0.0f;
    }
  }
  std::ptrdiff_t i = 1;
  // The rows a few cache lines ahead are asked for early: a row's entries
  // lie one band column apart, each in its own line, and once the band
  // outgrows the cache every line would otherwise arrive as its step needs it.
  constexpr std::ptrdiff_t kAhead = 64;
  std::ptrdiff_t fetched = 0;
  while (i <= n - 1) {
    if (i + kAhead > fetched && i + kAhead <= n) {
      fetched = i + kAhead + 15;
      for (std::ptrdiff_t c = 0; c < half_band; ++c)
        __builtin_prefetch(&band[i + kAhead - 1 + c * n], 1);
    }
    const std::ptrdiff_t w = reach(i);
    extents[i - 1].i = static_cast<std::int32_t>(w);
    const float pivot = s(i);
    if (pivot == 0.0f || w < i + n) {
      ++i;
      continue;
    }
    // Row i + 1 from pivot i.
    if (s(i + n) != 0.0f) {
      const float c = s(i + n) / pivot;
      for (std::ptrdiff_t kk = i + n; kk <= w; kk += n) {
        s(kk + 1 - n) = s(kk + 1 - n) - s(kk) * c;
      }
      s(i + n) = c;
    }
    // Pivot i + 1, now that its row is final, joins in where it eliminates.
    const std::ptrdiff_t i2 = i + 1;
    std::ptrdiff_t w2 = 0;
    float pivot2 = 0.0f;
    std::ptrdiff_t next = i + 1;
    if (i2 <= n - 1) {
      w2 = reach(i2);
      extents[i2 - 1].i = static_cast<std::int32_t>(w2);
      pivot2 = s(i2);
      if (!pairs) {
        w2 = 0;  // pivot i + 1 goes on its own afterwards
      } else {
        if (pivot2 == 0.0f) w2 = 0;
        next = i + 2;
      }
    }
    // Rows j below both: k is row i's coupling with row j, k2 row i + 1's.
    std::ptrdiff_t k = i + 2 * n;
    std::ptrdiff_t k2 = i2 + n;
    for (std::ptrdiff_t j = i + 2; k <= w || k2 <= w2; ++j, k += n, k2 += n) {
      const bool first = k <= w && s(k) != 0.0f;
      const bool second = k2 <= w2 && s(k2) != 0.0f;
      if (!first && !second) continue;
      const float c = first ? s(k) / pivot : 0.0f;
      const float c2 = second ? s(k2) / pivot2 : 0.0f;
      // Row j's entries from its diagonal on, with the entries of row i
      // (from a) and row i + 1 (from a2) that act on them.
      std::ptrdiff_t target = j, a = k, a2 = k2;
      if (first && second) {
        for (const std::ptrdiff_t end = a + std::min(w - k, w2 - k2); a <= end;
             a += n, a2 += n, target += n) {
          s(target) = (s(target) - s(a) * c) - s(a2) * c2;
        }
      }
      // Then what is left: of row i's, or else all of row i + 1's; and of
      // row i + 1's where it reaches further than row i's.
      if (first) {
        for (; a <= w; a += n, target += n) s(target) = s(target) - s(a) * c;
      } else {
        for (; a2 <= w2; a2 += n, target += n) s(target) = s(target) - s(a2) * c2;
      }
      if (second) {
        for (; a2 <= w2; a2 += n, target += n) s(target) = s(target) - s(a2) * c2;
      }
      if (first) s(k) = c;
      if (second) s(k2) = c2;
    }
    i = next;
  }
}

namespace {

// True when no factor is infinite or NaN and no load is a negative zero.
// Then a zero value reduces nothing: each v - s * 0 is v again, and a
// negative zero, the one value that could turn, never arises from a
// subtraction.
bool zero_loads_act_on_nothing(std::ptrdiff_t n, std::ptrdiff_t half_band, const Word* band,
                               const Word* load_vector) {
  // An exponent of all ones carries into the top bit of its word when its
  // lowest bit is added. Two words at a time: the low word's carry stops
  // short of the high word.
  std::uint64_t overflow = 0;
  const std::ptrdiff_t words = n * half_band;
  std::ptrdiff_t k = 0;
  for (; k + 2 <= words; k += 2) {
    std::uint64_t pair;
    std::memcpy(&pair, band + k, sizeof pair);
    overflow |= (pair & 0x7f8000007f800000u) + 0x0080000000800000u;
  }
  if (k < words) overflow |= (std::bit_cast<std::uint32_t>(band[k].r) & 0x7f800000u) + 0x00800000u;
  bool negative_zero = false;
  for (std::ptrdiff_t r = 0; r < n; ++r) {
    negative_zero = negative_zero || std::bit_cast<std::uint32_t>(load_vector[r].r) == 0x80000000u;
  }
  return (overflow & 0x8000000080000000u) == 0 && !negative_zero;
}

}  // namespace

void BACKS(std::int32_t equations, std::int32_t half_band, Word* band, Word* extents,
           Word* load_vector) {
  const std::ptrdiff_t n = equations;
  auto s = [band](std::ptrdiff_t k) -> float { return band[k - 1].r; };
  auto v = [load_vector](std::ptrdiff_t k) -> float& { return load_vector[k - 1].r; };
  if (n < 1) return;
  // Loads often stand at a few nodes: the rows whose value is still zero
  // would only subtract zeros.
  const bool pass_zeros = zero_loads_act_on_nothing(n, half_band, band, load_vector);
  // Forward reduction with the undivided value, then division by the pivot.
  // The next row's value, once this row has reduced it, is carried on in a
  // register rather than read back.
  float carried = v(1);
  for (std::ptrdiff_t i = 1; i <= n; ++i) {
    const float r = carried;
    if (s(i) != 0.0f) v(i) = r / s(i);
    if (i == n) break;
    carried = v(i + 1);
    if (r == 0.0f && pass_zeros) continue;
    const std::ptrdiff_t w = extents[i - 1].i;
    if (w < i + n) continue;
    carried = carried - s(i + n) * r;
    v(i + 1) = carried;
    std::ptrdiff_t j = i + 1;
    for (std::ptrdiff_t k = i + 2 * n; k <= w; k += n) {
      ++j;
      v(j) = v(j) - s(k) * r;
    }
  }
  // Back-substitution; the value just found for row i + 1 is carried too.
  float below = v(n);
  for (std::ptrdiff_t i = n - 1; i >= 1; --i) {
    const std::ptrdiff_t w = extents[i - 1].i;
    float sum = v(i);
    if (w >= i + n) {
      sum = sum - below * s(i + n);
      std::ptrdiff_t j = i + 1;
      for (std::ptrdiff_t k = i + 2 * n; k <= w; k += n) {
        ++j;
        sum = sum - v(j) * s(k);
      }
      v(i) = sum;
    }
    below = sum;
  }
}

}  // namespace truss
