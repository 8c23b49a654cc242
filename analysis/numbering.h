// The order of the nodes in which the equations are numbered.
//
// The band's width follows the node numbers of the members' ends, and
// users number nodes as they draw them. The equations may be numbered in
// another order of the nodes, one that keeps every member's ends close;
// only the equation-number table knows that order, so everything read or
// written by node stays in the user's numbering.
#ifndef ANALYSIS_NUMBERING_H_
#define ANALYSIS_NUMBERING_H_

#include <cstdint>
#include <vector>

#include "model/work_array.h"

namespace truss {

// Each node's place (from 0) in an order that makes the band narrow:
// reverse Cuthill-McKee from a pseudo-peripheral node of each connected
// part of the structure, or `thorough`ly the narrowest from several nodes
// of the far end's last level too. `ends` holds the members' end nodes,
// all valid.
std::vector<std::int32_t> narrow_band_order(const IntTable& ends, std::int32_t nodes,
                                            std::int32_t elements, bool thorough = true);

// The half-bandwidth of `ndof` equations a node when node n is numbered
// place[n - 1] (from 0), or in the user's order when `place` is empty; 1
// with no member.
std::int64_t half_bandwidth_of(const IntTable& ends, std::int32_t elements, int ndof,
                               const std::vector<std::int32_t>& place);

// Numbers the equations node by node in the order of `place` (the user's
// when empty): the components of the node at place p get p * ndof + 1 on.
void number_equations(Word* equation_numbers, std::int32_t nodes, int ndof,
                      const std::vector<std::int32_t>& place);

// The numbering a run takes, and what the user's would have needed.
struct Numbering {
  std::int64_t file_half_band = 1;
  std::int64_t half_band = 1;  // the one used
  bool renumbered = false;
};

// Renumbers the equations of the table filled in the user's order when the
// narrow-band order gives a half-bandwidth that is at most half the file's,
// or smaller by more equations times columns than kWorkWords; never when
// `keep_file`.
Numbering choose_numbering(Word* equation_numbers, Word* conn, std::int32_t nodes,
                           std::int32_t elements, int ndof, bool keep_file);

}  // namespace truss

#endif  // ANALYSIS_NUMBERING_H_
