// A further case's equivalent nodal forces and nodal records.
#include "analysis/case_loads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/stiffness.h"
#include "analysis/supports_loads.h"
#include "channels/io_statements.h"
#include "model/element.h"
#include "model/variant.h"

namespace truss {

std::vector<float> case_load_vector(Word* eq, Word* coord, Word* conn, Word* element_sections,
                                    Word* properties, std::int32_t nodes, std::int32_t equations,
                                    std::int32_t elements, const CaseLoads& loads,
                                    Word* load_vector) {
  Routine routine("CARGAS");
  const Variant& v = variant();
  const Element& element = v.element;
  const int ndof = v.ndof();
  const IntTable equation(eq, nodes);
  const RealTable xyz(coord, nodes);
  const IntTable ends(conn, elements);
  const IntVector section_of(element_sections);
  RealVector rhs(load_vector);
  std::fill_n(load_vector, equations, Word{});
  // The max keeps a negative member count from becoming a huge size. The zeros are returned as
  // they are when the case has no actions along members.
  std::vector<float> fixed_ends(static_cast<std::size_t>(std::max(elements, 0)) * kMaxEnds, 0.0f);
  const MemberActions actions =
      index_member_actions(loads.loads, loads.load_type, loads.load_records, loads.member_loads,
                           loads.member_load_count, elements);
  // Only actions along members have fixed-end forces.
  if (actions.rows != nullptr) {
    const float pi = 4.0f * std::atan(1.0f);
    for (std::int32_t l = 1; l <= elements; ++l) {
      const Member member = member_of(l, xyz, ends, section_of, properties, pi);
      float t[kMaxEntries] = {};
      float nodal[kMaxEnds] = {};
      float* const fixed_end = &fixed_ends[static_cast<std::size_t>(l - 1) * kMaxEnds];
      element.transformation(member, t);
      // The transformation must be formed first, since t is an input here. The member-axis forces
      // go straight into this member's slot of the returned vector, while nodal is only summed
      // into the load vector.
      element.fixed_end_forces(member, actions, t, fixed_end, nodal);
      for (int m = 1; m <= 2 * ndof; ++m) {
        // With ndof = 3, m = 5 is past the first end, so it takes node j and component 4 % 3 + 1 =
        // 2.
        const std::int32_t e = equation(m <= ndof ? member.i : member.j, (m - 1) % ndof + 1);
        // Equation 0 marks a component without an equation, which has no word in the load vector.
        if (e != 0) rhs(e) = nodal[m - 1] + rhs(e);
      }
    }
  }
  // A program without load types has load_type 0, so it needs the first test to get its nodal
  // records. This comes after the members because float sums depend on their order.
  if (!v.has_load_types || loads.load_type == 1 || loads.load_type == 2) {
    CARGAS(eq, loads.loads, load_vector, equations, nodes, loads.load_records);
  }
  return fixed_ends;
}

}  // namespace truss
