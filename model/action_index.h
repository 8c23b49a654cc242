// Each member's rows of a table of member actions, in row order.
//
// Assembly and the precision check ask for the actions on every member;
// scanning the whole table for each member made those stages grow with the
// square of the members. The index is a chain per member through the
// table's rows, built in one pass. Its storage is sized once, before a
// problem is read, to what the work array can hold (members and rows each
// take at least two words there), so building it allocates nothing.
#ifndef MODEL_ACTION_INDEX_H_
#define MODEL_ACTION_INDEX_H_

#include <cstdint>
#include <vector>

#include "model/work_array.h"

namespace truss {

class ActionIndex {
 public:
  explicit ActionIndex(std::int64_t words);

  // Room for the tables of a work array of `words` words, made before the
  // problem is read so that building allocates nothing.
  void reserve(std::int64_t words);

  // Chains the rows (row_words each, the member number as a real in the
  // first word) to their members 1..members; a row naming no member is left
  // out, as a scan would pass it by.
  void build(const Word* rows, int row_words, std::int32_t row_count, std::int32_t members);

  // The member's first row (from 1), and the row after `row`; 0 ends.
  std::int32_t first(std::int32_t member) const { return links_[static_cast<std::size_t>(member)]; }
  std::int32_t next(std::int32_t row) const {
    return links_[next_ + static_cast<std::size_t>(row)];
  }

 private:
  std::vector<std::int32_t> links_;  // first row of each member, then the row after each row
  std::size_t next_ = 0;
};

// The run's index, sized for the default work array on its first use; the
// driver makes its room before the problem is read.
ActionIndex& action_index();

}  // namespace truss

#endif  // MODEL_ACTION_INDEX_H_
