// Fixed-end forces of the further member loads, in closed form.
//
// A load's fixed-end forces are the opposite of its consistent nodal
// forces: the load weighted by the beam's cubic shape functions across
// the member and by the linear ones along it. For a linear load those
// integrals are polynomials in the ends of the loaded part, written out
// below in x / L so that every term is of the order of one.
#include "deriz/member_load_kinds.h"

#include <cmath>

namespace frame {

int load_values(int kind) {
  constexpr int kValues[] = {0, 2, 2, 4, 1, 2, 2, 2, 1, 4};
  return kind >= 1 && kind <= kTemperature ? kValues[kind] : 0;
}

template <typename Real>
void member_axes_load(int kind, const Real* values, Real& along, Real& across) {
  const Real c = values[2];
  const Real s = values[3];
  Real gx = values[0];
  Real gy = values[1];
  if (kind == kProjectedLoad) {
    // q per horizontal length is q |cos| per length of the member.
    gx = Real(0);
    gy = values[0] * std::fabs(c);
  }
  along = gx * c + gy * s;
  across = -gx * s + gy * c;
}

namespace {

// A perpendicular load w1 + (w2 - w1) (u - ua) / (ub - ua) on u = x / L in
// [ua, ub]: the integrals of u^n times the load, n = 0 to 3, give the
// consistent forces through the cubic shapes.
template <typename Real>
void add_linear(Real w1, Real w2, Real a, Real b, Real length, Real* fixed_end) {
  const Real ua = a / length;
  const Real ub = b / length;
  const Real slope = (w2 - w1) / (ub - ua);
  const Real start = w1 - slope * ua;  // the load's value at u = 0
  // m[n] = integral of u^n over [ua, ub].
  Real m[5];
  Real pa = ua;
  Real pb = ub;
  for (int n = 0; n < 5; ++n) {
    m[n] = (pb - pa) / Real(n + 1);
    pa = pa * ua;
    pb = pb * ub;
  }
  // integral of (start + slope u) u^n.
  auto weighted = [&](int n) { return start * m[n] + slope * m[n + 1]; };
  const Real i0 = weighted(0);
  const Real i1 = weighted(1);
  const Real i2 = weighted(2);
  const Real i3 = weighted(3);
  // Shapes: 1 - 3u^2 + 2u^3, L (u - 2u^2 + u^3), 3u^2 - 2u^3, L (u^3 - u^2).
  fixed_end[1] = fixed_end[1] - length * (i0 - Real(3) * i2 + Real(2) * i3);
  fixed_end[2] = fixed_end[2] - length * length * (i1 - Real(2) * i2 + i3);
  fixed_end[4] = fixed_end[4] - length * (Real(3) * i2 - Real(2) * i3);
  fixed_end[5] = fixed_end[5] - length * length * (i3 - i2);
}

}  // namespace

template <typename Real>
void add_fixed_end_forces_of_kind(int kind, const Real* values, Real length, Real* fixed_end) {
  switch (kind) {
    case kLinearLoad:
      add_linear(values[0], values[1], values[2], values[3], length, fixed_end);
      return;
    case kAxialUniformLoad: {
      const Real half = values[0] * length / Real(2);
      fixed_end[0] = fixed_end[0] - half;
      fixed_end[3] = fixed_end[3] - half;
      return;
    }
    case kAxialConcentratedLoad: {
      const Real u = values[1] / length;
      fixed_end[0] = fixed_end[0] - values[0] * (Real(1) - u);
      fixed_end[3] = fixed_end[3] - values[0] * u;
      return;
    }
    case kConcentratedMoment: {
      // The moment works on the slope of the shapes at a.
      const Real m = values[0];
      const Real u = values[1] / length;
      const Real v = Real(1) - u;
      fixed_end[1] = fixed_end[1] + Real(6) * m * u * v / length;
      fixed_end[2] = fixed_end[2] - m * v * (Real(1) - Real(3) * u);
      fixed_end[4] = fixed_end[4] - Real(6) * m * u * v / length;
      fixed_end[5] = fixed_end[5] - m * u * (Real(3) * u - Real(2));
      return;
    }
    case kGlobalLoad:
    case kProjectedLoad: {
      Real along, across;
      member_axes_load(kind, values, along, across);
      const Real axial = along * length / Real(2);
      fixed_end[0] = fixed_end[0] - axial;
      fixed_end[3] = fixed_end[3] - axial;
      add_linear(across, across, Real(0), length, length, fixed_end);
      return;
    }
    default:
      return;
  }
}

template <typename Real>
void add_temperature_fixed_end_forces(const Real* values, Real area, Real inertia, Real modulus,
                                      Real* fixed_end) {
  const Real push = modulus * area * values[0] * values[1];
  fixed_end[0] = fixed_end[0] + push;
  fixed_end[3] = fixed_end[3] - push;
  if (values[2] == Real(0)) return;
  // The warmer face at -y lengthens: the free member would bend with the
  // curvature alpha * difference / depth, concave toward +y.
  const Real moment = modulus * inertia * values[0] * values[2] / values[3];
  fixed_end[2] = fixed_end[2] + moment;
  fixed_end[5] = fixed_end[5] - moment;
}

template void add_temperature_fixed_end_forces<float>(const float*, float, float, float, float*);
template void add_temperature_fixed_end_forces<double>(const double*, double, double, double,
                                                       double*);
template void add_fixed_end_forces_of_kind<float>(int, const float*, float, float*);
template void add_fixed_end_forces_of_kind<double>(int, const double*, double, double*);
template void member_axes_load<float>(int, const float*, float&, float&);
template void member_axes_load<double>(int, const double*, double&, double&);

}  // namespace frame
