// The console through ncursesw: colours, glyphs, keys and handing the
// terminal over to another program.
#include "shell/curses_terminal.h"

#include <curses.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "shell/keys.h"
#include "shell/size_notice.h"

namespace kova {
namespace {

// What the signal handler needs to put the terminal back, prepared while
// the terminal is opened: a handler may only write bytes and set modes.
termios g_normal_modes{};
char g_reset_sequence[256];
std::size_t g_reset_length = 0;
// The part of the reset sequence that still matters once the full-screen
// buffer has been left (everything but leaving it).
std::size_t g_plain_reset_length = 0;
volatile std::sig_atomic_t g_full_screen = 0;
// Every signal whose default is to end the process, so that none of them
// leaves the terminal in full-screen mode (SIGQUIT did).
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGABRT, SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};

extern "C" void restore_terminal_and_end(int signal_number) {
  const std::size_t length = g_full_screen ? g_reset_length : g_plain_reset_length;
  if (length > 0) {
    [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, g_reset_sequence, length);
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &g_normal_modes);
  // The process now ends by the signal, as its sender expects.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
}

bool is_string(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

bool too_small() { return LINES < Screen::kRows || COLS < Screen::kColumns; }

// Appends a terminfo string without its padding marks ("$<5>"): a terminal
// emulator needs no delays.
void add_to_reset_sequence(const char* name) {
  const char* text = tigetstr(name);
  if (!is_string(text)) return;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      while (*c != '\0' && *c != '>') ++c;
      if (*c == '\0') break;
      continue;
    }
    if (g_reset_length < sizeof g_reset_sequence) g_reset_sequence[g_reset_length++] = *c;
  }
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = restore_terminal_and_end;
  // A second signal waits until the first has put the terminal back.
  sigemptyset(&action.sa_mask);
  for (int signal_number : kEndingSignals) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = SA_RESETHAND;
  for (int signal_number : kEndingSignals) sigaction(signal_number, &action, nullptr);
}

void remove_signal_handlers() {
  for (int signal_number : kEndingSignals) std::signal(signal_number, SIG_DFL);
}

// How long a started program may take to end after a signal was passed on
// to it, before its process group is killed.
constexpr std::chrono::seconds kPassedSignalLimit{5};

// Reaps what of `child` (or, with `whole_group`, of its process group) has
// ended; a stopped process is set going again, as the shell has no job
// control. True when nothing is left to wait for.
bool reap_ended(pid_t child, bool whole_group) {
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(whole_group ? -child : child, &status, WNOHANG | WUNTRACED);
    if (ended > 0 && WIFSTOPPED(status)) ::kill(-child, SIGCONT);
    if (ended > 0 || (ended < 0 && errno == EINTR)) continue;
    return ended < 0;
  }
}

