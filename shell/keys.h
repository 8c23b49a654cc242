// Key codes the shell acts on.
//
// A key is one number, as the PC console reports it: printable keys are
// their character code and the cursor keys share their codes with control
// letters (Up is Ctrl+E, PgDn is Ctrl+C, ...). So a control letter acts
// exactly like the key it stands for, with no extra mapping anywhere.
#ifndef SHELL_KEYS_H_
#define SHELL_KEYS_H_

namespace kova::key {

inline constexpr int kHome = 1;       // Ctrl+A
inline constexpr int kPgDn = 3;       // Ctrl+C
inline constexpr int kRight = 4;      // Ctrl+D
inline constexpr int kUp = 5;         // Ctrl+E
inline constexpr int kEnd = 6;        // Ctrl+F
inline constexpr int kDelete = 7;     // Ctrl+G
inline constexpr int kBackspace = 8;  // Ctrl+H
inline constexpr int kTab = 9;        // Ctrl+I
inline constexpr int kEnter = 13;     // Ctrl+M
inline constexpr int kPgUp = 18;      // Ctrl+R
inline constexpr int kLeft = 19;      // Ctrl+S
inline constexpr int kInsert = 22;    // Ctrl+V
inline constexpr int kCtrlW = 23;
inline constexpr int kDown = 24;  // Ctrl+X
inline constexpr int kEsc = 27;
inline constexpr int kCtrlPgDn = 30;
inline constexpr int kCtrlPgUp = 31;
// A key the shell has no code for (function keys and the like).
inline constexpr int kUnknown = -1;

}  // namespace kova::key

#endif  // SHELL_KEYS_H_
