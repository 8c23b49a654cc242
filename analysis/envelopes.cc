// Largest and smallest over the result sets, with the set that gives each.
#include "analysis/envelopes.h"

#include <cmath>

namespace truss {
namespace {

// Set 0 overwrites the whole entry, so it must come first: for values 3 and 5, the default 0 would
// otherwise stay as the smallest. The strict comparisons leave a tie with the earlier set. A NaN
// in a later set is passed over, but one in set 0 stays, as every comparison with it is false.
void take(EnvelopeEntry& entry, double value, std::size_t set) {
  if (set == 0) {
    entry = {value, 0, value, 0, value, 0};
    return;
  }
  if (value > entry.largest) {
    entry.largest = value;
    entry.largest_by = set;
  }
  if (value < entry.smallest) {
    entry.smallest = value;
    entry.smallest_by = set;
  }
  // Compares absolute values but stores the signed one: 5 then -7 gives -7, while 5 then -5 keeps
  // 5.
  if (std::fabs(value) > std::fabs(entry.magnitude)) {
    entry.magnitude = value;
    entry.magnitude_by = set;
  }
}

}  // namespace

// The first set fixes every size and the supported nodes, and the others are indexed by them
// without a check.
Envelopes envelopes_of(const std::vector<const ReportValues*>& sets) {
  Envelopes e;
  const ReportValues& first = *sets.front();
  e.components = first.displacements.width();
  e.displacements.resize(first.displacements.size());
  e.reactions.resize(first.reactions.size());
  for (std::size_t r = 0; r < first.reactions.size(); ++r) {
    e.reactions[r].first = first.reactions.node(r);
  }
  e.member_width = first.member_width;
  e.members.resize(first.members.size());
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const ReportValues& values = *sets[s];
    for (std::size_t n = 0; n < e.displacements.size(); ++n) {
      // Entries past the node's components keep their default zeros.
      for (std::size_t j = 0; j < e.components; ++j)
        take(e.displacements[n][j], values.displacements[n][j], s);
    }
    for (std::size_t r = 0; r < e.reactions.size(); ++r) {
      for (std::size_t j = 0; j < e.components; ++j)
        take(e.reactions[r].second[j], values.reactions[r][j], s);
    }
    for (std::size_t m = 0; m < e.members.size(); ++m) take(e.members[m], values.members[m], s);
  }
  return e;
}

}  // namespace truss
