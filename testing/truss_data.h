// A truss data file read back into the exact solver's terms, every number
// as the programs read it (a single-precision value, held exactly), so
// that the shipped examples and variations of them can be solved exactly.
#ifndef TESTING_TRUSS_DATA_H_
#define TESTING_TRUSS_DATA_H_

#include <string>

#include "testing/exact_truss.h"

namespace truss {

// The data file `text` of PLANTR (space false) or SPACTR: one record a
// line, words after a record's numbers ignored; a member list may run
// over several lines.
ExactTruss read_truss_data(const std::string& text, bool space);

// `t` with every number rounded to single precision, as a data file of it
// is read.
ExactTruss as_read(ExactTruss t);

}  // namespace truss

#endif  // TESTING_TRUSS_DATA_H_
