// Zero pivots against the structure's scale, their motions, and the warning.
#include "check/mechanism.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <set>
#include <utility>

#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "check/band_ldlt.h"
#include "model/variant.h"
#include "platform/device_name.h"

namespace truss {
namespace {

// A pivot is no stiffness at or below 1e-12 of the largest diagonal entry
// of its kind (translations, or rotations, which have other units) that the
// members give any component, restrained ones too: a roller may leave free
// only a direction that has rounding for stiffness. What a
// direction without stiffness leaves on its pivot is rounding: about 1e-16
// of the entries it was reduced from in double, a few hundred times that
// over a long chain of members, and at most about 1e-14 from single-
// precision data, such as member directions from coordinates that lie on
// one line only to 1e-7 (stiffness goes with the square of the angle).
// Genuine stiffness stays far above: two bars in series whose stiffnesses
// differ by 1e8 leave 1e-8, a 10 m cantilever of 100 frame members about
// 1e-7 (1e-9 for a section of area 0.1 and inertia 1e-6), a portal whose
// beam has 1e4 times the columns' area about 1e-5.
constexpr double kNoStiffness = 1e-12;

// Rows of the support conditions on a rigid motion count as independent
// above this share of their length: the square root of kNoStiffness, since
// stiffness goes with the square of a misalignment.
constexpr double kIndependent = 1e-6;

// Components whose motion is at least this share of the mode's largest are
// named.
constexpr double kNamedShare = 0.5;
// Lines of a warning, and the motions looked at, at most.
constexpr std::size_t kMostNamed = 24;
constexpr std::size_t kMostModes = 64;

constexpr Format kWarning =
    R"f((/,5x,'AVISO: la estructura es inestable (es un mecanismo): puede',/,5x,'moverse sin deformarse y los resultados no tienen sentido.',/,5x,'Se mueven sin rigidez estos nodos, en estas direcciones',/,5x,'(ejes globales, salvo donde se indican los ejes del nodo):'))f"_fmt;
constexpr Format kDirection = R"f((5x,'   Nodo ',i4,', ',a))f"_fmt;
constexpr Format kTurnedDirection =
    R"f((5x,'   Nodo ',i4,', ',a,' de los ejes del nodo (girados',f6.1,' grados)'))f"_fmt;
constexpr Format kMore = R"f((5x,'   y otras direcciones más'))f"_fmt;
constexpr Format kRigidBody =
    R"f((5x,'Toda la estructura se mueve como un cuerpo rígido: faltan apoyos.'))f"_fmt;
constexpr Format kAdvice = R"f((5x,'Revise los apoyos y las barras de esos nodos.',/))f"_fmt;

double weigh_rotations(const DoubleModel& m) {
  return m.largest_length > 0.0 ? m.largest_length : 1.0;
}

}  // namespace

double stiffness_floor(const DoubleModel& m, std::int32_t f) {
  const int j = m.equation_of[static_cast<std::size_t>(f)] % m.ndof + 1;
  return kNoStiffness * m.largest_diagonal[m.is_rotation(j) ? 1 : 0];
}

MechanismReport describe_mechanism(const DoubleModel& m, std::vector<double>& factored,
                                   const std::vector<std::int32_t>& without_stiffness) {
  MechanismReport report;
  const double length = weigh_rotations(m);
  std::set<std::pair<std::int32_t, int>> named;
  const BandMatrix factors{m.order, m.half_band, factored};
  const std::size_t modes = std::min(without_stiffness.size(), kMostModes);
  for (std::size_t k = 0; k < modes; ++k) {
    const std::vector<double> v = band_null_mode(factors, without_stiffness[k]);
    std::vector<double> weight(v.size());
    double largest = 0.0;
    for (std::size_t f = 0; f < v.size(); ++f) {
      const int j = m.equation_of[f] % m.ndof + 1;
      weight[f] = std::fabs(v[f]) * (m.is_rotation(j) ? length : 1.0);
      largest = std::max(largest, weight[f]);
    }
    for (std::size_t f = 0; f < v.size(); ++f) {
      if (weight[f] < kNamedShare * largest) continue;
      named.insert({m.equation_of[f] / m.ndof + 1, m.equation_of[f] % m.ndof + 1});
    }
  }
  for (const auto& [node, component] : named) report.moving.push_back({node, component});
  report.more = without_stiffness.size() > modes;
  report.rigid_body = supports_leave_rigid_motion(m);
  return report;
}

bool supports_leave_rigid_motion(const DoubleModel& m) {
  // The rigid motions of a structure in the plane: moving along x and y and
  // turning about z; in space: moving along and turning about each axis.
  const bool space = m.coordinates == 3;
  const std::size_t dims = space ? 6 : 3;
  // Where turning about global axis b (from 0) takes the motions, among them.
  const auto turning = [space](int b) { return static_cast<std::size_t>(space ? 3 + b : 2); };
  // Positions from the centroid, over the structure's size, so that
  // translations and turnings weigh alike.
  const auto nodes = static_cast<std::size_t>(m.nodes);
  std::array<double, 3> centre = {};
  for (std::size_t node = 0; node < nodes; ++node) {
    const std::array<double, 3> p = m.position(node);
    for (std::size_t c = 0; c < 3; ++c) centre[c] += p[c] / static_cast<double>(m.nodes);
  }
  double size = 0.0;
  for (std::size_t node = 0; node < nodes; ++node) {
    const std::array<double, 3> p = m.position(node);
    for (std::size_t c = 0; c < 3; ++c) size = std::max(size, std::fabs(p[c] - centre[c]));
  }
  if (size == 0.0) size = 1.0;

  std::vector<std::array<double, 6>> basis;
  for (std::size_t e = 0; e < m.free_of.size() && basis.size() < dims; ++e) {
    if (m.free_of[e] >= 0) continue;
    const std::size_t node = e / static_cast<std::size_t>(m.ndof);
    const int j = static_cast<int>(e % static_cast<std::size_t>(m.ndof)) + 1;
    const std::array<double, 3> p = m.position(node);
    const double x = (p[0] - centre[0]) / size;
    const double y = (p[1] - centre[1]) / size;
    const double z = (p[2] - centre[2]) / size;
    // How component j moves under each unit rigid motion.
    const NodeComponent& component = m.components(j);
    const int axis = component.axis - 1;
    std::array<double, 6> row = {};
    if (component.rotation) {
      row[turning(axis)] = 1;  // only turnings turn a node, alike at every node
    } else if (space) {
      // Along axis a, turning about axis b moves the point by the a-th entry
      // of e_b x (x, y, z).
      const double across[3][3] = {{0, z, -y}, {-z, 0, x}, {y, -x, 0}};
      row[static_cast<std::size_t>(axis)] = 1;
      for (int b = 0; b < 3; ++b) row[turning(b)] = across[axis][b];
    } else {
      const double theta = m.inclination_at(node);
      const double c = std::cos(theta), s = std::sin(theta);
      // Global motion (1, 0), (0, 1) and the turning (-y, x), along the
      // node's axis.
      row = axis == 0 ? std::array<double, 6>{c, s, -y * c + x * s, 0, 0, 0}
                      : std::array<double, 6>{-s, c, y * s + x * c, 0, 0, 0};
    }
    for (int pass = 0; pass < 2; ++pass) {  // twice, for orthogonality in rounding
      for (const auto& b : basis) {
        double dot = 0.0;
        for (std::size_t c = 0; c < dims; ++c) dot += row[c] * b[c];
        for (std::size_t c = 0; c < dims; ++c) row[c] -= dot * b[c];
      }
    }
    double norm = 0.0;
    for (std::size_t c = 0; c < dims; ++c) norm += row[c] * row[c];
    norm = std::sqrt(norm);
    if (norm <= kIndependent) continue;
    for (std::size_t c = 0; c < dims; ++c) row[c] /= norm;
    basis.push_back(row);
  }
  return basis.size() < dims;
}

void warn_of_mechanism(const DoubleModel& m, const MechanismReport& report) {
  Routine routine("ESTABL");
  const Variant& v = variant();
  std::vector<int> units = {kConsoleUnit};
  if (device_of(io().unit_name(kOutputUnit)) != Device::kConsole) units.push_back(kOutputUnit);
  for (const int unit : units) {
    write(unit, kWarning);
    std::size_t lines = 0;
    for (const MovingComponent& c : report.moving) {
      if (lines++ == kMostNamed) break;
      const char* direction = v.components(c.component).name;
      const double theta = m.inclination_at(static_cast<std::size_t>(c.node - 1));
      if (theta != 0.0 && !m.is_rotation(c.component)) {
        write(unit, kTurnedDirection, {c.node, direction, theta * 180.0 / std::numbers::pi});
      } else {
        write(unit, kDirection, {c.node, direction});
      }
    }
    if (report.more || report.moving.size() > kMostNamed) write(unit, kMore);
    if (report.rigid_body) write(unit, kRigidBody);
    write(unit, kAdvice);
  }
}

}  // namespace truss
