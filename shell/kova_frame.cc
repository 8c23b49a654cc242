// Pieces every menu screen is built from: colour sets, frame, help line,
// header, titled panel, separator lines and the light-bar calling sequence.
#include <string>

#include "shell/kova.h"

namespace kova {
namespace {

// Builds a menu screen in layers on the shared `screen`, each layer written over the one before.
// KOVA00() has to fill the colour strings first, as they start empty. draw_menu_screen() then
// clears and frames the screen and leaves the panel colour set for the caller's title;
// begin_menu() and select_menu() enclose the writing of the items.
constexpr std::string_view kTitleBoxFrame = "╔═╗║╣═╠║ ";
// The top row has sides but no line, so the body hangs from the ╠═╣ that closes the title box.
constexpr std::string_view kBodyBoxFrame = "║ ║║╝═╚║ ";

}  // namespace

Kova::Kova(Terminal& terminal, const Clock& clock)
    : terminal_(terminal), clock_(clock), menu_(screen, terminal) {}

void Kova::KOVA00() {
  if (terminal_.can_show_colours()) {
    laColor = true;
    cClrNorm = "G/B, N/W, , , W/R";
    cClrBMnu = "G/N, N/W, , , W/R";
    cClrMenu = "W/N, W/R, , , W/R";
    cClrAvFl = "W+/R, N/W, , , W/R";
    cClrMenR = "W/R, W/R, , , W/R";
  } else {
    cClrNorm = "W/B, N/W, , , W/R";
    cClrBMnu = "W/B, N/W, , , W/R";
    cClrMenu = "W/B, N/W, , , W/R";
    // Without colours the terminal shows a white background inverted, so these N/W marks still
    // stand out from W/B text.
    cClrAvFl = "N+/W, N/W, , , N/W";
    cClrMenR = "N/W, N/W, , , N/W";
  }
}

// Expects `cClrNorm` to be the current colour, since it clears and frames before setting one.
void Kova::KOVADB() {
  screen.clear_all();
  screen.box(1, 0, 22, 79, kDoubleFrame);
  // The gap is 11 cells and the name 9, leaving a blank in the normal colour on each side.
  screen.clear(1, 34, 1, 44);
  screen.set_colour(cClrMenR);
  screen.write(1, 35, " K O V A ");
  screen.set_colour(cClrNorm);
  screen.write(22, 35, " OPCIONES ");
}

void Kova::KOVA01() {
  const std::string text = std::string("Seleccione una opción con v ^ y luego <─┘, o pulse ") +
                           (lMenuNum ? "el número" : "la letra") + " de su opción";
  screen.clear(23, 0, Screen::kRows - 1, Screen::kColumns - 1);
  // The "v" and "^" in the text only hold columns 29 and 31 for the arrows written below;
  // rewording the text before them moves the marks.
  screen.write(23, 3, text);
  screen.set_colour(cClrMenR);
  screen.write(23, 29, "↓");
  screen.write(23, 31, "↑");
  screen.write(23, 41, "<─┘");
  screen.set_colour(cClrNorm);
}

void Kova::draw_date_and_time() {
  const LocalTime now = clock_.now();
  screen.write(0, 3, format_date(now));
  screen.write(0, 72, format_hours_minutes(now));
}

void Kova::draw_screen_header(std::string_view tag, int tag_column) {
  draw_date_and_time();
  screen.write(1, tag_column, tag);
}

void Kova::draw_menu_screen(bool numbered, std::string_view tag, int tag_column, int panel_left,
                            int panel_right, int panel_bottom) {
  KOVADB();
  lMenuNum = numbered;
  KOVA01();
  draw_screen_header(tag, tag_column);
  screen.set_colour(cClrBMnu);
  draw_titled_panel(panel_left, panel_right, panel_bottom);
}

void Kova::draw_titled_panel(int left, int right, int bottom) {
  constexpr int kTop = 3;
  screen.box(kTop, left, kTop + 2, right, kTitleBoxFrame);
  screen.box(kTop + 3, left, bottom, right, kBodyBoxFrame);
}

void Kova::draw_separator(int row, int left, int right) {
  screen.box(row, left, row, right, kSingleFrame);
}

void Kova::begin_menu(int default_item) {
  screen.set_colour(cClrMenu);
  nOpcion = default_item;
  menu_.set_wrap(true);
}

// `nOpcion` goes in as the default item and comes out as the choice; wrapping is then switched off
// again.
void Kova::select_menu() {
  menu_.select(nOpcion);
  screen.set_colour(cClrNorm);
  menu_.set_wrap(false);
}

}  // namespace kova