// Waits until `child`, the leader of a process group of its own, has ended,
// with the ending signals and SIGCHLD blocked (`awaited`). An ending signal
// that comes meanwhile is passed on to the group; then every process of the
// group is waited for, orphans being handed to this process to reap, and
// the signal is returned. 0 when the child ended by itself.
int wait_for_group(pid_t child, const sigset_t& awaited) {
  int passed = 0;
  std::chrono::steady_clock::time_point limit;
  for (;;) {
    if (reap_ended(child, passed != 0)) return passed;
    if (passed != 0 && std::chrono::steady_clock::now() >= limit) {
      ::kill(-child, SIGKILL);
      while (::waitpid(-child, nullptr, 0) > 0 || errno == EINTR) {
      }
      return passed;
    }
    const timespec pause = passed != 0 ? timespec{0, 50'000'000} : timespec{1, 0};
    const int signal_number = ::sigtimedwait(&awaited, nullptr, &pause);
    if (signal_number <= 0 || signal_number == SIGCHLD) continue;
    if (passed == 0) {
      passed = signal_number;
      limit = std::chrono::steady_clock::now() + kPassedSignalLimit;
      ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ::kill(-child, signal_number);
    ::kill(-child, SIGCONT);
  }
}

// Runs `command` through /bin/sh -c in a process group of its own, which
// holds the terminal while it runs (so that Ctrl+C reaches it alone), and
// waits for it as wait_for_group() does.
int run_in_own_group(const char* command) {
  sigset_t awaited;
  sigemptyset(&awaited);
  for (int signal_number : kEndingSignals) sigaddset(&awaited, signal_number);
  sigaddset(&awaited, SIGCHLD);
  // Handing the terminal over and back from outside its foreground group
  // needs SIGTTOU held back.
  sigset_t blocked = awaited;
  sigaddset(&blocked, SIGTTOU);
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &blocked, &previous);
  const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
  const bool hand_over = foreground == ::getpgrp();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    if (hand_over) ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    for (int signal_number : kEndingSignals) std::signal(signal_number, SIG_DFL);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    ::execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int passed = 0;
  if (child > 0) {
    // Both sides set the group, whichever runs first.
    ::setpgid(child, child);
    if (hand_over) ::tcsetpgrp(STDIN_FILENO, child);
    passed = wait_for_group(child, awaited);
    if (hand_over) ::tcsetpgrp(STDIN_FILENO, foreground);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return passed;
}

// PC colour numbers (blue 1, green 2, red 4) in curses' order (red 1, blue 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Key codes above every code ncurses gives out itself.
constexpr int kFirstOwnKeyCode = 0x5000;

struct ExtraKey {
  const char* capability;    // extended terminfo name, when the entry has it
  const char* sequences[2];  // what common terminals send
  int code;
};
constexpr ExtraKey kExtraKeys[] = {
    {"kPRV5", {"\033[5;5~", "\033[5^"}, key::kCtrlPgUp},
    {"kNXT5", {"\033[6;5~", "\033[6^"}, key::kCtrlPgDn},
};

// ncurses key codes to PC key codes for the extra keys, filled when opened.
int g_extra_key_codes[8];
int g_extra_key_values[8];
int g_extra_key_count = 0;

void bind_sequence(const char* sequence, int value, int& next_code) {
  if (g_extra_key_count >= static_cast<int>(std::size(g_extra_key_codes))) return;
  int code = key_defined(sequence);
  if (code < 0) return;  // a prefix of another key: leave the terminal's own meaning
  if (code == 0) {
    code = next_code++;
    if (define_key(sequence, code) != OK) return;
  }
  g_extra_key_codes[g_extra_key_count] = code;
  g_extra_key_values[g_extra_key_count] = value;
  ++g_extra_key_count;
}

}  // namespace

CursesTerminal::~CursesTerminal() { close(); }

bool CursesTerminal::open(std::string& error) {
  if (::tcgetattr(STDIN_FILENO, &g_normal_modes) != 0) {
    error = "no se pueden leer los modos de la terminal";
    return false;
  }
  SCREEN* const opened = newterm(nullptr, stdout, stdin);
  if (opened == nullptr) {
    error = "el tipo de terminal (TERM) no se reconoce";
    return false;
  }
  // Without cursor addressing curses draws the screen as a stream of lines.
  if (!is_string(tigetstr("cup"))) {
    endwin();
    delscreen(opened);
    const char* type = std::getenv("TERM");
    error = std::string("la terminal (TERM=") + (type != nullptr ? type : "") +
            ") no puede colocar el cursor; KOVA necesita una terminal de pantalla completa, "
            "de 80 x 25 o más, que pueda colocarlo en cualquier fila y columna";
    return false;
  }
  open_ = true;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(50);
  if (has_colors() && start_color() == OK) {
    // Every cell has colours of its own; with the terminal's defaults known
    // to curses, endwin() leaves the last row as it was drawn instead of
    // clearing it in those defaults.
    use_default_colors();
    colours_ = true;
    sixteen_colours_ = COLORS >= 16;
  }
  define_extra_keys();

  g_reset_length = 0;
  add_to_reset_sequence("sgr0");
  add_to_reset_sequence("cnorm");
  add_to_reset_sequence("rmkx");
  g_plain_reset_length = g_reset_length;
  add_to_reset_sequence("rmcup");
  install_signal_handlers();
  return true;
}

