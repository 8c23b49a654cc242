// The records of the shipped examples (examples/*.DAT), with the results
// their stored reports print, for tests of the drawings.
#ifndef TESTING_EXAMPLE_RECORDS_H_
#define TESTING_EXAMPLE_RECORDS_H_

#include "outputs/solved_structure.h"

namespace draw {

truss::SolvedStructure plane_truss_example();
truss::SolvedStructure space_truss_example();
truss::SolvedStructure frame_example();

}  // namespace draw

#endif  // TESTING_EXAMPLE_RECORDS_H_
