// DERIZ's variant of the shared routines and the texts that make it up.
#ifndef FRAME_FRAME_VARIANT_H_
#define FRAME_FRAME_VARIANT_H_

#include "truss/input_texts.h"
#include "truss/result_texts.h"
#include "truss/variant.h"

namespace frame {

const truss::Variant& frame_variant();

const truss::InputTexts& frame_input_texts();
const truss::ResultTexts& frame_result_texts();
const truss::LoadTexts& frame_force_texts();

}  // namespace frame

#endif  // FRAME_FRAME_VARIANT_H_
