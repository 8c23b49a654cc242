// What tells the analysis programs apart: counts, texts and extra stages.
//
// The routines are shared; each program's folder defines its Variant (and
// declares it in its own header), and
// the routines read the one of the run in progress where the programs
// differ. The members are the program's element; a stage that only some
// programs have is a function in Stages, which the others leave null.
#ifndef MODEL_VARIANT_H_
#define MODEL_VARIANT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "channels/keyword_blocks.h"
#include "format/format.h"
#include "model/element.h"
#include "model/input_texts.h"
#include "model/node_components.h"
#include "model/result_texts.h"
#include "model/work_array.h"

namespace truss {

// Loads given along members, read after the nodal loads into their own
// table of `member_load_row_words` per row; sets the row count.
using MemberLoadStage = void (*)(Word* member_loads, std::int32_t& count, Word* coord, Word* conn,
                                 std::int32_t nodes, std::int32_t elements);
// After the member loads, the blocks a data file may go on with; they may
// hold a rotation in the support table `codes` (a joint where every
// member is hinged) and add rows to the member loads (temperatures).
// `loads` are the nodal loads. The blocks are read through `blocks`, which
// keeps a keyword that is not the stage's own for the sections after it.
using FurtherBlocksStage = void (*)(KeywordBlocks& blocks, Word* coord, Word* conn, Word* codes,
                                    const Word* loads, std::int32_t load_records,
                                    Word* member_loads, std::int32_t& member_load_count,
                                    std::int32_t nodes, std::int32_t elements);
// The displacements the report shows (global axes, node after node, each
// node's `width` components), made from the solution of a load case whose
// member loads are these: a frame's settled supports show their settlement.
using ShownDisplacementsStage = void (*)(std::span<double> displacements, std::size_t width,
                                         const Word* coord, std::int32_t nodes,
                                         const Word* member_loads, std::int32_t member_load_count);
// Inside a further load case, after its member loads, the blocks of that
// case's own (a frame's settlements and temperatures), each adding rows to
// the case's member loads; read through `blocks`, which keeps a line that
// is none of them for the sections after.
using CaseBlocksStage = void (*)(KeywordBlocks& blocks, Word* coord, Word* conn, const Word* codes,
                                 Word* member_loads, std::int32_t& member_load_count,
                                 std::int32_t nodes, std::int32_t elements);
// A further load case shares case 1's structure: case 1's member-load rows
// that are of the structure rather than of its loads (a frame's hinges) are
// added after the case's own rows (`count` of them, then more).
using CaseStructureRowsStage = void (*)(const Word* first_member_loads, std::int32_t first_count,
                                        Word* member_loads, std::int32_t& count);
struct Stages {
  MemberLoadStage member_loads;
  FurtherBlocksStage further_blocks = nullptr;
  CaseStructureRowsStage case_structure_rows = nullptr;
  ShownDisplacementsStage shown_displacements = nullptr;
  CaseBlocksStage case_blocks = nullptr;
};

// Where each property lies in a section's row, from 1 (0: the program's
// sections have none), for the outputs beside the report.
struct SectionColumns {
  int area;
  int modulus;
  int inertia;
};

struct Variant {
  const char* program;  // the executable's name, e.g. "PLANTR"
  // What the program solves, for its usage text: lines after the name,
  // each ending in a line end.
  const char* purpose;
  NodeComponents components;                     // what they are, in the order of their equations
  int ndof() const { return components.count; }  // components per node
  int coordinates;         // coordinates read per node (the table has 3 columns)
  bool inclined_supports;  // column 3 of the coordinate table turns the node's axes
  int section_properties;  // reals per section (area, modulus; a frame adds inertia)
  SectionColumns section_columns;
  const Element& element;     // its members, for assembly and the precision check
  int load_row_words;         // words of one load-table row
  int member_load_row_words;  // words of one member-load row; 0: no such table
  bool has_load_types;        // the plane program asks for one of four actions
  // The report shows a restrained component's displacement as its
  // prescribed 0 rather than what the support stiffness let through.
  bool restrained_shown_as_zero;

  Format node_count_prompt;
  Format half_bandwidth_line;

  const InputTexts& input;
  // The texts of each kind of action, by load type; the space program has
  // nodal loads only, under 1.
  std::array<const LoadTexts*, 5> load_texts;
  const ResultTexts& results;
  const Stages* stages;  // null: the truss stages
};

// The variant of the run in progress.
const Variant& variant();

// Makes `v` the variant of the run in progress while it lives.
class VariantScope {
 public:
  explicit VariantScope(const Variant& v);
  ~VariantScope();
  VariantScope(const VariantScope&) = delete;
  VariantScope& operator=(const VariantScope&) = delete;

 private:
  const Variant* outer_;
};

}  // namespace truss

#endif  // MODEL_VARIANT_H_
