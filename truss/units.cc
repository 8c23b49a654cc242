// The one program-wide variable of the analysis programs.
#include "truss/units.h"

namespace truss {

std::int32_t input_mode = 0;

}  // namespace truss
