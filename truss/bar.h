// The bar of the truss programs: axial stiffness only.
//
// Its section row holds the area, then the modulus. Components 1 and
// ndof + 1 are the member axis at each end; nothing acts across it.
#ifndef TRUSS_BAR_H_
#define TRUSS_BAR_H_

#include "truss/element.h"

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

template <int Ndof>
void bar_member_stiffness(const Member& member, float* k) {
  bar_stiffness<Ndof, float>(member.section[0].r, member.section[1].r, member.length, k);
}

}  // namespace truss

#endif  // TRUSS_BAR_H_
