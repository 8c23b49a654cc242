// Settlements of supports (ASENTAMIENTOS): a restrained component moved by
// a given amount.
//
// The members at a settled support take the settlement as fixed-end
// forces (a member-load row of kind kSettlementEnd for each member end
// there, in member axes), so the equations keep the support at its place
// and its reaction is the support's true force, as at any support; the
// report shows the settled component's displacement as the settlement.
#ifndef DERIZ_SETTLEMENTS_H_
#define DERIZ_SETTLEMENTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/work_array.h"

namespace frame {

// Reads the block's records after its keyword's `rest` (node, dx, dy,
// rotation in the node's axes; restrained components only), echoes them
// and adds the member-end rows.
void read_settlements(std::string_view rest, truss::Word* coord, truss::Word* conn,
                      const truss::Word* codes, truss::Word* member_loads,
                      std::int32_t& member_load_count, std::int32_t nodes, std::int32_t elements);

// The settled components of a load case shown as their settlement (global
// axes), from the settlement records among the case's member loads.
void show_settlements(std::span<double> displacements, std::size_t width, const truss::Word* coord,
                      std::int32_t nodes, const truss::Word* member_loads,
                      std::int32_t member_load_count);

}  // namespace frame

#endif  // DERIZ_SETTLEMENTS_H_
