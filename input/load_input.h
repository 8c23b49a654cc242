// The actions on the truss: nodal loads, forced displacements (plane and
// space) and temperature changes and length errors of members (plane).
//
// Each routine reads its load table, one row per record, and sets the load
// record count; the four plane routines and the space routine differ only
// in their texts and row widths.
#ifndef INPUT_LOAD_INPUT_H_
#define INPUT_LOAD_INPUT_H_

#include <cstdint>

#include "model/input_texts.h"
#include "model/work_array.h"

namespace truss {

void LCAR1(Word* loads, std::int32_t& load_records, std::int32_t nodes);
// `codes` is the restraint-code table: a forced displacement is refused in a
// direction without a support.
void LCAR2(Word* loads, std::int32_t& load_records, std::int32_t nodes, const Word* codes);
// A row naming a member outside 1 to `elements` is refused.
void LCAR3(Word* loads, std::int32_t& load_records, std::int32_t elements);
void LCAR4(Word* loads, std::int32_t& load_records, std::int32_t elements);
void LCARN(Word* loads, std::int32_t& load_records, std::int32_t nodes);

// A check of one row just read (its first word is the row's): true keeps
// it; false has said why, and the row is read again.
using RowCheck = bool (*)(const Word* row, const void* context);

// A table whose rows are not the texts' fixed number of values: `read`
// reads and judges one row (true keeps it; false has said why, and the row
// is read again) and `echo` writes the whole table.
struct LoadRowIo {
  bool (*read)(Word* row, const void* context);
  void (*echo)(int unit, const LoadTexts& texts, const Word* rows, int row_stride,
               std::int32_t records);
};

// The course of every load section: the count, the rows, the change
// dialogue and the echo. Rows are `row_stride` words apart and the texts
// say how many of them a record fills; `count_known` hands the count over
// to the partition check before any row is written; `check` (or null)
// judges each row with `context`; `row_io` (or null) reads and echoes
// the rows in place of the texts' row.
void read_load_table(const char* name, const LoadTexts& texts, const Format& question, Word* loads,
                     int row_stride, std::int32_t& records, void (*count_known)(std::int64_t),
                     RowCheck check, const void* context, const LoadRowIo* row_io = nullptr);

}  // namespace truss

#endif  // INPUT_LOAD_INPUT_H_
