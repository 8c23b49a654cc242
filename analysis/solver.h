// The banded equation solver: Gaussian elimination without pivoting.
//
// TRIA reduces the band matrix in place, leaving the pivots on the diagonal
// and the elimination multipliers where the eliminated couplings stood, and
// records how far each row reaches. BACKS then reduces a load vector with
// those factors and back-substitutes, leaving the displacements in it.
// The band matrix has the equation count as leading dimension: entry
// (r, c), the coupling of equation r with r + c - 1, is word
// r + (c - 1) * equations, counted from 1. A zero pivot is passed over.
#ifndef ANALYSIS_SOLVER_H_
#define ANALYSIS_SOLVER_H_

#include <cstdint>

#include "model/work_array.h"

namespace truss {

// `band`: equations * half_band reals, in and out. `extents`: equations
// integers, written (the last one is not used).
void TRIA(std::int32_t equations, std::int32_t half_band, Word* band, Word* extents);

// `band` and `extents` as TRIA left them; `load_vector`: equations reals,
// the loads in, the displacements out.
void BACKS(std::int32_t equations, std::int32_t half_band, Word* band, Word* extents,
           Word* load_vector);

}  // namespace truss

#endif  // ANALYSIS_SOLVER_H_
