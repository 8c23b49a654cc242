// The logo screen: block-letter banner with its shadow, labels and credits.
#include <array>

#include "shell/kova.h"
#include "shell/logo_credits.h"
#include "shell/utf8.h"

namespace kova {
namespace {

// Paints the opening screen and waits for one key. KOVA0() clears and frames the screen, then lays
// down the shadow (with colours only), the banner and the labels and credits, in that order,
// because later writes cover earlier ones. Shadow and banner come from the same letter table
// through draw_banner(), which takes its main colour from whatever is current on `screen`.
constexpr std::string_view kShadowColour = "R/B, N/W, , , W/R";

// The four letters of the name, eight rows each, in the banner's columns.
struct BannerLetter {
  int column;  // of the letter's left edge, banner at its own place
  std::array<const char*, 8> rows;
};

constexpr std::array<BannerLetter, 4> kBanner = {{
    {15,
     {"███   ▄██▀", "███ ▄██▀  ", "███▄██▀   ", "██████    ", "███▀██▄   ", "███ ▀██▄  ",
      "███   ▀██▄", "███    ▀██"}},
    {28,
     {"▄████████▄", "███    ███", "███    ███", "███    ███", "███    ███", "███    ███",
      "███    ███", "▀████████▀"}},
    {41,
     {"███    ███", "███    ███", "███    ███", "▐██    ██▌", " ██▌  ▐██ ", " ▐██  ██▌ ",
      "  ▀████▀  ", "   ▀██▀   "}},
    {54,
     {"   ▄███▄   ", "  ▐██▀██▌  ", "  ██▌ ▐██  ", " ▐██   ██▌ ", " █████████ ", "▐██     ██▌",
      "███     ███", "███     ███"}},
}};
constexpr int kBannerRow = 1;
// Equals the first letter's column in the table, so that draw_banner()'s `column` is the banner's
// left edge.
constexpr int kBannerColumn = 15;

}  // namespace

void Kova::draw_banner(int row, int column, bool shaping_in_normal_colour) {
  // Only the letters' own cells are written, so whatever lies between them
  // (the shadow, the cleared screen) shows through.
  const Attribute letter = screen.colour().standard();
  ColourSetting normal;
  normal.set(cClrNorm);
  // A half block shows its background in the open half; the normal colour makes that half match
  // the screen instead of the letter's background.
  const Attribute shaping = shaping_in_normal_colour ? normal.standard() : letter;
  for (const BannerLetter& glyphs : kBanner) {
    for (int r = 0; r < static_cast<int>(glyphs.rows.size()); ++r) {
      // Decoded first so that `c` counts cells, not UTF-8 bytes.
      const std::u32string cells = decode_utf8(glyphs.rows[r]);
      for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        if (cells[c] == U' ') continue;
        // Table columns are absolute, so the banner's own place is taken off: for the shadow at
        // 16, the letter at 41 starts at 16 + 41 - 15 = 42.
        const int at_column = column + glyphs.column - kBannerColumn + c;
        screen.write(row + r, at_column, std::u32string(1, cells[c]),
                     cells[c] == U'█' ? letter : shaping);
      }
    }
  }
}

void Kova::KOVA0() {
  screen.set_colour(cClrNorm);
  screen.clear_all();
  draw_date_and_time();
  screen.box(1, 0, 24, 79, kDoubleFrame);
  // The banner's first row lies on the top border, which would otherwise show between the letters.
  screen.clear(1, 8, 1, 71);
  if (laColor) {
    cClrLogo = "G/R, N/W, , , W/R";
    KOVA0A();
  } else {
    cClrLogo = "W/N, N/W, , , W/R";
  }
  KOVA0B();
  KOVA0C();
  // Starts from the row where KOVA0C() left the cursor, so the order of the credits matters.
  screen.place_cursor(screen.cursor_row() + 1, 0);
  const int key = terminal_.read_key(screen);
  // Only printable ASCII is echoed: "A" (65) is, Enter (13) and kUnknown (-1) are not.
  if (key >= 32 && key <= 126) {
    screen.write(screen.cursor_row(), screen.cursor_column(),
                 std::string(1, static_cast<char>(key)));
    terminal_.show(screen);
  }
}

// Must run before KOVA0B(): one row down and one column right, the shadow stays visible only where
// the banner does not cover it.
void Kova::KOVA0A() {
  screen.set_colour(kShadowColour);
  draw_banner(kBannerRow + 1, kBannerColumn + 1, false);
}

void Kova::KOVA0B() {
  screen.set_colour(cClrLogo);
  draw_banner(kBannerRow, kBannerColumn, true);
  screen.set_colour(cClrNorm);
}

void Kova::KOVA0C() {
  screen.set_colour(cClrMenR);
  screen.write(12, 6, " Programas de cálculo de la obra: ");
  screen.write(16, 32, " Programadores ");
  screen.set_colour(cClrAvFl);
  screen.write(23, 43, " Oprima una tecla para continuar ");
  screen.set_colour(cClrNorm);
  for (const PlacedText& credit : {kCreditBookTitle, kCreditAuthors, kCreditProgrammers,
                                   kCreditInstitutions, kCreditRights, kCreditMenus}) {
    screen.write(credit.row, credit.column, credit.text);
  }
}

}  // namespace kova
