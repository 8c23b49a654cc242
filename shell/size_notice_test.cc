// Tests of the notice for a terminal smaller than the screen.
#include "shell/size_notice.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

using Lines = std::vector<std::string>;

// Checks the folded notice against exact lines at two sizes, then against general properties at
// each width from 1 to 79. At 79 columns the first sentence takes 76 characters, so the next word
// has to open a second line.
TEST(SizeNotice, SaysTheSizeItHasAndTheSizeItNeeds) {
  EXPECT_EQ(size_notice(79, 24),
            (Lines{"La terminal mide 79 x 24 (columnas x filas); KOVA necesita al menos 80 x 25.",
                   "Agrande la ventana para continuar."}));
  // With "filas);" the first line would have 44 characters, so the word opens the second line,
  // which then ends at 39.
  EXPECT_EQ(size_notice(40, 10), (Lines{"La terminal mide 40 x 10 (columnas x",
                                        "filas); KOVA necesita al menos 80 x 25.",
                                        "Agrande la ventana para continuar."}));
}

TEST(SizeNotice, FoldsToAnyWidthWithoutSplittingASizeThatFits) {
  for (int columns = 1; columns < 80; ++columns) {
    SCOPED_TRACE(columns);
    const std::string whole = "La terminal mide " + std::to_string(columns) +
                              " x 3 (columnas x filas); KOVA necesita al menos 80 x 25."
                              " Agrande la ventana para continuar.";
    const Lines lines = size_notice(columns, 3);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.empty());
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns));
      // Below 10 columns "continuar.", ten characters long, is cut, and joining its pieces with
      // blanks would not give the text back.
      if (columns >= 10) joined += (joined.empty() ? "" : " ") + line;
    }
    // Wide enough for its longest word, the notice folds at blanks only.
    if (columns >= 10) {
      EXPECT_EQ(joined, whole);
    }
  }
}

}  // namespace
}  // namespace kova
