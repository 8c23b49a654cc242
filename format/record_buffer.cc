// Growth of the room for records.
#include "format/record_buffer.h"

#include <algorithm>

namespace truss {

// Growth at least doubles the room and moves the text to a new block, so earlier pointers into it
// dangle.
void RecordBuffer::grow(std::size_t more) {
  reallocate(std::max({capacity_ * 2, size_ + more, std::size_t{256}}));
}

void RecordBuffer::reallocate(std::size_t capacity) {
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  // An empty buffer may have null data_, which memcpy forbids.
  if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

}  // namespace truss
