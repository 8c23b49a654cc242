// How many words of the work array a problem needs.
#ifndef TRUSS_PARTITION_H_
#define TRUSS_PARTITION_H_

#include <cstdint>

#include "truss/variant.h"

namespace truss {

// Words of all sub-arrays for n nodes, e members, s sections, l load
// records, half-bandwidth b and m member-load records (programs that have
// them). Computed in 64 bits: counts read from a file may be huge.
std::int64_t words_needed(const Variant& v, std::int64_t n, std::int64_t e,
                          std::int64_t s, std::int64_t l, std::int64_t b,
                          std::int64_t m = 0);

// The counts known so far in the run in progress. Each section that reads a
// count hands it over at once, before its table is written, so a problem
// that cannot fit is refused before any word past the end is touched.
// Counts not yet known are taken at the least any analysable problem needs.
void partition_start(const Variant& v, std::int64_t nodes, std::int64_t elements);
void partition_sections(std::int64_t sections);
void partition_load_records(std::int64_t load_records);
void partition_member_loads(std::int64_t member_loads);
void partition_half_band(std::int64_t half_band);

}  // namespace truss

#endif  // TRUSS_PARTITION_H_
