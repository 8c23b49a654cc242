// SPACTR's variant of the shared routines and the texts that make it up.
#ifndef SPACTR_SPACE_VARIANT_H_
#define SPACTR_SPACE_VARIANT_H_

#include "model/input_texts.h"
#include "model/result_texts.h"
#include "model/variant.h"

namespace truss {

const Variant& space_variant();

const InputTexts& space_input_texts();
const ResultTexts& space_result_texts();
const LoadTexts& space_force_texts();

}  // namespace truss

#endif  // SPACTR_SPACE_VARIANT_H_
