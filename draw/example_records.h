// The records of the shipped examples (examples/*.DAT), with the results
// their stored reports print, for tests of the drawings.
#ifndef DRAW_EXAMPLE_RECORDS_H_
#define DRAW_EXAMPLE_RECORDS_H_

#include "truss/solved_structure.h"

namespace draw {

truss::SolvedStructure plane_truss_example();
truss::SolvedStructure space_truss_example();
truss::SolvedStructure frame_example();

}  // namespace draw

#endif  // DRAW_EXAMPLE_RECORDS_H_
