// Data files written as they are made: whole and in order across blocks,
// in place of the earlier file only when complete.
#include "outputs/data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io_error.h"
#include "platform/replaced_file.h"
#include "testing/folder_files.h"

namespace truss {
namespace {

// Pieces of every length, some of them longer than a block, some single
// characters: the whole text they make.
std::string write_pieces(DataFile& file) {
  std::string whole;
  for (int i = 0; i < 3000; ++i) {
    if (i % 5 == 0) {
      const char c = static_cast<char>('A' + i % 26);
      file += c;
      whole += c;
      continue;
    }
    const std::size_t length = i % 997 == 0 ? 70000 + static_cast<std::size_t>(i) : i % 301;
    const std::string piece =
        std::to_string(i) + std::string(length, static_cast<char>('a' + i % 26));
    file += piece;
    whole += piece;
  }
  return whole;
}

class DataFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ReplacedFile::use_unnamed_files(GetParam());
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("data_file_" + std::to_string(::getpid()) + (GetParam() ? "_unnamed" : "_hidden"));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "r.json").string();
    std::ofstream(path_, std::ios::binary) << "{\"antes\": 1}\n";
  }
  void TearDown() override {
    ReplacedFile::use_unnamed_files(true);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
  std::string path_;
};

TEST_P(DataFileTest, ALongTextComesOutWholeAsideOrInPlace) {
  std::filesystem::create_symlink("en_sitio.json", folder_ / "l.json");
  const auto earlier = folder_entries(folder_);
  std::string whole;
  {
    DataFile file(path_);
    whole = write_pieces(file);
    // Many blocks written aside: the earlier text is all there is under the name.
    EXPECT_EQ(folder_entries(folder_).at("r.json"), earlier.at("r.json"));
    file.commit();
  }
  auto after = folder_entries(folder_);
  ASSERT_EQ(after.size(), 2u);
  const std::string& got = after.at("r.json");
  const auto parted = std::mismatch(got.begin(), got.end(), whole.begin(), whole.end());
  EXPECT_TRUE(got == whole) << got.size() << " bytes for " << whole.size() << ", from byte "
                            << parted.first - got.begin();
  // Through a link the file is written in place, as far as it goes.
  {
    DataFile file((folder_ / "l.json").string());
    whole = write_pieces(file);
    file.commit();
  }
  after = folder_entries(folder_);
  EXPECT_EQ(after.at("l.json"), "-> en_sitio.json");
  EXPECT_TRUE(after.at("en_sitio.json") == whole);
}

TEST_P(DataFileTest, ATextNotCommittedLeavesTheEarlierFile) {
  const auto earlier = folder_entries(folder_);
  {
    DataFile file(path_);
    write_pieces(file);
  }  // dropped, as by an error
  EXPECT_TRUE(folder_entries(folder_) == earlier);
}

TEST_P(DataFileTest, AFailedWriteLeavesTheEarlierFile) {
  const auto earlier = folder_entries(folder_);
  std::string whole;
  {
    DataFile file("/dev/null");  // only to know the length
    whole = write_pieces(file);
  }
  // The write that fails is the last one, at commit, or one on the way.
  for (const rlim_t limit : {rlim_t{1000}, rlim_t{200000}, rlim_t{whole.size() - 1}}) {
    const int status = status_under_file_limit(limit, [&] {
      try {
        DataFile file(path_);
        write_pieces(file);
        file.commit();
      } catch (const IoError& error) {
        return error.kind() == IoErrorKind::kDeviceFull && error.file == path_ ? 3 : 4;
      }
      return 0;
    });
    EXPECT_EQ(status, 3) << limit;
    EXPECT_TRUE(folder_entries(folder_) == earlier) << limit;
  }
}

INSTANTIATE_TEST_SUITE_P(UnnamedOrHidden, DataFileTest, ::testing::Bool());

}  // namespace
}  // namespace truss
