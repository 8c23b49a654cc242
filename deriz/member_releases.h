// Hinges: member ends that carry no moment (ARTICULACIONES), and the
// blocks a frame's data file may add after its member loads.
//
// A released end's rotation is condensed out of the member: its stiffness
// row and column and its fixed-end moment become 0, and what it held goes
// to the other terms. A member released at both ends is a two-force bar. A
// joint where every member is hinged has no rotation of its own: the
// support table holds it (truss::kHeldWithoutSupport) unless a moment is
// applied there, which leaves it a mechanism.
#ifndef DERIZ_MEMBER_RELEASES_H_
#define DERIZ_MEMBER_RELEASES_H_

#include <cstdint>
#include <string_view>

#include "channels/keyword_blocks.h"
#include "model/element.h"
#include "model/work_array.h"

namespace frame {

inline constexpr int kReleasedStart = 1;
inline constexpr int kReleasedEnd = 2;

// Reads the blocks after the member loads (a data file only), in their
// order: ARTICULACIONES; RESORTES (node, kx, ky, k of the rotation, in the
// node's axes), each added to the support table of its free components;
// ASENTAMIENTOS (see settlements.h); then TEMPERATURAS (member, coefficient, uniform change,
// difference, depth), which adds member-load rows of kind kTemperature. Echoes them and holds the
// rotation of every joint without one; see FurtherBlocksStage.
void LBLOQ(truss::KeywordBlocks& blocks, truss::Word* coord, truss::Word* conn, truss::Word* codes,
           const truss::Word* loads, std::int32_t load_records, truss::Word* member_loads,
           std::int32_t& member_load_count, std::int32_t nodes, std::int32_t elements);

// Reads the blocks that may follow a further case's member loads (a data
// file only): ASENTAMIENTOS, then TEMPERATURAS, as LBLOQ reads them, loads
// of that case alone; see CaseBlocksStage.
void LBLOQC(truss::KeywordBlocks& blocks, truss::Word* coord, truss::Word* conn,
            const truss::Word* codes, truss::Word* member_loads, std::int32_t& member_load_count,
            std::int32_t nodes, std::int32_t elements);

// Adds case 1's hinge rows (of `first_count` member-load rows) after a
// further case's `count` rows; see CaseStructureRowsStage.
void copy_hinge_rows(const truss::Word* first_member_loads, std::int32_t first_count,
                     truss::Word* member_loads, std::int32_t& count);

// The released ends (kReleasedStart | kReleasedEnd) of a member: of the
// run whose coordinates these are (single precision; 0 for any other
// tables), or from the hinge rows (kRelease) among the member loads (the
// double check).
int released_ends(const truss::Member& member);
int released_ends(const truss::MemberActions& actions, std::int32_t member);

// Condenses the released rotations out of k (6 x 6, member axes,
// column-major) and, when given, out of the fixed-end forces, which k as it
// was before condensing weighs.
template <typename Real>
void condense_released(int released, Real* k, Real* fixed_end);

// A block's count, read from `rest`, what follows its keyword on its line;
// `name` names it for a message, `what` for a refusal.
std::int32_t block_count(std::string_view rest, const char* name, const char* what);

// Forgets the releases of the last run (a run without hinges has none).
void forget_releases();

}  // namespace frame

#endif  // DERIZ_MEMBER_RELEASES_H_
