// The record of a solved structure as JSON and as CSV tables.
//
// Numbers are written as the shortest text that reads back as the same
// double; a number that is not finite (no report prints one) is null in
// JSON and an empty field in CSV. The layouts are described in the README.
#ifndef OUTPUTS_DATA_OUTPUT_H_
#define OUTPUTS_DATA_OUTPUT_H_

#include <array>
#include <string>
#include <string_view>

#include "outputs/data_file.h"
#include "outputs/solved_structure.h"

namespace truss {

// The shortest text that reads back as `value` ("0.1", "1e-07", "25"); a
// zero of either sign is "0".
std::string number_text(double value);

// `text` as a JSON string with its quotes. Valid UTF-8 stays as it is; a
// byte that is not part of a valid UTF-8 sequence is taken as Latin-1 and
// written as its \u00XX escape, as are control characters.
std::string json_string(std::string_view text);

// The whole record as one JSON object, ended by a line end, written to
// `out` as it is made.
void json_text(const SolvedStructure& record, DataFile& out);

// A number as a CSV field: its text, empty where it is not finite.
std::string csv_number(double value);

// The three result tables, each with a header row, lines ended by LF,
// written to `paths` (as csv_paths gives them) one after the other as they
// are made. With further cases or combinations each table holds case 1's
// rows, each further case's and each combination's, a first column
// "resultado" naming whose ("caso 2", "comb. 1").
void csv_tables(const SolvedStructure& record, const std::array<std::string, 3>& paths);
// The envelopes' tables (none without further cases or combinations): a
// row per number and component with its extremes and the sets that give
// them, to `paths` as csv_envelope_paths gives them.
void csv_envelope_tables(const SolvedStructure& record, const std::array<std::string, 3>& paths);

// Writers for the options, from the record and the option's value.
void write_json_file(const SolvedStructure& record, const std::string& path);
// PREFIJO-desplazamientos.csv, PREFIJO-reacciones.csv, PREFIJO-fuerzas.csv.
std::array<std::string, 3> csv_paths(const std::string& prefix);
// With envelopes also PREFIJO-envolvente-desplazamientos.csv,
// PREFIJO-envolvente-reacciones.csv and PREFIJO-envolvente-fuerzas.csv.
std::array<std::string, 3> csv_envelope_paths(const std::string& prefix);
// And, for a frame, the further tables of outputs/frame_csv.h, each at the
// prefix and its suffix.
void write_csv_files(const SolvedStructure& record, const std::string& prefix);

}  // namespace truss

#endif  // OUTPUTS_DATA_OUTPUT_H_
