// The texts of the results report that differ between the programs.
//
// The report routine is shared; each program's folder fills one of these
// with its headings and line formats, and the routine takes them from the
// variant of the run in progress.
#ifndef TRUSS_RESULT_TEXTS_H_
#define TRUSS_RESULT_TEXTS_H_

#include "truss/format.h"

namespace truss {

struct ResultTexts {
  Format displacement_heading;
  Format reaction_heading;
  Format reaction_line;
  Format member_heading;
  Format member_line;
};

const ResultTexts& plane_result_texts();
const ResultTexts& space_result_texts();

}  // namespace truss

#endif  // TRUSS_RESULT_TEXTS_H_
