// Displacements, reactions and axial forces, written as the report.
#include "truss/results.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "truss/driver.h"
#include "truss/statements.h"
#include "truss/supports_loads.h"
#include "truss/variant.h"

namespace truss {
namespace {

constexpr int kMaxEnds = 6;

const Format kDisplacementLine("(5X,I3,6x,f12.3,3x,f12.3,3x,f12.3)");

// One member record as the stiffness stage wrote it (layout in stiffness.h).
struct MemberRecord {
  std::int32_t equations[kMaxEnds];
  float r[kMaxEnds * kMaxEnds];  // column-major, 2 * ndof rows
  float fixed_end[4] = {};       // plane only

  void read(int ndof) {
    const int n = 2 * ndof;
    const auto equation_bytes = std::as_writable_bytes(std::span(equations, n));
    const auto r_bytes = std::as_writable_bytes(std::span(r, n * n));
    if (ndof == 2) {
      read_record(kScratchUnit,
                  {equation_bytes, r_bytes, std::as_writable_bytes(std::span(fixed_end))});
    } else {
      read_record(kScratchUnit, {equation_bytes, r_bytes});
    }
  }

  // End force a (from 1) in member axes, for the displacements `u`.
  float end_force(int ndof, int a, const RealVector& u) const {
    const int n = 2 * ndof;
    float sum = 0.0f;
    for (int k = 1; k <= n; ++k) {
      const std::int32_t e = equations[k - 1];
      const float uk = e != 0 ? u(e) : 0.0f;
      sum = sum + uk * r[(a - 1) + (k - 1) * n];
    }
    return ndof == 2 ? fixed_end[a - 1] + sum : sum;
  }
};

// Whether a load record of the table names node `n`.
bool named_in_loads(const Word* loads, std::int32_t load_records, int row_words,
                    std::int32_t n) {
  for (std::int32_t k = 1; k <= load_records; ++k) {
    if (integer_part(loads[static_cast<std::ptrdiff_t>(k - 1) * row_words].r) == n) {
      return true;
    }
  }
  return false;
}

// The sum, in node n's axes, of the forces that node n puts on the ends of
// the members meeting at it. Only the axial end force acts; its direction
// in nodal axes is that end's row of the transformation, which R holds
// times the axial stiffness (rows 1 and ndof + 1, a unit vector before
// scaling).
void member_end_forces_at(const IntTable& equation, const RealVector& u, int ndof,
                          std::int32_t elements, std::int32_t n, float* sum) {
  const int rows = 2 * ndof;
  for (int m = 0; m < ndof; ++m) sum[m] = 0.0f;
  rewind(kScratchUnit);
  MemberRecord record;
  for (std::int32_t l = 1; l <= elements; ++l) {
    record.read(ndof);
    float axial_stiffness_squared = 0.0f;
    for (int m = 0; m < ndof; ++m) {
      axial_stiffness_squared = axial_stiffness_squared + record.r[m * rows] * record.r[m * rows];
    }
    const float axial_stiffness = std::sqrt(axial_stiffness_squared);
    if (axial_stiffness == 0.0f) continue;  // a bar without stiffness carries nothing
    for (int end = 0; end < 2; ++end) {
      const int a = end * ndof + 1;  // the axial row of this end
      if (record.equations[a - 1] != equation(n, 1)) continue;
      const float force = record.end_force(ndof, a, u);
      for (int m = 0; m < ndof; ++m) {
        const float axis = record.r[(a - 1) + (end * ndof + m) * rows] / axial_stiffness;
        sum[m] = sum[m] + force * axis;
      }
    }
  }
}

}  // namespace

void ESF(Word* eq, Word* coord, Word* load_vector, std::int32_t /*equations*/,
         std::int32_t nodes, std::int32_t elements, Word* codes, Word* /*band*/,
         Word* loads, std::int32_t load_type, std::int32_t load_records) {
  Routine routine("ESF");
  const Variant& v = variant();
  const ResultTexts& texts = v.results;
  const int ndof = v.ndof;
  const bool plane = ndof == 2;
  IntTable equation(eq, nodes);
  RealTable xyz(coord, nodes);
  RealTable support(codes, nodes);
  RealVector u(load_vector);
  const float pi = 4.0f * std::atan(1.0f);

  auto nodal = [&](std::int32_t n, int j) {
    const std::int32_t e = equation(n, j);
    return e != 0 ? u(e) : 0.0f;
  };

  write(kOutputUnit, texts.displacement_heading);
  for (std::int32_t n = 1; n <= nodes; ++n) {
    if (plane) {
      const float theta = (pi / 180.0f) * xyz(n, 3);
      const float d1 = nodal(n, 1);
      const float d2 = nodal(n, 2);
      const float dx = d1 * std::cos(theta) - d2 * std::sin(theta);
      const float dy = d1 * std::sin(theta) + d2 * std::cos(theta);
      write(kOutputUnit, kDisplacementLine, {n, dx, dy});
    } else {
      write(kOutputUnit, kDisplacementLine, {n, nodal(n, 1), nodal(n, 2), nodal(n, 3)});
    }
  }

  write(kOutputUnit, texts.reaction_heading);
  for (std::int32_t n = 1; n <= nodes; ++n) {
    bool supported = false;
    for (int j = 1; j <= ndof; ++j) supported = supported || support(n, j) != 0.0f;
    if (!supported) continue;
    // The force that the node puts on its support, in nodal axes.
    float r[3];
    for (int j = 1; j <= ndof; ++j) r[j - 1] = nodal(n, j) * support(n, j);
    if (load_type == 2 && named_in_loads(loads, load_records, v.load_row_words, n)) {
      float on_members[3];
      member_end_forces_at(equation, u, ndof, elements, n, on_members);
      // No load acts at the node under forced displacements: what the node
      // puts on its members along a restrained component, its support puts
      // on the node.
      for (int j = 1; j <= ndof; ++j) {
        if (support(n, j) != 0.0f) r[j - 1] = -on_members[j - 1];
      }
    }
    if (plane) {
      const float theta = (pi / 180.0f) * xyz(n, 3);
      const float c = std::cos(theta);
      const float s = std::sin(theta);
      const float rx = -(r[0] * c - r[1] * s);
      const float ry = -(r[0] * s + r[1] * c);
      write(kOutputUnit, texts.reaction_line, {n, rx, ry});
    } else {
      write(kOutputUnit, texts.reaction_line, {n, -r[0], -r[1], -r[2]});
    }
  }

  write(kOutputUnit, texts.member_heading);
  rewind(kScratchUnit);
  MemberRecord record;
  for (std::int32_t l = 1; l <= elements; ++l) {
    record.read(ndof);
    // P1 acts on the member's start, along its axis towards the end node;
    // a bar in tension is pulled the other way.
    const float axial = -record.end_force(ndof, 1, u);
    write(kOutputUnit, texts.member_line, {l, axial});
  }

  write_list(kOutputUnit, {" "});
  write_list(kOutputUnit, {"   ***** FIN DEL PROGRAMA *****"});
  write_list(kOutputUnit, {" "});
}

}  // namespace truss
