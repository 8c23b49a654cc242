// Laying a test truss out in the work array.
#include "testing/truss_problem.h"

#include <cstddef>

#include "model/partition.h"
#include "model/variant.h"

namespace truss {

// Fills the work array with a test truss as the analysis stages expect to find it. The counts of
// nodes, members, sections and loads go to partition, whose offsets become the pointers of the
// result, and each table is then written through them. The pointers refer into the caller's work
// array, so they are of use only while it lives and keeps its layout.
LaidOutProblem lay_out(const TrussProblem& p, WorkArray& work) {
  const Variant& v = variant();
  const int d = v.ndof();
  const int n = static_cast<int>(p.nodes.size());
  const int e = static_cast<int>(p.members.size());
  const int s = static_cast<int>(p.moduli.size());
  const int l = static_cast<int>(p.loads.size());
  const int rw = v.load_row_words;
  work.clear();
  const Partition at = partition(
      v, {.nodes = n, .elements = e, .equations = d * n, .sections = s, .load_records = l});
  LaidOutProblem out{};
  out.eq = work.at(at.equation_numbers);
  out.coord = work.at(at.coordinates);
  out.conn = work.at(at.connectivity);
  out.codes = work.at(at.restraint_codes);
  out.sections = work.at(at.element_sections);
  out.properties = work.at(at.section_properties);
  out.loads = work.at(at.loads);
  out.rhs = work.at(at.load_vector);
  out.band = work.at(at.band);
  out.nodes = n;
  out.elements = e;
  out.section_count = s;
  out.load_records = l;
  out.equations = d * n;
  out.load_type = d == 2 ? p.load_type : 0;

  IntTable numbers(out.eq, n);
  RealTable xyz(out.coord, n);
  for (int i = 1; i <= n; ++i) {
    // Every direction gets an equation, supported or not: with d = 2, node 3 has 5 and 6.
    for (int j = 1; j <= d; ++j) numbers(i, j) = d * (i - 1) + j;
    // Three words even in the plane, where the third is the inclination.
    for (int j = 1; j <= 3; ++j) xyz(i, j) = p.nodes[static_cast<std::size_t>(i - 1)][j - 1];
  }
  IntTable ends(out.conn, e);
  for (int m = 1; m <= e; ++m) {
    ends(m, 1) = p.members[static_cast<std::size_t>(m - 1)][0];
    ends(m, 2) = p.members[static_cast<std::size_t>(m - 1)][1];
    // Sections are dealt out in turn, 1, 2, 1 for three members and two moduli, so moduli must not
    // be empty.
    out.sections[m - 1].i = (m - 1) % s + 1;
  }
  for (int k = 0; k < s; ++k) {
    out.properties[2 * k].r = p.area;
    out.properties[2 * k + 1].r = p.moduli[static_cast<std::size_t>(k)];
  }
  RealTable support(out.codes, n);
  for (const auto& row : p.supports) {
    for (int j = 1; j <= d; ++j) {
      // Code 1 is stored as 1.0E16 and 0 stays 0.
      support(static_cast<int>(row[0]), j) = row[static_cast<std::size_t>(j)] * 1.0e16f;
    }
  }
  for (int k = 0; k < l; ++k) {
    for (int w = 0; w < rw; ++w) {
      const float typed = p.loads[static_cast<std::size_t>(k)][static_cast<std::size_t>(w)];
      // Word 0 is left unscaled; for type 2 only the words after it are multiplied.
      out.loads[k * rw + w].r = p.load_type == 2 && w > 0 ? typed * 1.0e16f : typed;
    }
  }
  return out;
}

}  // namespace truss
