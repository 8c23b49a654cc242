// Zeroed areas of every size, and work arrays made of them.
#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "model/work_array.h"

namespace truss {
namespace {

// Either side of the size from which areas are mapped on their own.
TEST(LargePages, AreasOfEverySizeAreZeroedAndWritable) {
  for (const std::size_t bytes :
       {std::size_t{0}, std::size_t{1}, std::size_t{4096}, (std::size_t{4} << 20) - 1,
        std::size_t{4} << 20, (std::size_t{9} << 20) + 12}) {
    auto* area = static_cast<unsigned char*>(allocate_zeroed(bytes));
    ASSERT_NE(area, nullptr) << bytes;
    for (std::size_t i = 0; i < bytes; i += 4093) EXPECT_EQ(area[i], 0) << bytes << " " << i;
    if (bytes > 0) {
      EXPECT_EQ(area[bytes - 1], 0) << bytes;
      std::memset(area, 0x5a, bytes);
    }
    free_zeroed(area, bytes);
  }
  free_zeroed(nullptr, 1 << 30);
}

TEST(LargePages, ALargeWorkArrayIsZeroCopiesAndKeepsItsOwnWords) {
  WorkArray work(3'000'000);
  EXPECT_EQ(work.at(1)->i, 0);
  EXPECT_EQ(work.at(3'000'000)->i, 0);
  work.at(2'999'999)->r = 1.5f;
  WorkArray copy = work;
  copy.at(2'999'999)->r = 2.5f;
  EXPECT_EQ(work.at(2'999'999)->r, 1.5f);
  WorkArray small;
  small = copy;
  EXPECT_EQ(small.size, 3'000'000);
  EXPECT_EQ(small.at(2'999'999)->r, 2.5f);
}

}  // namespace
}  // namespace truss
