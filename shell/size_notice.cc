// Folding the too-small-terminal notice.
#include "shell/size_notice.h"

#include <algorithm>

#include "shell/screen.h"

namespace kova {
namespace {

// Builds the notice as a list of words and packs them greedily into lines no wider than the
// terminal. A size is one element of the list, blanks included, so the fold moves it to the next
// line whole; a word is cut only when it is wider than a full line.
std::string size(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

std::vector<std::string> size_notice(int width, int height) {
  const std::vector<std::string> words = {
      "La",        "terminal", "mide",    size(width, height),
      "(columnas", "x",        "filas);", "KOVA",
      "necesita",  "al",       "menos",   size(Screen::kColumns, Screen::kRows) + ".",
      "Agrande",   "la",       "ventana", "para",
      "continuar."};
  // A width of zero or below folds as 1: with a fold of 0 the cutting loop below would take
  // nothing off the word and never end.
  const std::size_t fold = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines(1);
  for (const std::string& word : words) {
    std::string rest = word;
    if (!lines.back().empty()) {
      if (lines.back().size() + 1 + rest.size() <= fold) {
        lines.back() += ' ' + rest;
        continue;
      }
      lines.emplace_back();
    }
    while (rest.size() > fold) {
      lines.back() = rest.substr(0, fold);
      rest.erase(0, fold);
      lines.emplace_back();
    }
    lines.back() = rest;
  }
  return lines;
}

}  // namespace kova
