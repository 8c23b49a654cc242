// The blocks that may follow the loads of a data file, each opened by a
// keyword line that carries its count ("CASOS 2").
//
// The data of a block are read by the sections that own it; this reader
// only finds the next keyword line, so that each block's section can see
// whether the block is its own, in the order the data file gives them,
// and leave it to the next section when it is not. One reader serves a
// run, from the first section with blocks to the last. Blank lines between
// blocks are passed over; the end of the file ends the blocks. The blocks
// are read only from a data file: at the keyboard there are none.
#ifndef CHANNELS_KEYWORD_BLOCKS_H_
#define CHANNELS_KEYWORD_BLOCKS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace truss {

struct KeywordLine {
  std::string keyword;  // in upper case
  std::string rest;     // what follows the keyword on its line
  long line = 0;        // its line in the data file
  std::string text;     // the line as it stands, for a line that is no keyword's
};

class KeywordBlocks {
 public:
  // The next keyword line, read once and kept until it is taken; none at
  // the end of the data (or at the keyboard).
  const KeywordLine* peek();
  // Takes the line peek() gave and reads its count, which must be a whole
  // number of at least 1; refuses it otherwise, naming the line.
  std::int32_t take_count();
  // Takes the line peek() gave as it is, for a section that reads what
  // follows its keyword itself.
  KeywordLine take();

  // The very next line as a keyword line (a blank line has no keyword),
  // for a section whose block may follow its records at once and whose
  // next line may as well be a text line (a case's title): read once and
  // kept until it is taken; none at the end of the data.
  const KeywordLine* peek_here();
  // The next line of the data file as it stands (the one kept, if any).
  std::optional<std::string> take_line();

  // Refuses the line peek() gave, which no section took: `expected` says
  // what the data file may hold there ("CASOS o COMBINACIONES").
  [[noreturn]] void refuse_unexpected(std::string_view expected);

 private:
  bool ended_ = false;
  std::optional<KeywordLine> next_;
};

// The next line of the data file as it stands (without its line end), for
// the text lines of a block (a title); none at the end of the data.
std::optional<std::string> read_data_line();

}  // namespace truss

#endif  // CHANNELS_KEYWORD_BLOCKS_H_
