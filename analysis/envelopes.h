// Envelopes: the largest and smallest value of every number of the
// report over a set of results (the cases, or the combinations).
//
// They are algebraic: largest and smallest with their signs, and for
// displacements also the one of largest magnitude. Each entry names the
// result set that gives it, the first one where several give the same.
#ifndef ANALYSIS_ENVELOPES_H_
#define ANALYSIS_ENVELOPES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/results.h"
#include "model/node_components.h"

namespace truss {

struct EnvelopeEntry {
  double largest = 0.0;
  std::size_t largest_by = 0;  // index of the result set
  double smallest = 0.0;
  std::size_t smallest_by = 0;
  double magnitude = 0.0;  // the value of largest absolute value, with its sign
  std::size_t magnitude_by = 0;
};

struct Envelopes {
  std::size_t components = 0;  // of a node: the first so many entries of a node's
  std::vector<std::array<EnvelopeEntry, kMaxComponents>> displacements;  // per node
  // Per supported node, in the order of the reaction table.
  std::vector<std::pair<std::int32_t, std::array<EnvelopeEntry, kMaxComponents>>> reactions;
  std::vector<EnvelopeEntry> members;  // member_width per member, as ReportValues
  std::size_t member_width = 0;
};

// `sets` share one structure (the same nodes, supports and members); at
// least one.
Envelopes envelopes_of(const std::vector<const ReportValues*>& sets);

}  // namespace truss

#endif  // ANALYSIS_ENVELOPES_H_
