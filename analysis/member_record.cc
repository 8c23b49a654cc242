// Member records on the scratch unit, and the end forces they give.
#include "analysis/member_record.h"

#include <span>

#include "channels/channel_numbers.h"
#include "channels/io_system.h"

namespace truss {

void MemberRecord::write(SourceLocation where) const {
  const std::span<const std::byte> record(bytes_.data(), stored_bytes());
  if (file_ != nullptr && file_->write_in_block(record)) return;
  write_record(kScratchUnit, {record}, where);
  file_ = &io().scratch(kScratchUnit);  // open: the statement reached it
}

void MemberRecord::read(SourceLocation where) {
  const std::span<std::byte> record(bytes_.data(), stored_bytes());
  if (file_ != nullptr && file_->read_in_block(record)) return;
  read_record(kScratchUnit, {record}, where);
  file_ = &io().scratch(kScratchUnit);
}

float MemberRecord::end_force(int a, const RealVector& u) const {
  float d[kMaxEnds];
  displacements(u, d);
  return end_force(a, d);
}

}  // namespace truss
