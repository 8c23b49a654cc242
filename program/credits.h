// The credits block shown first by both analysis programs.
#ifndef PROGRAM_CREDITS_H_
#define PROGRAM_CREDITS_H_

#include <array>
#include <string_view>

namespace truss {

// Five lines, each stored with the blanks that place it on the screen.
extern const std::array<std::string_view, 5> kCredits;

// Clears the screen (a terminal only) and shows the credits block.
void IMPRIM();

}  // namespace truss

#endif  // PROGRAM_CREDITS_H_
