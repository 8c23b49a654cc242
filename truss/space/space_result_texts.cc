// The space program's report texts.
#include "truss/result_texts.h"

namespace truss {

const ResultTexts& space_result_texts() {
  static const ResultTexts kTexts{};
  return kTexts;
}

}  // namespace truss
