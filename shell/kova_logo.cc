// The logo screen: block-letter banner with its shadow, labels and credits.
#include <array>

#include "shell/kova.h"
#include "shell/logo_credits.h"
#include "shell/utf8.h"

namespace kova {
namespace {

constexpr std::string_view kShadowColour = "R/B, N/W, , , W/R";

// The four letters of the name, eight rows each, in the banner's columns.
struct BannerLetter {
  int column;  // of the letter's left edge, banner at its own place
  std::array<const char*, 8> rows;
};

constexpr std::array<BannerLetter, 4> kBanner = {{
    {15, {"███   ▄██▀", "███ ▄██▀  ", "███▄██▀   ", "██████    ",
          "███▀██▄   ", "███ ▀██▄  ", "███   ▀██▄", "███    ▀██"}},
    {28, {"▄████████▄", "███    ███", "███    ███", "███    ███",
          "███    ███", "███    ███", "███    ███", "▀████████▀"}},
    {41, {"███    ███", "███    ███", "███    ███", "▐██    ██▌",
          " ██▌  ▐██ ", " ▐██  ██▌ ", "  ▀████▀  ", "   ▀██▀   "}},
    {54, {"   ▄███▄   ", "  ▐██▀██▌  ", "  ██▌ ▐██  ", " ▐██   ██▌ ",
          " █████████ ", "▐██     ██▌", "███     ███", "███     ███"}},
}};
constexpr int kBannerRow = 1;
constexpr int kBannerColumn = 15;

}  // namespace

void Kova::DrawBanner(int row, int column, bool shaping_in_normal_colour) {
  // Only the letters' own cells are written, so whatever lies between them
  // (the shadow, the cleared screen) shows through.
  const Attribute letter = screen.colour().standard();
  ColourSetting normal;
  normal.Set(cClrNorm);
  const Attribute shaping = shaping_in_normal_colour ? normal.standard() : letter;
  for (const BannerLetter& glyphs : kBanner) {
    for (int r = 0; r < static_cast<int>(glyphs.rows.size()); ++r) {
      const std::u32string cells = DecodeUtf8(glyphs.rows[r]);
      for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        if (cells[c] == U' ') continue;
        const int at_column = column + glyphs.column - kBannerColumn + c;
        screen.Write(row + r, at_column, std::u32string(1, cells[c]),
                     cells[c] == U'█' ? letter : shaping);
      }
    }
  }
}

void Kova::KOVA0() {
  screen.SetColour(cClrNorm);
  screen.ClearAll();
  DrawDateAndTime();
  screen.Box(1, 0, 24, 79, kDoubleFrame);
  screen.Clear(1, 8, 1, 71);
  if (laColor) {
    cClrLogo = "G/R, N/W, , , W/R";
    KOVA0A();
  } else {
    cClrLogo = "W/N, N/W, , , W/R";
  }
  KOVA0B();
  KOVA0C();
  screen.PlaceCursor(screen.cursor_row() + 1, 0);
  const int key = terminal_.ReadKey(screen);
  if (key >= 32 && key <= 126) {
    screen.Write(screen.cursor_row(), screen.cursor_column(), std::string(1, static_cast<char>(key)));
    terminal_.Show(screen);
  }
}

void Kova::KOVA0A() {
  screen.SetColour(kShadowColour);
  DrawBanner(kBannerRow + 1, kBannerColumn + 1, false);
}

void Kova::KOVA0B() {
  screen.SetColour(cClrLogo);
  DrawBanner(kBannerRow, kBannerColumn, true);
  screen.SetColour(cClrNorm);
}

void Kova::KOVA0C() {
  screen.SetColour(cClrMenR);
  screen.Write(12, 6, " Programas de cálculo de la obra: ");
  screen.Write(16, 32, " Programadores ");
  screen.SetColour(cClrAvFl);
  screen.Write(23, 43, " Oprima una tecla para continuar ");
  screen.SetColour(cClrNorm);
  for (const PlacedText& credit : {kCreditBookTitle, kCreditAuthors, kCreditProgrammers,
                                   kCreditInstitutions, kCreditRights, kCreditMenus}) {
    screen.Write(credit.row, credit.column, credit.text);
  }
}

}  // namespace kova
