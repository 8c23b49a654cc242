// The one program-wide variable of the analysis programs.
#include "channels/channel_numbers.h"

namespace truss {

std::int32_t input_mode = 0;

}  // namespace truss
