// DERIZ's variant of the shared routines and the texts that make it up.
#ifndef DERIZ_FRAME_VARIANT_H_
#define DERIZ_FRAME_VARIANT_H_

#include "model/input_texts.h"
#include "model/result_texts.h"
#include "model/variant.h"

namespace frame {

const truss::Variant& frame_variant();

const truss::InputTexts& frame_input_texts();
const truss::ResultTexts& frame_result_texts();
const truss::LoadTexts& frame_force_texts();

}  // namespace frame

#endif  // DERIZ_FRAME_VARIANT_H_
