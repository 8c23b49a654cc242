// The bar of the truss programs: axial stiffness only.
//
// Its section row holds the area, then the modulus. Components 1 and
// ndof + 1 are the member axis at each end; nothing acts across it.
#ifndef ANALYSIS_BAR_H_
#define ANALYSIS_BAR_H_

#include "model/element.h"

namespace truss {

// The member-axis stiffness E A / L of a bar whose nodes have Ndof
// components, in single or double precision.
template <int Ndof, typename Real>
void bar_stiffness(Real area, Real modulus, Real length, Real* k) {
  constexpr int n = 2 * Ndof;
  for (int m = 0; m < n * n; ++m) k[m] = Real(0);
  const Real axial = modulus * area / length;
  k[0] = axial;
  k[Ndof * n] = -axial;
  k[Ndof] = -axial;
  k[Ndof + Ndof * n] = axial;
}

// The words of that k which may be nonzero: rows and columns 1 and Ndof + 1.
template <int Ndof>
inline constexpr Pattern kBarStiffnessPattern = [] {
  constexpr int n = 2 * Ndof;
  Pattern p = 0;
  for (const int a : {0, Ndof}) {
    for (const int b : {0, Ndof}) p |= Pattern::word(a + b * n);
  }
  return p;
}();

template <int Ndof>
void bar_member_stiffness(const Member& member, float* k) {
  bar_stiffness<Ndof, float>(member.section[0].r, member.section[1].r, member.length, k);
}

// member_matrices for the bar's k, whose words off rows and columns 1 and
// Ndof + 1 are +0. Where every entry of T is finite, a product with such a
// word is an exact zero that raises no flag, and adding it leaves a sum as
// it is (a sum from +0 is never -0): R has just rows 1 and Ndof + 1, the
// rest +0, and each sum of R and of G keeps its two terms, in their order.
// The sums are thus those of member_matrices to the last bit, with the same
// flags; with an infinite or NaN entry in T, member_matrices itself.
template <int Ndof>
void bar_member_matrices(const float* k, const float* t, float* r, float* g) {
  constexpr int n = 2 * Ndof;
  constexpr int d = Ndof;  // the axial row of end J, from 0
  if (!element_detail::all_finite<n>(t)) return member_matrices<n>(k, t, r, g);
  // Rows 1 and Ndof + 1 of T, the axes of the two ends.
  float along_i[n];
  float along_j[n];
  for (int b = 0; b < n; ++b) {
    along_i[b] = t[0 + b * n];
    along_j[b] = t[d + b * n];
  }
  for (int b = 0; b < n; ++b) {
    for (int a = 0; a < n; ++a) r[a + b * n] = 0.0f;
    r[0 + b * n] = (0.0f + k[0] * along_i[b]) + k[d * n] * along_j[b];
    r[d + b * n] = (0.0f + k[d] * along_i[b]) + k[d + d * n] * along_j[b];
  }
  for (int b = 0; b < n; ++b) {
    const float ri = r[0 + b * n];
    const float rj = r[d + b * n];
    for (int a = 0; a < n; ++a) g[a + b * n] = (0.0f + along_i[a] * ri) + along_j[a] * rj;
  }
}

}  // namespace truss

#endif  // ANALYSIS_BAR_H_
