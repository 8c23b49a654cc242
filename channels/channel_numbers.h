// The channel numbers of the analysis programs and where the problem data
// come from: what the driver sets up and every section routine reads.
#ifndef CHANNELS_CHANNEL_NUMBERS_H_
#define CHANNELS_CHANNEL_NUMBERS_H_

#include <cstdint>

namespace truss {

inline constexpr int kConsoleUnit = 0;
inline constexpr int kScratchUnit = 1;
inline constexpr int kInputUnit = 5;
inline constexpr int kOutputUnit = 6;

// Where the problem data come from: 0 the keyboard, 1 a data file. Set once
// by the input dialogue; read by every input routine.
extern std::int32_t input_mode;

}  // namespace truss

#endif  // CHANNELS_CHANNEL_NUMBERS_H_
