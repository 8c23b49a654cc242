// Finding the keyword lines of the blocks after the loads.
#include "channels/keyword_blocks.h"

#include <cctype>
#include <charconv>

#include "channels/channel_numbers.h"
#include "channels/data_error.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "platform/io_error.h"

namespace truss {
namespace {

// Reads the data one line ahead and splits a line into a keyword in capitals and the rest. next_
// holds a line that was read but not taken: peek() and peek_here() fill it, take() and take_line()
// empty it, and ended_ remembers that the data ran out. peek() passes over blank lines, while
// peek_here() stops at one and gives it an empty keyword. take(), take_count() and
// refuse_unexpected() dereference peek(), so they need a line to be there.
constexpr Format kLine = "(A)"_fmt;

bool blank(char c) { return c == ' ' || c == '\t' || c == ','; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> read_data_line() {
  std::string line;
  try {
    read(kInputUnit, kLine, {&line});
  } catch (const IoError& error) {
    if (error.end_of_data) return std::nullopt;
    throw;
  }
  return line;
}

namespace {

// " nodos, 2 " gives the keyword "NODOS" and the rest "2", with the whole line kept in text.
KeywordLine keyword_line(std::string line) {
  const std::string_view text = trimmed(line);
  std::size_t end = 0;
  while (end < text.size() && !blank(text[end])) ++end;
  KeywordLine keyword;
  for (const char c : text.substr(0, end)) {
    // toupper() is undefined for negative values, which bytes of accented letters can be where
    // char is signed.
    keyword.keyword += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  keyword.rest = std::string(trimmed(text.substr(end)));
  // Must be asked before another record is read, while the channel still stands on this line.
  keyword.line = io().input(kInputUnit).line_number();
  // Moved last, since the view used above points into line.
  keyword.text = std::move(line);
  return keyword;
}

}  // namespace

const KeywordLine* KeywordBlocks::peek_here() {
  if (next_) return &*next_;
  if (ended_ || input_mode != 1) return nullptr;
  std::optional<std::string> line =
      io().input(kInputUnit).at_end() ? std::nullopt : read_data_line();
  if (!line) {
    ended_ = true;
    return nullptr;
  }
  next_ = keyword_line(std::move(*line));
  return &*next_;
}

std::optional<std::string> KeywordBlocks::take_line() {
  if (next_) {
    // A line already peeked at comes first, so reading on by plain lines loses none.
    std::string text = std::move(next_->text);
    next_.reset();
    return text;
  }
  return read_data_line();
}

const KeywordLine* KeywordBlocks::peek() {
  // A blank line kept by peek_here() is passed over as any other.
  if (next_ && next_->keyword.empty()) next_.reset();
  if (next_) return &*next_;
  // The keyboard's dialogue has no blocks.
  if (ended_ || input_mode != 1) return nullptr;
  for (;;) {
    // The end of the file is found without its exception, whose first
    // throw costs a run without blocks as much as its analysis.
    std::optional<std::string> line =
        io().input(kInputUnit).at_end() ? std::nullopt : read_data_line();
    if (!line) {
      ended_ = true;
      return nullptr;
    }
    if (trimmed(*line).empty()) continue;
    next_ = keyword_line(std::move(*line));
    return &*next_;
  }
}

KeywordLine KeywordBlocks::take() {
  KeywordLine line = *peek();
  next_.reset();
  return line;
}

std::int32_t KeywordBlocks::take_count() {
  const KeywordLine line = take();
  std::string_view rest = line.rest;
  std::size_t end = 0;
  while (end < rest.size() && !blank(rest[end])) ++end;
  const std::string_view word = rest.substr(0, end);
  // Wider than the result, so 3000000000 still parses and is refused by the range check. "2x"
  // stops at the x and is refused as no number; "2,5" counts as 2, because the comma ends the
  // word.
  std::int64_t count = 0;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), count);
  if (word.empty() || error != std::errc() || stop != word.data() + word.size()) {
    refuse("la línea " + line.keyword + " debe llevar su número de registros (" + line.keyword +
           " 2), y lleva \"" + std::string(line.rest) + "\"");
  }
  if (count < 1 || count > INT32_MAX) {
    refuse("el número de " + line.keyword + " es " + std::string(word) + " y debe ser 1 o mayor");
  }
  return static_cast<std::int32_t>(count);
}

void KeywordBlocks::refuse_unexpected(std::string_view expected) {
  // Copies the line without taking it, so next_ still holds it.
  const KeywordLine line = *peek();
  refuse("se esperaba " + std::string(expected) + " y la línea dice \"" + line.keyword +
         (line.rest.empty() ? "" : " " + line.rest) + "\"");
}

}  // namespace truss
