// Tests of the index of member actions: each member's rows in row order.
#include "model/action_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace truss {
namespace {

// The rows of a member as the index chains them.
std::vector<std::int32_t> rows_of(const ActionIndex& index, std::int32_t member) {
  std::vector<std::int32_t> rows;
  for (std::int32_t row = index.first(member); row != 0; row = index.next(row)) rows.push_back(row);
  return rows;
}

// Two words per row, the member number first as a real.
std::vector<Word> table(const std::vector<float>& members) {
  std::vector<Word> words;
  for (float m : members) {
    words.push_back(Word{.r = m});
    words.push_back(Word{.r = 99.0f});
  }
  return words;
}

TEST(ActionIndex, ChainsEachMembersRowsInRowOrderAndSkipsRowsNamingNoMember) {
  ActionIndex index(100);
  const std::vector<Word> rows = table(
      {2.0f, 3.9f, 2.0f, 0.0f, -1.0f, 4.0f, 2.5f, std::numeric_limits<float>::quiet_NaN(), 1.0f});
  index.build(rows.data(), 2, 9, 3);
  EXPECT_EQ(rows_of(index, 1), (std::vector<std::int32_t>{9}));
  EXPECT_EQ(rows_of(index, 2), (std::vector<std::int32_t>{1, 3, 7}));
  EXPECT_EQ(rows_of(index, 3), (std::vector<std::int32_t>{2}));

  // Built again over other tables, nothing of the first remains.
  const std::vector<Word> fewer = table({1.0f});
  index.build(fewer.data(), 2, 1, 2);
  EXPECT_EQ(rows_of(index, 1), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(rows_of(index, 2).empty());
  index.build(fewer.data(), 2, 0, 2);
  EXPECT_TRUE(rows_of(index, 1).empty());
}

}  // namespace
}  // namespace truss
