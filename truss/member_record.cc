// Member records on the scratch unit, and the end forces they give.
#include "truss/member_record.h"

#include <span>

#include "truss/units.h"

namespace truss {

void MemberRecord::write(const Element& element, SourceLocation where) const {
  const int n = element.ends;
  write_record(kScratchUnit,
               {std::as_bytes(std::span(equations, n)), std::as_bytes(std::span(r, n * n)),
                std::as_bytes(std::span(fixed_end, element.fixed_end_words))},
               where);
}

void MemberRecord::read(const Element& element, SourceLocation where) {
  const int n = element.ends;
  read_record(
      kScratchUnit,
      {std::as_writable_bytes(std::span(equations, n)), std::as_writable_bytes(std::span(r, n * n)),
       std::as_writable_bytes(std::span(fixed_end, element.fixed_end_words))},
      where);
}

float MemberRecord::end_force(const Element& element, int a, const RealVector& u) const {
  const int n = element.ends;
  float sum = 0.0f;
  for (int k = 1; k <= n; ++k) {
    const std::int32_t e = equations[k - 1];
    const float uk = e != 0 ? u(e) : 0.0f;
    sum = sum + uk * r[(a - 1) + (k - 1) * n];
  }
  // A sum from +0 is never -0, so an element without fixed-end forces gets
  // the sum itself.
  return fixed_end[a - 1] + sum;
}

}  // namespace truss
