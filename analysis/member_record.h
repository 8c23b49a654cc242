// The member record: what assembly leaves on the scratch file for the report.
//
// RIGEB writes one record per member, in member order, to the element
// scratch unit; ESF reads them back to recover the member end forces from
// the displacements. A record holds, for the program's element, its
// `ends` equation numbers (int32), R column-major (`ends` square floats),
// which maps the member's displacements in nodal axes to its end forces in
// member axes, and its `fixed_end_words` fixed-end forces in member axes
// (none where the element has none).
#ifndef ANALYSIS_MEMBER_RECORD_H_
#define ANALYSIS_MEMBER_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "channels/io_statements.h"
#include "channels/scratch_file.h"
#include "model/element.h"
#include "model/work_array.h"

namespace truss {

// The record is kept as it lies on the file, so that it goes to and from
// the file in one piece.
class MemberRecord {
 public:
  explicit MemberRecord(const Element& element)
      : ends_(element.ends),
        fixed_end_words_(element.fixed_end_words),
        bytes_(sizeof(float) * static_cast<std::size_t>(ends_ + ends_ * ends_ + ends_)) {}

  std::int32_t* equations() { return reinterpret_cast<std::int32_t*>(bytes_.data()); }
  const std::int32_t* equations() const {
    return reinterpret_cast<const std::int32_t*>(bytes_.data());
  }
  float* r() { return reinterpret_cast<float*>(bytes_.data()) + ends_; }
  const float* r() const { return reinterpret_cast<const float*>(bytes_.data()) + ends_; }
  // `ends` of them; beyond the element's words: 0.
  float* fixed_end() { return r() + ends_ * ends_; }
  const float* fixed_end() const { return r() + ends_ * ends_; }

  // The record on or from the scratch unit. A failure is reported at the
  // statement of the routine that writes or reads.
  void write(SourceLocation where = SourceLocation::current()) const;
  void read(SourceLocation where = SourceLocation::current());

  // The member's displacements (ends_ of them) in the solution `u`: 0 for
  // a component without an equation.
  void displacements(const RealVector& u, float* d) const {
    const std::int32_t* const e = equations();
    for (int k = 0; k < ends_; ++k) d[k] = e[k] != 0 ? u(e[k]) : 0.0f;
  }

  // End force a (from 1) in member axes, for the member's displacements
  // `d`: the fixed-end force plus R's row a times them.
  float end_force(int a, const float* d) const {
    const float* const row = r() + (a - 1);
    float sum = 0.0f;
    for (int k = 0; k < ends_; ++k) sum = sum + d[k] * row[k * ends_];
    // A sum from +0 is never -0, so an element without fixed-end forces
    // gets the sum itself.
    return fixed_end()[a - 1] + sum;
  }
  // The same for the displacements `u` of the whole structure.
  float end_force(int a, const RealVector& u) const;

 private:
  std::size_t stored_bytes() const {
    return sizeof(float) * static_cast<std::size_t>(ends_ + ends_ * ends_ + fixed_end_words_);
  }

  int ends_;
  int fixed_end_words_;
  // The scratch file once a statement has reached it: the records that its
  // block holds as it stands need no statement.
  mutable ScratchFile* file_ = nullptr;
  // Sized for the element: its equations, R and `ends` fixed-end forces.
  std::vector<std::byte> bytes_;
};

}  // namespace truss

#endif  // ANALYSIS_MEMBER_RECORD_H_
