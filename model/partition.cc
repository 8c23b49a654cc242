// The partition of the work array.
#include "model/partition.h"

#include <algorithm>
#include <string>

#include "channels/data_error.h"
#include "model/work_array.h"
#include "model/work_words.h"

namespace truss {

// Lays the sub-arrays end to end in the work array and stops a problem as soon as its counts
// outgrow it. The counts live in g_known, which partition_start replaces whole, so that call comes
// first; the calls that bring a later count store it and check the total again. Each check also
// keeps the largest total so far, which clear_to_reach takes as the last word to zero.
Partition partition(const Variant& v, const PartitionCounts& c) {
  const std::int64_t d = v.ndof();
  Partition p{};
  p.equation_numbers = 1;
  // With 2 components per node, 3 nodes and 3 members, the coordinates start at 1 + 6 = 7, the
  // connectivity at 7 + 9 = 16 and the restraint codes at 16 + 6 = 22.
  p.coordinates = p.equation_numbers + d * c.nodes;
  p.connectivity = p.coordinates + 3 * c.nodes;
  p.restraint_codes = p.connectivity + 2 * c.elements;
  p.element_sections = p.restraint_codes + d * c.nodes;
  p.section_properties = p.element_sections + c.elements;
  p.loads = p.section_properties + v.section_properties * c.sections;
  p.member_loads = p.loads + v.load_row_words * c.load_records;
  p.load_vector = p.member_loads + v.member_load_row_words * c.member_loads;
  p.band = p.load_vector + c.equations;
  p.row_extents = p.band + c.equations * c.half_band;
  p.end = p.row_extents + c.equations;
  return p;
}

std::int64_t words_needed(const Variant& v, std::int64_t n, std::int64_t e, std::int64_t s,
                          std::int64_t l, std::int64_t b, std::int64_t m) {
  // The partition starts at word 1, so `end` is one more than the words used; hence the 1 taken
  // off.
  return partition(v, {.nodes = n,
                       .elements = e,
                       .equations = v.ndof() * n,
                       .sections = s,
                       .load_records = l,
                       .member_loads = m,
                       .half_band = b})
             .end -
         1;
}

namespace {

// The counts of the run in progress; the problem is refused as soon as they
// need more words than the work array has.
struct Known {
  const Variant* v = nullptr;
  std::int64_t n = 0, e = 0, s = 0, l = 0, b = 1, m = 0;
  bool measuring = false;
  // A further load case's tables, past the end of the partition.
  bool further_case = false;
  std::int64_t case_l = 0, case_m = 0;
  std::int64_t reach = 0;  // the most words needed at any check
  void check() {
    const std::int64_t needed = words_needed(*v, n, e, s, l, b, m) + v->load_row_words * case_l +
                                v->member_load_row_words * case_m;
    // Raised before the room is tested, so the reach also counts a total that is then refused.
    reach = std::max(reach, needed);
    const WorkArray* work = run_work_array();
    const std::int64_t room = work != nullptr ? work->size : kWorkWords;
    if (measuring) {
      // The half-band is left out, since no start up to the load vector depends on it.
      const std::int64_t tables = partition(*v, {.nodes = n,
                                                 .elements = e,
                                                 .equations = v->ndof() * n,
                                                 .sections = s,
                                                 .load_records = l,
                                                 .member_loads = m})
                                      .load_vector -
                                  1;
      if (tables > room) throw TablesPastMeasure{tables};
      return;
    }
    if (needed > room) throw ProblemTooLarge(too_large_message(needed, room), needed);
  }
};
Known g_known;
bool g_measuring = false;

}  // namespace

void partition_start(const Variant& v, std::int64_t nodes, std::int64_t elements) {
  // Every member needs a section and spans at least two nodes of the band.
  g_known = Known{&v, nodes, elements, elements > 0 ? 1 : 0, 0, elements > 0 ? 2 * v.ndof() : 1};
  g_known.measuring = g_measuring;
  g_known.check();
}

void partition_sections(std::int64_t sections) {
  g_known.s = sections;
  g_known.check();
}

// In a further case the count goes to case_l, so that case 1's count, and with it every start of
// the partition, stays as it was.
void partition_load_records(std::int64_t load_records) {
  (g_known.further_case ? g_known.case_l : g_known.l) = load_records;
  g_known.check();
}

void partition_member_loads(std::int64_t member_loads) {
  (g_known.further_case ? g_known.case_m : g_known.m) = member_loads;
  g_known.check();
}

void partition_half_band(std::int64_t half_band) {
  g_known.b = half_band;
  g_known.check();
  // While measuring, check() does not hold the band against the room; the total leaves by this
  // throw instead, without the words of further cases.
  if (g_known.measuring)
    throw Measured{
        words_needed(*g_known.v, g_known.n, g_known.e, g_known.s, g_known.l, g_known.b, g_known.m)};
}

std::string too_large_message(std::int64_t needed, std::int64_t room) {
  return "? Datos no válidos: el problema necesita " + std::to_string(needed) +
         " palabras de memoria y el arreglo de trabajo tiene " + std::to_string(room) +
         "; pídalas con --palabras " + std::to_string(needed) + " o con " + kWordsVariable + "=" +
         std::to_string(needed) + "\n";
}

// Takes effect at the next partition_start, which copies the flag into g_known.
void partition_measure(bool on) { g_measuring = on; }

// Both entering and leaving a further case drop its counts, but the reach keeps what earlier cases
// needed.
void partition_further_case(bool reading) {
  g_known.further_case = reading;
  g_known.case_l = 0;
  g_known.case_m = 0;
}

std::int64_t partition_reach() { return g_known.reach; }

void clear_to_reach(WorkArray& work, std::int64_t start) {
  work.clear_between(start, g_known.reach);
}

}  // namespace truss
