// The texts of the results report that differ between the programs.
#ifndef TRUSS_RESULT_TEXTS_H_
#define TRUSS_RESULT_TEXTS_H_

#include "truss/format.h"

namespace truss {

struct ResultTexts {
};

const ResultTexts& plane_result_texts();
const ResultTexts& space_result_texts();

}  // namespace truss

#endif  // TRUSS_RESULT_TEXTS_H_
