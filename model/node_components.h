// The components of a node: what each program solves for at a node.
//
// Each program's folder gives the table of its nodes' components, in the
// order of their equations; the shared code reads it wherever a component's
// kind or name matters (the double-precision check weighs rotations apart,
// the outputs label each column), so that no shared file assumes a count.
#ifndef MODEL_NODE_COMPONENTS_H_
#define MODEL_NODE_COMPONENTS_H_

#include <array>
#include <cstddef>

namespace truss {

// Components of a node at most: a node of a space frame has three
// displacements and three rotations. Fixed storage of a node's values is
// sized by it.
inline constexpr int kMaxComponents = 6;

// One value per component of a node, in their order; the rest 0.
using NodeValues = std::array<double, kMaxComponents>;

struct NodeComponent {
  bool rotation;             // a rotation about `axis`; else a displacement along it
  int axis;                  // 1 x, 2 y, 3 z: of the node's axes (turned where its support is)
  const char* name;          // in the console's warnings: "dirección x", "giro"
  const char* displacement;  // its column of displacements in JSON and CSV: "ux"
  const char* reaction;      // and of reactions: "rx"
};

struct NodeComponents {
  int count;
  std::array<NodeComponent, kMaxComponents> of;

  // Component j, from 1.
  constexpr const NodeComponent& operator()(int j) const {
    return of[static_cast<std::size_t>(j - 1)];
  }
  constexpr bool is_rotation(int j) const { return (*this)(j).rotation; }
  constexpr bool any_rotation() const {
    for (int j = 1; j <= count; ++j) {
      if (is_rotation(j)) return true;
    }
    return false;
  }
};

// Whether a table is one of 1 to kMaxComponents components, each along or
// about an axis; each program's table asserts it.
constexpr bool well_formed(const NodeComponents& components) {
  if (components.count < 1 || components.count > kMaxComponents) return false;
  for (int j = 1; j <= components.count; ++j) {
    const NodeComponent& c = components(j);
    if (c.axis < 1 || c.axis > 3 || c.name == nullptr || c.displacement == nullptr ||
        c.reaction == nullptr) {
      return false;
    }
  }
  return true;
}

}  // namespace truss

#endif  // MODEL_NODE_COMPONENTS_H_
