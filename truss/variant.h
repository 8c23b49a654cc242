// What tells the plane program from the space program: counts and texts.
//
// The routines are shared; each program's folder defines its Variant, and
// the routines read the one of the run in progress where the two differ.
#ifndef TRUSS_VARIANT_H_
#define TRUSS_VARIANT_H_

#include <array>

#include "truss/format.h"
#include "truss/input_texts.h"
#include "truss/result_texts.h"

namespace truss {

struct Variant {
  const char* program;  // the executable's name, e.g. "PLANTR"
  int ndof;             // displacement components per node
  int load_row_words;   // words of one load-table row
  bool has_load_types;  // the plane program asks for one of four actions

  Format node_count_prompt;
  Format half_bandwidth_line;

  const InputTexts& input;
  // The texts of each kind of action, by load type; the space program has
  // nodal loads only, under 1.
  std::array<const LoadTexts*, 5> load_texts;
  const ResultTexts& results;
};

const Variant& plane_variant();
const Variant& space_variant();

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

#endif  // TRUSS_VARIANT_H_
