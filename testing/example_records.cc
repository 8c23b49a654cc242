// The shipped examples as records, from their data files and stored reports.
#include "testing/example_records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "deriz/frame_stiffness.h"
#include "plantr/plane_element.h"
#include "spactr/space_element.h"

namespace draw {

namespace {

using Triple = std::array<double, 3>;

// The triples are start node, end node and section, all counted from 1.
void add_members(truss::SolvedStructure& s, const std::vector<std::array<int, 3>>& members) {
  for (const auto& m : members) s.members.push_back({m[0], m[1], m[2]});
}

// One force per member, in the order of s.members, tension positive. The single label must match
// the single value stored per member.
void add_axial_forces(truss::SolvedStructure& s, const std::vector<double>& forces) {
  for (double n : forces) s.member_forces.push_back({n});
  s.member_force_labels = {"axial"};
}

}  // namespace

// Statically determinate, unlike warren_truss, because the middle support is absent: 23 members
// and three restraints for 26 equations. Displacements are in mm and forces in kN.
truss::SolvedStructure plane_truss_example() {
  truss::SolvedStructure s;
  s.program = "PLANTR";
  s.title = "Puente Warren de seis paneles con apoyo deslizante inclinado";
  s.length_unit = "mm";
  s.force_unit = "kN";
  s.components = truss::kPlaneComponents;
  // Node n + 1 stands at 2000 * n, at height 3000 for odd n, so even node numbers form the top
  // chord.
  for (int n = 0; n < 13; ++n) {
    s.nodes.push_back({{2000.0 * n, n % 2 ? 3000.0 : 0.0, 0.0}, {}, 0.0});
  }
  // Indices count from 0 while node numbers count from 1: entries 0 and 12 are nodes 1 and 13.
  s.nodes[0].restrained = {true, true, false};
  s.nodes[12].restrained = {false, true, false};
  s.nodes[12].inclination_degrees = 10.0;
  // Area, modulus and inertia, the last left out for a truss. In mm and kN, 4000 * 200 gives 8e5
  // kN, the same as 0.004 * 2e8 in metres.
  s.sections = {{4000, 200, std::nullopt}, {2500, 200, std::nullopt}};
  for (int k = 0; k < 6; ++k) s.members.push_back({2 * k + 1, 2 * k + 3, 1});
  for (int k = 0; k < 5; ++k) s.members.push_back({2 * k + 2, 2 * k + 4, 1});
  // The diagonals zigzag through consecutive nodes. Chords come first, and the axial forces below
  // follow this order.
  for (int k = 0; k < 12; ++k) s.members.push_back({k + 1, k + 2, 2});
  for (int node : {2, 4, 6, 8, 10, 12}) s.nodal_loads.push_back({node, {0.0, -40.0, 0.0}});
  s.nodal_loads.push_back({2, {8.0, 0.0, 0.0}});
  s.displacements = {{0, 0, 0},           {4.603, -4.308, 0},  {.330, -7.979, 0},
                     {3.903, -11.184, 0}, {1.187, -13.401, 0}, {2.809, -14.889, 0},
                     {2.303, -15.216, 0}, {1.589, -14.729, 0}, {3.413, -13.086, 0},
                     {.509, -10.723, 0},  {4.250, -7.385, 0},  {-.164, -3.599, 0},
                     {4.547, .802, 0}};
  // Global components that balance the loads: 119 + 121 = 240 = 6 * 40 and 13.336 - 21.336 = -8.
  // At node 13 the ratio 21.336 / 121 is the tangent of 10 degrees, as the incline requires.
  s.reactions = {{1, {13.336, 119.0, 0}}, {13, {-21.336, 121.0, 0}}};
  add_axial_forces(
      s, {65.9978,   171.3311,  223.3311,  221.9978,  167.3311, 59.3311,  -140.0000, -218.6667,
          -244.0000, -216.0000, -134.6667, -143.0202, 94.9462,  -94.9462, 46.8722,   -46.8722,
          -1.2019,   1.2019,    -49.2759,  49.2759,   -97.3499, 97.3499,  -145.4239});
  return s;
}

truss::SolvedStructure space_truss_example() {
  truss::SolvedStructure s;
  s.program = "SPACTR";
  s.title = "Torre de dos niveles con remate";
  s.length_unit = "mm";
  s.force_unit = "kN";
  s.dimensions = 3;
  s.components = truss::kSpaceComponents;
  const std::vector<Triple> positions = {
      {2000, 2000, 0},      {-2000, 2000, 0},    {-2000, -2000, 0},
      {2000, -2000, 0},     {1500, 1500, 4000},  {-1500, 1500, 4000},
      {-1500, -1500, 4000}, {1500, -1500, 4000}, {0, 0, 7000}};
  for (const auto& p : positions) s.nodes.push_back({p, {}, 0.0});
  // The four base nodes come first in positions, which this loop relies on.
  for (int n = 0; n < 4; ++n) s.nodes[n].restrained = {true, true, true};
  s.sections = {{3000, 200, std::nullopt}, {1500, 200, std::nullopt}};
  add_members(s, {{1, 5, 1}, {2, 6, 1}, {3, 7, 1}, {4, 8, 1}, {1, 6, 1}, {2, 7, 1}, {3, 8, 1},
                  {4, 5, 1}, {5, 6, 2}, {6, 7, 2}, {7, 8, 2}, {8, 5, 2}, {5, 7, 2}, {6, 8, 2},
                  {5, 9, 1}, {6, 9, 1}, {7, 9, 1}, {8, 9, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 2}});
  s.nodal_loads = {{9, {10.0, 5.0, -40.0}}, {6, {8.0, 0.0, 0.0}}};
  s.displacements = {{0, 0, 0},           {0, 0, 0},           {0, 0, 0},
                     {0, 0, 0},           {.221, .127, -.078}, {.178, .083, .004},
                     {.224, .063, -.027}, {.210, .088, -.112}, {.389, .118, -.156}};
  // The sums oppose the loads within rounding: -18 along x against 10 + 8, -5 along y and 40 along
  // z.
  s.reactions = {{1, {-11.131, -3.460, 27.677}},
                 {2, {.134, -2.681, 1.073}},
                 {3, {-4.775, -.822, -6.573}},
                 {4, {-2.228, 1.962, 17.823}}};
  // The last three members join fully restrained base nodes, so they cannot stretch and their
  // force is 0.
  add_axial_forces(s, {-17.7183, 2.3588,  1.3224,  -18.4591, -13.6522, -4.5322, 7.0347,
                       .4726,    4.2488,  2.0196,  -1.3762,  3.8946,   3.0566,  1.3368,
                       -20.9353, -9.6833, -2.5642, -15.8070, 0,        0,       0});
  return s;
}

truss::SolvedStructure frame_example() {
  truss::SolvedStructure s;
  s.program = "DERIZ";
  s.title = "Marco de un claro: carga lateral de viento y carga uniforme en la trabe";
  s.length_unit = "m";
  s.force_unit = "kN";
  s.components = frame::kFrameComponents;
  // The third restraint is the rotation here, so both column bases are fixed against turning.
  s.nodes = {{{0, 0, 0}, {true, true, true}, 0.0},
             {{0, 4, 0}, {}, 0.0},
             {{6, 4, 0}, {}, 0.0},
             {{6, 0, 0}, {true, true, true}, 0.0}};
  s.sections = {{0.012, 2.0e8, 1.6e-4}, {0.015, 2.0e8, 3.2e-4}};
  // The right column runs from node 4 up to node 3, so both columns start at their base and the
  // start moment of member 3 is the reaction moment 38.086.
  add_members(s, {{1, 2, 1}, {2, 3, 2}, {4, 3, 1}});
  s.nodal_loads = {{2, {15.0, 0.0, 0.0}}};
  // Over the 6 m of member 2 this adds up to 144, which the vertical reactions 67.561 and 76.439
  // carry.
  s.member_loads = {{2, 1, -24.0, 0.0}};
  s.displacements = {{0, 0, 0},
                     {.16947e-2, -.11260e-3, -.15658e-2},
                     {.16474e-2, -.12740e-3, .11448e-2},
                     {0, 0, 0}};
  s.reactions = {{1, {8.6220, 67.561, -4.7174}}, {4, {-23.622, 76.439, 38.086}}};
  s.member_force_labels = {"axial_inicio", "cortante_inicio", "momento_inicio",
                           "axial_fin",    "cortante_fin",    "momento_fin"};
  // Axial force has the same sign at both ends, while shear and moment are end actions. Moments
  // therefore cancel at a joint: -29.771 and 29.771 at node 2, -56.402 and 56.402 at node 3.
  s.member_forces = {{-67.561, -8.6220, -4.7174, -67.561, 8.6220, -29.771},
                     {-23.622, 67.561, 29.771, -23.622, 76.439, -56.402},
                     {-76.439, 23.622, 38.086, -76.439, -23.622, 56.402}};
  return s;
}

}  // namespace draw
