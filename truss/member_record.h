// The member record: what assembly leaves on the scratch file for the report.
//
// RIGEB writes one record per member, in member order, to the element
// scratch unit; ESF reads them back to recover the member end forces from
// the displacements. A record holds, for the program's element, its
// `ends` equation numbers (int32), R column-major (`ends` square floats),
// which maps the member's displacements in nodal axes to its end forces in
// member axes, and its `fixed_end_words` fixed-end forces in member axes
// (none where the element has none).
#ifndef TRUSS_MEMBER_RECORD_H_
#define TRUSS_MEMBER_RECORD_H_

#include <cstdint>

#include "truss/element.h"
#include "truss/statements.h"
#include "truss/work_array.h"

namespace truss {

struct MemberRecord {
  std::int32_t equations[kMaxEnds] = {};
  float r[kMaxEntries] = {};
  float fixed_end[kMaxEnds] = {};  // beyond the element's words: 0

  // The record as `element` has it, on or from the scratch unit. A failure
  // is reported at the statement of the routine that writes or reads.
  void write(const Element& element, SourceLocation where = SourceLocation::current()) const;
  void read(const Element& element, SourceLocation where = SourceLocation::current());

  // End force a (from 1) in member axes, for the displacements `u`: the
  // fixed-end force plus R's row a times the member's displacements.
  float end_force(const Element& element, int a, const RealVector& u) const;
};

}  // namespace truss

#endif  // TRUSS_MEMBER_RECORD_H_
