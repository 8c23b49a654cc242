// DERIZ's further CSV tables: the hinges, the springs and their forces, the
// settlements, the temperatures and the largest moment along each member.
#ifndef OUTPUTS_FRAME_CSV_H_
#define OUTPUTS_FRAME_CSV_H_

#include <string>
#include <vector>

#include "outputs/solved_structure.h"

namespace truss {

struct CsvFile {
  std::string suffix;  // after the prefix: "-articulaciones.csv"
  std::string text;    // a header row, then the rows, lines ended by LF
};

// The tables a frame's record has: the hinges, springs, settlements and
// temperatures only where the data file has them, the largest moments
// wherever the report prints their table. Each has a header row; with
// further cases or combinations the rows of the loads and results say
// whose they are first (column "resultado"), as the other tables do.
std::vector<CsvFile> csv_frame_tables(const SolvedStructure& record);

// The suffixes of all of them, whether or not a run writes them.
std::vector<std::string> csv_frame_suffixes();

}  // namespace truss

#endif  // OUTPUTS_FRAME_CSV_H_
