// Large zeroed areas mapped whole and advised onto large pages.
#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace truss {
namespace {

// Below this, the allocator's own zeroed memory serves as well.
constexpr std::size_t kMappedBytes = std::size_t{4} << 20;

}  // namespace

void* allocate_zeroed(std::size_t bytes) {
  if (bytes < kMappedBytes) return std::calloc(bytes == 0 ? 1 : bytes, 1);
  void* area = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(area, bytes, MADV_HUGEPAGE);  // advice only: without it, small pages
#endif
  return area;
}

void free_zeroed(void* area, std::size_t bytes) {
  if (area == nullptr) return;
  if (bytes < kMappedBytes) {
    std::free(area);
  } else {
    munmap(area, bytes);
  }
}

}  // namespace truss
