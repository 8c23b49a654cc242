// Member records on the scratch unit, and the end forces they give.
#include "truss/member_record.h"

#include <span>

#include "truss/io_system.h"
#include "truss/units.h"

namespace truss {

void MemberRecord::write(SourceLocation where) const {
  const std::span<const std::byte> record(bytes_, stored_bytes());
  if (file_ != nullptr && file_->write_in_block(record)) return;
  write_record(kScratchUnit, {record}, where);
  file_ = &io().scratch(kScratchUnit);  // open: the statement reached it
}

void MemberRecord::read(SourceLocation where) {
  const std::span<std::byte> record(bytes_, stored_bytes());
  if (file_ != nullptr && file_->read_in_block(record)) return;
  read_record(kScratchUnit, {record}, where);
  file_ = &io().scratch(kScratchUnit);
}

float MemberRecord::end_force(int a, const RealVector& u) const {
  const int n = ends_;
  const std::int32_t* const e = equations();
  const float* const matrix = r();
  float sum = 0.0f;
  for (int k = 1; k <= n; ++k) {
    const float uk = e[k - 1] != 0 ? u(e[k - 1]) : 0.0f;
    sum = sum + uk * matrix[(a - 1) + (k - 1) * n];
  }
  // A sum from +0 is never -0, so an element without fixed-end forces gets
  // the sum itself.
  return fixed_end()[a - 1] + sum;
}

}  // namespace truss
