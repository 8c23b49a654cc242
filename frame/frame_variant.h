// DERIZ's variant of the shared routines and the texts that make it up.
#ifndef FRAME_FRAME_VARIANT_H_
#define FRAME_FRAME_VARIANT_H_

#include "truss/input_texts.h"
#include "truss/result_texts.h"
#include "truss/variant.h"

namespace truss {

const Variant& frame_variant();

const InputTexts& frame_input_texts();
const ResultTexts& frame_result_texts();
const LoadTexts& frame_force_texts();

}  // namespace truss

#endif  // FRAME_FRAME_VARIANT_H_
