// The structure's equations in double precision, formed from the data as read.
//
// The single-precision path holds the assembled stiffness in floats and the
// supports as 1.0E16 springs; where member stiffnesses differ widely or a
// structure is long and slender, that loses digits no solver can bring
// back, and it hides how stiff the structure itself is. This model is
// formed anew from the input tables (coordinates, connectivity, sections,
// support codes and inclinations, loads), with member matrices in double
// and the restrained components taken out of the system: their prescribed
// values (0, or a forced displacement) move to the right-hand side. Its band
// of doubles lives outside the work array.
#ifndef CHECK_DOUBLE_MODEL_H_
#define CHECK_DOUBLE_MODEL_H_

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "check/member_store.h"
#include "model/element.h"
#include "model/node_components.h"
#include "model/work_array.h"

namespace truss {

// The input tables of the work array that describe the problem.
struct ProblemTables {
  Word* eq;
  Word* coord;
  Word* conn;
  Word* element_sections;
  Word* properties;
  Word* codes;         // support stiffness per node and component (code times 1.0E16)
  Word* loads;         // nodal loads, forced displacements, or member records (3, 4)
  Word* member_loads;  // the frame's loads along members; unused elsewhere
  std::int32_t nodes;
  std::int32_t elements;
  std::int32_t load_type;  // 0 where the program has no load types
  std::int32_t load_records;
  std::int32_t member_load_count;
};

struct DoubleModel {
  int ndof = 0;
  int coordinates = 0;  // read per node
  std::int32_t nodes = 0;
  std::int32_t elements = 0;
  // Per equation, from 0: its place among the free components, or -1 - its
  // place among the restrained ones (negative: restrained).
  std::vector<std::int32_t> free_of;
  std::int32_t restrained = 0;            // components
  std::vector<std::int32_t> equation_of;  // per free component: its equation
  std::vector<double> nodal_force;        // per equation, in nodal axes
  // Per equation, used where restrained; none where every one is 0.
  std::vector<double> prescribed;
  // Per node, radians (0: global axes); none where every node has +0.
  std::vector<double> inclination;
  // The positions are not kept, nor the members' equations and matrices on
  // a large structure (tens of megabytes): each pass over them forms them
  // again from the tables, which stay in the work array unchanged for the
  // rest of the run. Under further load cases a small structure's members
  // are kept as formed.
  ProblemTables tables = {};
  mutable MemberStore kept;
  double largest_length = 0.0;  // of any member; a length to weigh rotations by
  // The largest diagonal entry of the members' stiffness at any component,
  // restrained ones included: of translations [0] and of rotations [1].
  double largest_diagonal[2] = {0.0, 0.0};
  // The system of the free components: band[i * half_band + c] is K(i, i + c).
  std::int32_t order = 0;
  std::int32_t half_band = 1;
  std::vector<double> band;
  std::vector<double> rhs;  // the double check solves in place

  NodeComponents components = {};  // of a node: the program's

  // Whether component j (from 1) of a node is a rotation.
  bool is_rotation(int j) const { return components.is_rotation(j); }

  // Equation e's prescribed displacement, node n's inclination (from 0).
  double prescribed_at(std::size_t e) const { return prescribed.empty() ? 0.0 : prescribed[e]; }
  // Equation e's spring constant (a frame's elastic support), 0 for none;
  // none where no equation has one.
  std::vector<double> spring;
  double spring_at(std::size_t e) const { return spring.empty() ? 0.0 : spring[e]; }
  double inclination_at(std::size_t n) const { return inclination.empty() ? 0.0 : inclination[n]; }

  // Node n's (from 0) values `a` in its nodal axes turned back to global
  // axes: where the node is inclined, its first two components turn (the
  // programs that turn supports are in the plane), the rest stay.
  void to_global(std::size_t n, double* a) const {
    const double theta = inclination_at(n);
    if (theta == 0.0) return;
    const double c = std::cos(theta), s = std::sin(theta);
    const double a0 = a[0], a1 = a[1];
    a[0] = a0 * c - a1 * s;
    a[1] = a0 * s + a1 * c;
  }

  // Node n's (from 0) position, read from the tables; z is 0 in the plane.
  std::array<double, 3> position(std::size_t n) const;
};

DoubleModel form_double_model(const ProblemTables& t);

// Puts the loads of `t` (a further load case on the same structure: its
// load table, load type and member loads) in place of those of `m`: the
// nodal forces, the prescribed displacements and the right-hand side,
// formed as form_double_model forms them; the band is left as it is.
void set_double_loads(DoubleModel& m, const ProblemTables& t);

// One member's equations (from 0) and its matrices in double, of size
// `ends` (2 * ndof): the turning T from nodal to member axes and the
// force-recovery matrix R = k T (member-axis end forces from nodal-axis
// displacements), both column-major, and the fixed-end forces in member
// axes.
struct MemberMatrices {
  int ends;
  std::int32_t equations[kMaxEnds];
  double length;
  double transform[kMaxEntries];
  double recovery[kMaxEntries];
  double fixed_end[kMaxEnds];
};

// The actions along the members of `m`, indexed for a pass over them.
MemberActions member_actions(const DoubleModel& m);

// Member `l`'s (from 1) equations.
void member_equations(const DoubleModel& m, std::int32_t l, std::int32_t* equations);

// Member `l`'s equations and matrices, the same numbers on every call;
// with `g`, also its stiffness in nodal axes G = T' R there.
void form_member(const DoubleModel& m, const MemberActions& actions, std::int32_t l,
                 MemberMatrices& out, double* g = nullptr);

// A member's end forces in member axes at the displacements `u` of every
// equation: fixed-end forces plus R u.
void member_end_forces(const MemberMatrices& member, const std::vector<double>& u, double* forces);

// T' x: entry b is the sum over a, in order from +0, of T(a, b) x(a).
void turn_to_nodal(const MemberMatrices& member, const double* x, double* turned);

// `u`, the solved free displacements on entry, becomes the displacement of
// every equation: the free ones, the prescribed ones elsewhere.
void all_displacements(const DoubleModel& m, std::vector<double>& u);

}  // namespace truss

#endif  // CHECK_DOUBLE_MODEL_H_
