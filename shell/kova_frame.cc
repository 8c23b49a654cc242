// Pieces every menu screen is built from: colour sets, frame, help line,
// header, titled panel, separator lines and the light-bar calling sequence.
#include <string>

#include "shell/kova.h"

namespace kova {
namespace {

constexpr std::string_view kTitleBoxFrame = "╔═╗║╣═╠║ ";
constexpr std::string_view kBodyBoxFrame = "║ ║║╝═╚║ ";

}  // namespace

Kova::Kova(Terminal& terminal, const Clock& clock)
    : terminal_(terminal), clock_(clock), menu_(screen, terminal) {}

void Kova::KOVA00() {
  if (terminal_.CanShowColours()) {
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
    cClrAvFl = "N+/W, N/W, , , N/W";
    cClrMenR = "N/W, N/W, , , N/W";
  }
}

void Kova::KOVADB() {
  screen.ClearAll();
  screen.Box(1, 0, 22, 79, kDoubleFrame);
  screen.Clear(1, 34, 1, 44);
  screen.SetColour(cClrMenR);
  screen.Write(1, 35, " K O V A ");
  screen.SetColour(cClrNorm);
  screen.Write(22, 35, " OPCIONES ");
}

void Kova::KOVA01() {
  const std::string text = std::string("Seleccione una opción con v ^ y luego <─┘, o pulse ") +
                           (lMenuNum ? "el número" : "la letra") + " de su opción";
  screen.Clear(23, 0, Screen::kRows - 1, Screen::kColumns - 1);
  screen.Write(23, 3, text);
  screen.SetColour(cClrMenR);
  screen.Write(23, 29, "↓");
  screen.Write(23, 31, "↑");
  screen.Write(23, 41, "<─┘");
  screen.SetColour(cClrNorm);
}

void Kova::DrawDateAndTime() {
  const LocalTime now = clock_.Now();
  screen.Write(0, 3, FormatDate(now));
  screen.Write(0, 72, FormatHoursMinutes(now));
}

void Kova::DrawScreenHeader(std::string_view tag, int tag_column) {
  DrawDateAndTime();
  screen.Write(1, tag_column, tag);
}

void Kova::DrawMenuScreen(bool numbered, std::string_view tag, int tag_column, int panel_left,
                          int panel_right, int panel_bottom) {
  KOVADB();
  lMenuNum = numbered;
  KOVA01();
  DrawScreenHeader(tag, tag_column);
  screen.SetColour(cClrBMnu);
  DrawTitledPanel(panel_left, panel_right, panel_bottom);
}

void Kova::DrawTitledPanel(int left, int right, int bottom) {
  constexpr int kTop = 3;
  screen.Box(kTop, left, kTop + 2, right, kTitleBoxFrame);
  screen.Box(kTop + 3, left, bottom, right, kBodyBoxFrame);
}

void Kova::DrawSeparator(int row, int left, int right) { screen.Box(row, left, row, right, kSingleFrame); }

void Kova::BeginMenu(int default_item) {
  screen.SetColour(cClrMenu);
  nOpcion = default_item;
  menu_.set_wrap(true);
}

void Kova::SelectMenu() {
  menu_.Select(nOpcion);
  screen.SetColour(cClrNorm);
  menu_.set_wrap(false);
}

}  // namespace kova
