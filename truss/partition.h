// How many words of the work array a problem needs.
#ifndef TRUSS_PARTITION_H_
#define TRUSS_PARTITION_H_

#include <cstdint>

#include "truss/variant.h"

namespace truss {

// Words of all ten sub-arrays for n nodes, e members, s sections, l load
// records and half-bandwidth b. Computed in 64 bits: counts read from a
// file may be huge.
std::int64_t words_needed(const Variant& v, std::int64_t n, std::int64_t e,
                          std::int64_t s, std::int64_t l, std::int64_t b);

// Refuses the problem when those words pass the work array.
void check_partition(const Variant& v, std::int64_t n, std::int64_t e,
                     std::int64_t s, std::int64_t l, std::int64_t b);

}  // namespace truss

#endif  // TRUSS_PARTITION_H_
