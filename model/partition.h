// The partition of the work array: where each sub-array starts and how
// many words a problem needs.
#ifndef MODEL_PARTITION_H_
#define MODEL_PARTITION_H_

#include <cstdint>
#include <string>

#include "channels/data_error.h"
#include "model/variant.h"
#include "model/work_array.h"

namespace truss {

// The counts that size the sub-arrays. Computed in 64 bits: counts read
// from a file may be huge.
struct PartitionCounts {
  std::int64_t nodes = 0;
  std::int64_t elements = 0;
  std::int64_t equations = 0;
  std::int64_t sections = 0;
  std::int64_t load_records = 0;
  std::int64_t member_loads = 0;  // programs that have them
  std::int64_t half_band = 0;
};

// The 1-based start of each sub-array, in the order of the partition; `end`
// is the first word past the last. A start depends only on the counts of
// the sub-arrays before it, so it is known as soon as they are.
struct Partition {
  std::int64_t equation_numbers;
  std::int64_t coordinates;
  std::int64_t connectivity;
  std::int64_t restraint_codes;
  std::int64_t element_sections;
  std::int64_t section_properties;
  std::int64_t loads;
  std::int64_t member_loads;
  std::int64_t load_vector;
  std::int64_t band;
  std::int64_t row_extents;
  std::int64_t end;
};

Partition partition(const Variant& v, const PartitionCounts& counts);

// Words of all sub-arrays for n nodes, e members, s sections, l load
// records, half-bandwidth b and m member-load records, with as many
// equations as the nodes can have.
std::int64_t words_needed(const Variant& v, std::int64_t n, std::int64_t e, std::int64_t s,
                          std::int64_t l, std::int64_t b, std::int64_t m = 0);

// The counts known so far in the run in progress. Each section that reads a
// count hands it over at once, before its table is written, so a problem
// that cannot fit is refused before any word past the end is touched.
// Counts not yet known are taken at the least any analysable problem needs.
void partition_start(const Variant& v, std::int64_t nodes, std::int64_t elements);
void partition_sections(std::int64_t sections);
void partition_load_records(std::int64_t load_records);
void partition_member_loads(std::int64_t member_loads);
void partition_half_band(std::int64_t half_band);
// While `reading` a further load case, its load records and member loads
// count for its own tables, which follow the end of the partition; each
// call starts a case with none.
void partition_further_case(bool reading);

// The refusal of a problem that needs more words than the work array has;
// `needed` counts what is known when it is refused.
class ProblemTooLarge : public DataError {
 public:
  ProblemTooLarge(const std::string& report, std::int64_t needed)
      : DataError(report), needed(needed) {}
  std::int64_t needed;
};

// The refusal's message for `needed` words and a work array of `room`.
std::string too_large_message(std::int64_t needed, std::int64_t room);

// Measuring: the counts are held only against the words of the tables that
// the input sections write (before the load vector), and the band's check
// ends the reading with the words the whole problem needs.
void partition_measure(bool on);
struct TablesPastMeasure {  // the measuring array is too small for the tables
  std::int64_t tables;
};
struct Measured {
  std::int64_t words;
};

// The last word (from 1) that a table entered so far can have written: the
// most words any of the counts above has needed, a table entered anew
// included. Past it the work array is as it was made.
std::int64_t partition_reach();

// Zeroes `work` from the 1-based `start` to the reach, the rest being zero
// still. Written so, each page of the words that the analysis uses is made
// once, rather than read first as a page of zeros and made again for
// writing.
void clear_to_reach(WorkArray& work, std::int64_t start);

}  // namespace truss

#endif  // MODEL_PARTITION_H_
