// Zeroed memory for the large tables of a run, on large pages where it pays.
//
// A table of several megabytes touched word by word costs one page fault
// per 4 KiB; where the system offers transparent large pages on request, an
// area of that size is asked for them and costs one fault per 2 MiB.
#ifndef PLATFORM_LARGE_PAGES_H_
#define PLATFORM_LARGE_PAGES_H_

#include <cstddef>

namespace truss {

// `bytes` of zeroed memory, or nullptr when the system has not got them.
void* allocate_zeroed(std::size_t bytes);
// Gives back what allocate_zeroed(bytes) gave (nullptr: nothing).
void free_zeroed(void* area, std::size_t bytes);

}  // namespace truss

#endif  // PLATFORM_LARGE_PAGES_H_
