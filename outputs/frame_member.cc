// Internal forces and the bent shape along a frame member.
#include "outputs/frame_member.h"

#include <algorithm>
#include <cmath>

namespace truss {

namespace {

// Sum of the loads acting on [0, x]: concentrated loads strictly before x
// when `inclusive` is false.
double uniform_load(const FrameMember& member) {
  double w = 0.0;
  for (const auto& load : member.loads) {
    if (load.kind == 1) w += load.value;
  }
  return w;
}

double point_loads_before(const FrameMember& member, double x, bool inclusive) {
  double p = 0.0;
  for (const auto& load : member.loads) {
    if (load.kind == 2 && (load.distance < x || (inclusive && load.distance == x))) {
      p += load.value;
    }
  }
  return p;
}

// Where the diagrams break: the ends and the places of the loads.
std::vector<double> load_places(const FrameMember& member) {
  std::vector<double> places = {0.0, member.length};
  for (const auto& load : member.loads) {
    if (load.kind == 2 || load.kind == 5 || load.kind == 6) places.push_back(load.distance);
    if (load.kind == 3) {
      places.push_back(load.distance);
      places.push_back(load.end_distance);
    }
  }
  std::sort(places.begin(), places.end());
  return places;
}

// The integral of f over [0, x], piece by piece between `places`: three
// Gauss points a piece, exact for the polynomials of degree up to five that
// the moment (at most a cubic between breaks) times a lever makes.
template <typename F>
double integral_to(const std::vector<double>& places, double x, const F& f) {
  static constexpr double kPoint = 0.7745966692414834;  // sqrt(3/5)
  double sum = 0.0;
  double from = 0.0;
  for (std::size_t k = 1; k < places.size() && from < x; ++k) {
    const double to = std::min(places[k], x);
    if (to <= from) continue;
    const double mid = (from + to) / 2.0, half = (to - from) / 2.0;
    sum +=
        half * (5.0 * f(mid - half * kPoint) + 8.0 * f(mid) + 5.0 * f(mid + half * kPoint)) / 9.0;
    from = to;
  }
  return sum;
}

// The record's load in member axes.
void add_load(FrameMember& member, const SolvedStructure::MemberLoad& load) {
  const auto& v = load.values;
  switch (load.kind) {
    case 1:
    case 2:
      member.loads.push_back({load.kind, load.value, load.distance});
      return;
    case 3:
      member.loads.push_back({3, v[0], v[2], v[1], v[3]});
      return;
    case 4:
      member.loads.push_back({4, v[0]});
      return;
    case 5:
    case 6:
      member.loads.push_back({load.kind, v[0], v[1]});
      return;
    case 7:
    case 8: {
      const double gx = load.kind == 7 ? v[0] : 0.0;
      const double gy = load.kind == 7 ? v[1] : v[0] * std::abs(member.cosine);
      const double across = -gx * member.sine + gy * member.cosine;
      member.loads.push_back({3, across, 0.0, across, member.length});
      member.loads.push_back({4, gx * member.cosine + gy * member.sine});
      return;
    }
    default:
      return;
  }
}

// A linear load across on [a, b], on the part [0, x]: its force, and its
// moment about x.
std::array<double, 2> linear_on_left(const LoadAlong& load, double x) {
  if (x <= load.distance) return {0.0, 0.0};
  const double span = load.end_distance - load.distance;
  const double s = std::min(x, load.end_distance) - load.distance;
  const double slope = span > 0.0 ? (load.end_value - load.value) / span : 0.0;
  const double arm = x - load.distance;
  return {load.value * s + slope * s * s / 2.0,
          load.value * (arm * s - s * s / 2.0) + slope * (arm * s * s / 2.0 - s * s * s / 3.0)};
}

bool further_kinds(const FrameMember& member) {
  for (const auto& load : member.loads) {
    if (load.kind > 2) return true;
  }
  return false;
}

}  // namespace

namespace {

// frame_member without its loads along the member.
FrameMember unloaded_member(const SolvedStructure& structure, std::size_t index,
                            const std::vector<NodeValues>& displacements, bool with_loads) {
  FrameMember member;
  const auto& record = structure.members[index];
  const auto& start = structure.nodes[record.start - 1].position;
  const auto& end = structure.nodes[record.end - 1].position;
  const double dx = end[0] - start[0];
  const double dy = end[1] - start[1];
  member.length = std::hypot(dx, dy);
  if (member.length > 0.0) {
    member.cosine = dx / member.length;
    member.sine = dy / member.length;
  }
  if (record.section >= 1 &&
      static_cast<std::size_t>(record.section) <= structure.sections.size()) {
    const auto& section = structure.sections[record.section - 1];
    member.flexural_rigidity = section.modulus * section.inertia.value_or(0.0);
    member.axial_rigidity = section.modulus * section.area;
  }
  if (with_loads && index < structure.member_forces.size()) {
    std::copy_n(structure.member_forces[index].begin(), member.forces.size(),
                member.forces.begin());
  }
  const std::int32_t ends[2] = {record.start, record.end};
  for (int k = 0; k < 2; ++k) {
    const std::size_t node = static_cast<std::size_t>(ends[k] - 1);
    if (node >= displacements.size()) continue;
    const auto& d = displacements[node];
    member.motion[3 * k] = d[0] * member.cosine + d[1] * member.sine;
    member.motion[3 * k + 1] = -d[0] * member.sine + d[1] * member.cosine;
    // A joint without a rotation of its own leaves its hinged ends to the
    // members' own.
    member.motion[3 * k + 2] = std::isfinite(d[2]) ? d[2] : 0.0;
  }
  return member;
}

}  // namespace

FrameMember frame_member(const SolvedStructure& structure, std::size_t index,
                         const std::vector<NodeValues>& displacements, bool with_loads) {
  FrameMember member = unloaded_member(structure, index, displacements, with_loads);
  if (with_loads) {
    for (const auto& load : structure.member_loads) {
      if (static_cast<std::size_t>(load.member) != index + 1) continue;
      add_load(member, load);
      // A temperature: coefficient, uniform change, difference, depth.
      const auto& t = load.values;
      if (load.kind == 9 && t[3] > 0.0) member.thermal_curvature += t[0] * t[2] / t[3];
    }
  }
  return member;
}

// The left part [0, x] cut free: the end force V1 and moment M1 at the
// start and the loads on it balance the moment at the cut.
double bending_moment(const FrameMember& member, double x) {
  double m = -member.forces[2] + member.forces[1] * x + uniform_load(member) * x * x / 2.0;
  for (const auto& load : member.loads) {
    if (load.kind == 2 && load.distance < x) m += load.value * (x - load.distance);
    if (load.kind == 3) m += linear_on_left(load, x)[1];
    if (load.kind == 6 && load.distance < x) m -= load.value;
  }
  return m;
}

double shear_force(const FrameMember& member, double x) {
  double v = member.forces[1] + uniform_load(member) * x + point_loads_before(member, x, true);
  for (const auto& load : member.loads) {
    if (load.kind == 3) v += linear_on_left(load, x)[0];
  }
  return v;
}

double axial_force(const FrameMember& member, double x) {
  // No load along the axis: the start's value holds throughout, the end's
  // closes it.
  if (x >= member.length) return member.forces[3];
  double n = member.forces[0];
  // Tension falls by what the loads along the axis take toward the end.
  for (const auto& load : member.loads) {
    if (load.kind == 4) n -= load.value * x;
    if (load.kind == 5 && load.distance < x) n -= load.value;
  }
  return n;
}

std::array<double, 2> bent_displacement(const FrameMember& member, double x) {
  const double length = member.length;
  if (length <= 0.0) return {member.motion[0], member.motion[1]};
  const double t = x / length;
  double along = member.motion[0] * (1.0 - t) + member.motion[3] * t;
  // What the strains add to the chord, which the end displacements fix:
  // g(x) - t g(L) of a g that is 0 at the start.
  const std::vector<double> places = load_places(member);
  auto beyond_chord = [&](const auto& g) { return g(x) - t * g(length); };
  // Without loads along the axis the axial force is the same throughout
  // and the chord is all of it.
  const bool along_axis =
      std::any_of(member.loads.begin(), member.loads.end(),
                  [](const LoadAlong& load) { return load.kind == 4 || load.kind == 5; });
  if (member.axial_rigidity > 0.0 && along_axis) {
    along += beyond_chord([&](double to) {
      return integral_to(places, to, [&](double s) { return axial_force(member, s); }) /
             member.axial_rigidity;
    });
  }
  if (member.flexural_rigidity > 0.0) {
    // The deflection from the curvature k: the integral of (x - s) k(s).
    const double across =
        member.motion[1] * (1.0 - t) + member.motion[4] * t + beyond_chord([&](double to) {
          return integral_to(places, to, [&](double s) {
            return (to - s) * (bending_moment(member, s) / member.flexural_rigidity +
                               member.thermal_curvature);
          });
        });
    return {along, across};
  }
  // Hermite cubic of the end displacements and rotations.
  const double h1 = 1.0 - 3.0 * t * t + 2.0 * t * t * t;
  const double h2 = length * (t - 2.0 * t * t + t * t * t);
  const double h3 = 3.0 * t * t - 2.0 * t * t * t;
  const double h4 = length * (-t * t + t * t * t);
  const double across =
      h1 * member.motion[1] + h2 * member.motion[2] + h3 * member.motion[4] + h4 * member.motion[5];
  return {along, across};
}

std::vector<double> jumps(const FrameMember& member, bool moment) {
  std::vector<double> places;
  for (const auto& load : member.loads) {
    if (load.kind == (moment ? 6 : 5)) places.push_back(load.distance);
  }
  return places;
}

namespace {

// Under linear loads the shear is a parabola between its breaks: its
// zeros found where it changes sign on a fine division, then by halves.
std::vector<double> further_extremes(const FrameMember& member) {
  std::vector<double> places = {0.0, member.length};
  for (const auto& load : member.loads) {
    if (load.kind == 2 || load.kind == 6) places.push_back(load.distance);
    if (load.kind == 3) {
      places.push_back(load.distance);
      places.push_back(load.end_distance);
    }
  }
  std::vector<double> breaks = places;
  std::sort(breaks.begin(), breaks.end());
  for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
    constexpr int kSteps = 64;
    // Just inside the interval, clear of the jumps at its ends.
    const double from = breaks[k], to = breaks[k + 1];
    if (to - from <= 1e-9 * member.length) continue;
    auto shear = [&](double x) { return shear_force(member, std::clamp(x, from, to)); };
    double left = std::nextafter(from, to);
    double v_left = shear(left);
    for (int step = 1; step <= kSteps; ++step) {
      double right = step == kSteps ? std::nextafter(to, from) : from + (to - from) * step / kSteps;
      const double v_right = shear(right);
      if ((v_left < 0.0) != (v_right < 0.0) && v_left != 0.0 && v_right != 0.0) {
        double lo = left, hi = right;
        for (int halving = 0; halving < 60; ++halving) {
          const double mid = (lo + hi) / 2.0;
          ((shear(mid) < 0.0) == (v_left < 0.0) ? lo : hi) = mid;
        }
        places.push_back((lo + hi) / 2.0);
      }
      left = right;
      v_left = v_right;
    }
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

}  // namespace

std::vector<double> moment_extremes(const FrameMember& member) {
  if (further_kinds(member)) return further_extremes(member);
  std::vector<double> places = {0.0, member.length};
  std::vector<double> breaks = {0.0, member.length};
  for (const auto& load : member.loads) {
    if (load.kind == 2) {
      places.push_back(load.distance);
      breaks.push_back(load.distance);
    }
  }
  std::sort(breaks.begin(), breaks.end());
  const double w = uniform_load(member);
  if (w != 0.0) {
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
      // Shear is linear between two breaks: V1 + P(before) + w x.
      const double from = breaks[k];
      const double to = breaks[k + 1];
      const double root = -(member.forces[1] + point_loads_before(member, from, true)) / w;
      if (root > from + 1e-9 * member.length && root < to - 1e-9 * member.length) {
        places.push_back(root);
      }
    }
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

namespace {

// moment_extremes of a member of finite, positive length under uniform
// loads across it alone, in order, without building the lists: the start,
// where the shear crosses zero (if inside) and the end.
template <typename Consider>
bool uniform_extremes(const FrameMember& member, Consider consider) {
  const double length = member.length;
  if (!(length > 0.0 && std::isfinite(length))) return false;
  for (const auto& load : member.loads) {
    if (load.kind != 1) return false;
  }
  consider(0.0);
  const double w = uniform_load(member);
  if (w != 0.0) {
    // As moment_extremes finds it, with no concentrated load before.
    const double root = -(member.forces[1] + 0.0) / w;
    if (root > 0.0 + 1e-9 * length && root < length - 1e-9 * length) consider(root);
  }
  consider(length);
  return true;
}

}  // namespace

std::array<double, 2> largest_moment(const FrameMember& member) {
  std::array<double, 2> largest = {bending_moment(member, 0.0), 0.0};
  auto consider = [&](double x, double m) {
    if (std::abs(m) > std::abs(largest[0])) largest = {m, x};
  };
  // No jump either under such loads.
  if (uniform_extremes(member, [&](double x) { consider(x, bending_moment(member, x)); })) {
    return largest;
  }
  for (double x : moment_extremes(member)) consider(x, bending_moment(member, x));
  // Just past a concentrated moment the diagram has jumped.
  for (double x : jumps(member, true)) {
    consider(x, bending_moment(member, std::nextafter(x, member.length + 1.0)));
  }
  return largest;
}

std::vector<std::array<double, 2>> largest_moments(const SolvedStructure& structure) {
  // Each member's loads, in the record's order, found once for all of
  // them rather than by a pass over every load per member.
  const std::size_t members = structure.members.size();
  std::vector<std::size_t> first(members + 1, 0);
  for (const auto& load : structure.member_loads) {
    if (load.member >= 1 && static_cast<std::size_t>(load.member) <= members) {
      ++first[static_cast<std::size_t>(load.member)];
    }
  }
  for (std::size_t e = 1; e <= members; ++e) first[e] += first[e - 1];
  std::vector<const SolvedStructure::MemberLoad*> in_order(first[members]);
  std::vector<std::size_t> next(first.begin(), first.end() - 1);
  for (const auto& load : structure.member_loads) {
    if (load.member >= 1 && static_cast<std::size_t>(load.member) <= members) {
      in_order[next[static_cast<std::size_t>(load.member - 1)]++] = &load;
    }
  }
  std::vector<std::array<double, 2>> moments;
  moments.reserve(members);
  for (std::size_t e = 0; e < members; ++e) {
    FrameMember member = unloaded_member(structure, e, structure.displacements, true);
    for (std::size_t k = first[e]; k < first[e + 1]; ++k) add_load(member, *in_order[k]);
    moments.push_back(largest_moment(member));
  }
  return moments;
}

std::vector<double> shear_breaks(const FrameMember& member) {
  std::vector<double> places = {0.0, member.length};
  for (const auto& load : member.loads) {
    if (load.kind == 2) places.push_back(load.distance);
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

}  // namespace truss
