// SPACTR's variant of the shared routines and the texts that make it up.
#ifndef TRUSS_SPACE_SPACE_VARIANT_H_
#define TRUSS_SPACE_SPACE_VARIANT_H_

#include "truss/input_texts.h"
#include "truss/result_texts.h"
#include "truss/variant.h"

namespace truss {

const Variant& space_variant();

const InputTexts& space_input_texts();
const ResultTexts& space_result_texts();
const LoadTexts& space_force_texts();

}  // namespace truss

#endif  // TRUSS_SPACE_SPACE_VARIANT_H_
