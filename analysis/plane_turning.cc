// The turning of member ends in the plane, for the plane elements.
#include "analysis/plane_turning.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "analysis/stiffness.h"

namespace truss {

namespace {

// The cosines and sines of the two ends' angles. Ends turned alike (most
// often neither is turned) share them.
template <typename Real>
void cosines_and_sines(const Real* angle, Real* c, Real* s) {
  using Bits = std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>;
  c[0] = std::cos(angle[0]);
  s[0] = std::sin(angle[0]);
  const bool alike = std::bit_cast<Bits>(angle[1]) == std::bit_cast<Bits>(angle[0]);
  c[1] = alike ? c[0] : std::cos(angle[1]);
  s[1] = alike ? s[0] : std::sin(angle[1]);
}

}  // namespace

void turn_ends_in_plane(const Member& member, int components, float* t) {
  const int n = 2 * components;
  auto at = [n](int a, int b) { return (a - 1) + (b - 1) * n; };
  const RealTable& xyz = member.xyz;
  const float pi = member.pi;
  const std::int32_t i = member.i;
  const std::int32_t j = member.j;
  const float alpha = member_angle(xyz(j, 1) - xyz(i, 1), xyz(j, 2) - xyz(i, 2), pi);
  float turned[2];
  for (int end = 0; end < 2; ++end) {
    const float theta = (pi / 180.0f) * xyz(end == 0 ? i : j, 3);
    turned[end] = alpha - theta;
  }
  float c[2];
  float s[2];
  cosines_and_sines(turned, c, s);
  for (int end = 0; end < 2; ++end) {
    const int o = components * end;
    t[at(o + 1, o + 1)] = c[end];
    t[at(o + 1, o + 2)] = s[end];
    t[at(o + 2, o + 1)] = -s[end];
    t[at(o + 2, o + 2)] = c[end];
  }
}

void turn_ends_in_plane(const double* d, double length, const double* theta, int components,
                        double* t) {
  const int n = 2 * components;
  auto at = [n](int a, int b) { return a + b * n; };  // from 0
  // The cosine and sine of the member angle less the node's inclination.
  const double cx = d[0] / length, cy = d[1] / length;
  for (int end = 0; end < 2; ++end) {
    // Most nodes are not turned: cos(+-0) is 1 and sin(+-0) is +-0, exactly.
    const double cos_theta = theta[end] == 0.0 ? 1.0 : std::cos(theta[end]);
    const double sin_theta = theta[end] == 0.0 ? theta[end] : std::sin(theta[end]);
    const double c = cx * cos_theta + cy * sin_theta;
    const double s = cy * cos_theta - cx * sin_theta;
    const int o = end * components;
    t[at(o, o)] = c;
    t[at(o, o + 1)] = s;
    t[at(o + 1, o)] = -s;
    t[at(o + 1, o + 1)] = c;
  }
}

}  // namespace truss
