// Internal forces and the bent shape along a frame member.
#include "draw/frame_member.h"

#include <algorithm>
#include <cmath>

namespace draw {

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

// Deflection of a member held at both ends against rotation and
// displacement under one load (the particular solution that the cubic of
// the end motion leaves out), toward the load.
double held_deflection(const LoadAlong& load, double length, double ei, double x) {
  if (ei <= 0.0) return 0.0;
  if (load.kind == 1) {
    const double rest = length - x;
    return load.value * x * x * rest * rest / (24.0 * ei);
  }
  double a = load.distance;
  double b = length - a;
  double s = x;
  if (s > a) {  // the other side is the mirror image
    std::swap(a, b);
    s = length - x;
  }
  return load.value * b * b * s * s * (3.0 * a * length - (3.0 * a + b) * s) /
         (6.0 * ei * length * length * length);
}

}  // namespace

FrameMember frame_member(const truss::SolvedStructure& structure, std::size_t index,
                         const std::vector<truss::NodeValues>& displacements, bool with_loads) {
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
    member.motion[3 * k + 2] = d[2];
  }
  if (with_loads) {
    for (const auto& load : structure.member_loads) {
      if (static_cast<std::size_t>(load.member) == index + 1) {
        member.loads.push_back({load.kind, load.value, load.distance});
      }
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
  }
  return m;
}

double shear_force(const FrameMember& member, double x) {
  return member.forces[1] + uniform_load(member) * x + point_loads_before(member, x, true);
}

double axial_force(const FrameMember& member, double x) {
  // No load along the axis: the start's value holds throughout, the end's
  // closes it.
  return x < member.length ? member.forces[0] : member.forces[3];
}

std::array<double, 2> bent_displacement(const FrameMember& member, double x) {
  const double length = member.length;
  if (length <= 0.0) return {member.motion[0], member.motion[1]};
  const double t = x / length;
  const double along = member.motion[0] * (1.0 - t) + member.motion[3] * t;
  // Hermite cubic of the end displacements and rotations.
  const double h1 = 1.0 - 3.0 * t * t + 2.0 * t * t * t;
  const double h2 = length * (t - 2.0 * t * t + t * t * t);
  const double h3 = 3.0 * t * t - 2.0 * t * t * t;
  const double h4 = length * (-t * t + t * t * t);
  double across =
      h1 * member.motion[1] + h2 * member.motion[2] + h3 * member.motion[4] + h4 * member.motion[5];
  for (const auto& load : member.loads) {
    across += held_deflection(load, length, member.flexural_rigidity, x);
  }
  return {along, across};
}

std::vector<double> moment_extremes(const FrameMember& member) {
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

std::vector<double> shear_breaks(const FrameMember& member) {
  std::vector<double> places = {0.0, member.length};
  for (const auto& load : member.loads) {
    if (load.kind == 2) places.push_back(load.distance);
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

}  // namespace draw
