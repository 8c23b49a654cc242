// Never linked: CTest compiles it with one fault defined at a time, and the
// build must stop on the format's fault; with none defined it must build.
#include "format/format.h"

namespace truss {

#if defined(UNKNOWN_DESCRIPTOR)
[[maybe_unused]] constexpr Format kNodePrompt = "(5x,'Nodo ',q3,' : ')"_fmt;
#elif defined(NO_MATCHING_PARENTHESIS)
[[maybe_unused]] constexpr Format kTitlePrompt = R"f((//,5x,'Título de la corrida ',\)f"_fmt;
#elif defined(UNTERMINATED_QUOTE)
[[maybe_unused]] constexpr Format kTitlePrompt = R"f((//,5x,'Título de la corrida ,\))f"_fmt;
#elif defined(E_WITHOUT_DECIMALS)
[[maybe_unused]] constexpr Format kThermalRow = "(8x,f2.0,5x,e12.0,6x,f8.3,8x,f8.3)"_fmt;
#else
[[maybe_unused]] constexpr Format kTitlePrompt = R"f((//,5x,'Título de la corrida ',\))f"_fmt;
#endif

}  // namespace truss