void CursesTerminal::close() {
  if (!open_) return;
  endwin();
  g_full_screen = 0;
  remove_signal_handlers();
  open_ = false;
}

void CursesTerminal::define_extra_keys() {
  int next_code = kFirstOwnKeyCode;
  g_extra_key_count = 0;
  for (const ExtraKey& extra : kExtraKeys) {
    const char* own = tigetstr(extra.capability);
    if (is_string(own)) bind_sequence(own, extra.code, next_code);
    for (const char* sequence : extra.sequences) bind_sequence(sequence, extra.code, next_code);
  }
}

void CursesTerminal::render(Attribute attribute, unsigned& attributes, short& pair) {
  const int foreground = foreground_of(attribute);
  const int background = background_of(attribute) & 7;
  const bool bright = foreground >= 8;
  attributes = A_NORMAL;
  pair = 0;
  if (!colours_) {
    // Without colours, a light background is shown inverted.
    if (background == 7 && (foreground & 7) != 7) attributes |= A_REVERSE;
    if (bright) attributes |= A_BOLD;
    return;
  }
  short curses_foreground = kCursesColour[foreground & 7];
  if (bright) {
    if (sixteen_colours_) {
      curses_foreground = static_cast<short>(curses_foreground + 8);
    } else {
      attributes |= A_BOLD;
    }
  }
  const Attribute key = make_attribute(curses_foreground, background);
  if (const auto found = pairs_.find(key); found != pairs_.end()) {
    pair = found->second;
    return;
  }
  const int next = static_cast<int>(pairs_.size()) + 1;
  if (next >= COLOR_PAIRS) return;
  if (init_pair(static_cast<short>(next), curses_foreground, kCursesColour[background]) != OK)
    return;
  pairs_[key] = pair = static_cast<short>(next);
}

void CursesTerminal::show_size_notice() {
  erase();
  attrset(A_NORMAL);
  const std::vector<std::string> notice = size_notice(COLS, LINES);
  for (int row = 0; row < LINES && row < static_cast<int>(notice.size()); ++row) {
    mvaddnstr(row, 0, notice[row].c_str(), COLS);
  }
  curs_set(0);
  refresh();
}

void CursesTerminal::show(const Screen& screen) {
  g_full_screen = 1;
  if (too_small()) {
    show_size_notice();
    return;
  }
  const int fitting_rows = std::min(LINES, Screen::kRows);
  const int fitting_columns = std::min(COLS, Screen::kColumns);
  for (int row = 0; row < fitting_rows; ++row) {
    for (int column = 0; column < fitting_columns; ++column) {
      const Cell& cell = screen.at(row, column);
      unsigned attributes;
      short pair;
      render(cell.attribute, attributes, pair);
      const bool printable = cell.glyph >= 32 && cell.glyph != 127;
      const wchar_t glyph[2] = {printable ? static_cast<wchar_t>(cell.glyph) : L'?', L'\0'};
      cchar_t character;
      setcchar(&character, glyph, attributes, pair, nullptr);
      // The bottom-right cell reports an error though it is written.
      mvadd_wch(row, column, &character);
    }
  }
  const bool cursor_fits = screen.cursor_row() >= 0 && screen.cursor_row() < fitting_rows &&
                           screen.cursor_column() >= 0 && screen.cursor_column() < fitting_columns;
  if (screen.cursor_visible() && cursor_fits) {
    curs_set(1);
    move(screen.cursor_row(), screen.cursor_column());
  } else {
    curs_set(0);
  }
  refresh();
}

