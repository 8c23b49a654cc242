// Each member's rows of a table of member actions, in row order.
#include "model/action_index.h"

#include <algorithm>
#include <cstddef>

namespace truss {

ActionIndex::ActionIndex(std::int64_t words) { reserve(words); }

void ActionIndex::reserve(std::int64_t words) {
  links_.reserve(static_cast<std::size_t>(words) + 2);
}

void ActionIndex::build(const Word* rows, int row_words, std::int32_t row_count,
                        std::int32_t members) {
  const auto member_count = static_cast<std::size_t>(std::max(members, 0));
  const auto row_total = static_cast<std::size_t>(std::max(row_count, 0));
  next_ = member_count + 1;
  // Within the reserved room whenever the tables fit the work array.
  links_.assign(next_ + row_total + 1, 0);
  // Rows taken last to first and put at the head of their member's chain
  // leave each chain in row order.
  for (std::size_t row = row_total; row >= 1; --row) {
    const std::int32_t member =
        integer_part(rows[static_cast<std::ptrdiff_t>(row - 1) * row_words].r);
    if (member < 1 || member > members) continue;
    links_[next_ + row] = links_[static_cast<std::size_t>(member)];
    links_[static_cast<std::size_t>(member)] = static_cast<std::int32_t>(row);
  }
}

ActionIndex& action_index() {
  static ActionIndex index(kWorkWords);
  return index;
}

}  // namespace truss
