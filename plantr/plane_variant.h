// PLANTR's variant of the shared routines and the texts that make it up.
#ifndef PLANTR_PLANE_VARIANT_H_
#define PLANTR_PLANE_VARIANT_H_

#include "model/input_texts.h"
#include "model/result_texts.h"
#include "model/variant.h"

namespace truss {

const Variant& plane_variant();

const InputTexts& plane_input_texts();
const ResultTexts& plane_result_texts();
// The four kinds of action, by load type.
const LoadTexts& nodal_force_texts();
const LoadTexts& forced_displacement_texts();
const LoadTexts& temperature_texts();
const LoadTexts& length_error_texts();

}  // namespace truss

#endif  // PLANTR_PLANE_VARIANT_H_