int CursesTerminal::translate_key(int status, unsigned key) const {
  if (status == OK) {
    if (key == '\n' || key == '\r') return key::kEnter;
    if (key == 127) return key::kBackspace;
    return static_cast<int>(key);
  }
  switch (key) {
    case KEY_UP:
      return key::kUp;
    case KEY_DOWN:
      return key::kDown;
    case KEY_LEFT:
      return key::kLeft;
    case KEY_RIGHT:
      return key::kRight;
    case KEY_HOME:
    case KEY_A1:
      return key::kHome;
    case KEY_END:
    case KEY_C1:
      return key::kEnd;
    case KEY_PPAGE:
    case KEY_A3:
      return key::kPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return key::kPgDn;
    case KEY_ENTER:
      return key::kEnter;
    case KEY_IC:
      return key::kInsert;
    case KEY_DC:
      return key::kDelete;
    case KEY_BACKSPACE:
      return key::kBackspace;
    default:
      break;
  }
  for (int i = 0; i < g_extra_key_count; ++i) {
    if (g_extra_key_codes[i] == static_cast<int>(key)) return g_extra_key_values[i];
  }
  return key::kUnknown;
}

int CursesTerminal::read_key(const Screen& shown) {
  last_shown_ = std::make_unique<Screen>(shown);
  show(*last_shown_);
  int failures = 0;
  for (;;) {
    wint_t key = 0;
    const int status = get_wch(&key);
    if (status == ERR) {
      // Interrupted reads come back; a terminal that keeps failing is gone.
      if (errno != EINTR && ++failures > 100) throw std::runtime_error("se perdió la terminal");
      continue;
    }
    failures = 0;
    if (status == KEY_CODE_YES && key == KEY_RESIZE) {
      clear();
      show(*last_shown_);
      continue;
    }
    // A key pressed with the screen out of sight is not taken.
    if (too_small()) continue;
    return translate_key(status, key);
  }
}

void CursesTerminal::wait_for_key_in_normal_mode() {
  termios normal{};
  if (::tcgetattr(STDIN_FILENO, &normal) != 0) return;
  termios single_key = normal;
  single_key.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  single_key.c_iflag &= ~(IXON | ICRNL);
  single_key.c_cc[VMIN] = 1;
  single_key.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &single_key);
  // One read takes the whole of a key, escape sequences included.
  char bytes[64];
  while (::read(STDIN_FILENO, bytes, sizeof bytes) < 0 && errno == EINTR) {
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &normal);
}

void CursesTerminal::run_command(const char* command, std::string_view pause_notice) {
  endwin();
  g_full_screen = 0;
  const char* foreground_sequence = tigetstr("setaf");
  const char* background_sequence = tigetstr("setab");
  const bool plain_colour =
      colours_ && is_string(foreground_sequence) && is_string(background_sequence);
  // endwin() leaves the terminal's own default colours; the child starts
  // in white on black, as the menus set it.
  const auto set_plain_colour = [&] {
    if (!plain_colour) return;
    std::fflush(stdout);
    putp(tiparm(foreground_sequence, COLOR_WHITE));
    putp(tiparm(background_sequence, COLOR_BLACK));
  };
  set_plain_colour();
  std::fflush(stdout);
  const int passed_signal = run_in_own_group(command);
  if (passed_signal != 0) restore_terminal_and_end(passed_signal);

  std::fputc('\n', stdout);
  // The child may have changed the colours.
  set_plain_colour();
  std::fwrite(pause_notice.data(), 1, pause_notice.size(), stdout);
  if (plain_colour) {
    const char* normal = tigetstr("sgr0");
    if (is_string(normal)) putp(normal);
  }
  std::fflush(stdout);
  wait_for_key_in_normal_mode();
  // What a later child writes starts on a line of its own.
  std::fputc('\n', stdout);
  std::fflush(stdout);

  // The next show() takes the terminal back and repaints all of it.
  clearok(curscr, TRUE);
}

}  // namespace kova
