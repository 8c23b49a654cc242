// Tests of reading result files for the viewer.
#include "shell/result_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kova {
namespace {

// Writes small files into a temporary folder and checks what read_result_file makes of them: the
// end mark, names that give no text, and the cut at the limit. SetUp makes the folder and TearDown
// removes it with its contents. Its name carries the process id, so test processes running side by
// side do not share it.
class ResultFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() / ("kova_result_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string store(const std::string& name, const std::string& bytes) {
    const auto path = folder / name;
    // Binary mode keeps the bytes as given. The unnamed stream is closed at the end of this
    // statement, so the file is complete before it is read.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::filesystem::path folder;
};

TEST_F(ResultFileTest, EndOfFileMarkIsDroppedOnlyAtTheEnd) {
  EXPECT_EQ(read_result_file(store("a", "uno\r\ndos\r\n\x1A")), "uno\r\ndos\r\n");
  // The literal is split because a hex escape takes in following hex digits: the d of "dos" would
  // become part of it.
  EXPECT_EQ(read_result_file(store("b",
                                   "uno\x1A"
                                   "dos")),
            "uno\x1A"
            "dos");
  EXPECT_EQ(read_result_file(store("c", "uno\r\n")), "uno\r\n");
  EXPECT_EQ(read_result_file(store("d", "\x1A")), "");
}

TEST_F(ResultFileTest, UnreadableFilesGiveAnEmptyText) {
  EXPECT_EQ(read_result_file((folder / "FALTA.RES").string()), "");
  // A folder can be opened for reading, so it is the test for a regular file that turns it away.
  EXPECT_EQ(read_result_file(folder.string()), "");
  // A FIFO without a writer, links that lead nowhere, a device: no text,
  // and no wait.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("nada", folder / "dangling");
  // A link to itself, which open refuses to follow.
  std::filesystem::create_symlink("loop", folder / "loop");
  for (const char* name : {"fifo", "dangling", "loop"}) {
    EXPECT_EQ(read_result_file((folder / name).string()), "") << name;
  }
  EXPECT_EQ(read_result_file("/dev/zero"), "");
}

TEST_F(ResultFileTest, LongFilesAreCutOnAWholeCharacter) {
  const std::string plain(70000, 'x');
  EXPECT_EQ(read_result_file(store("plain", plain)).size(), kResultTextLimit);

  // "á" takes the last byte inside the limit and the first one past it.
  const std::string straddling = std::string(kResultTextLimit - 1, 'x') + "á" + "yyy";
  // The "á" takes two bytes, at offsets 65515 and 65516. Only the first is within the limit of
  // 65516 bytes, so the whole character goes.
  EXPECT_EQ(read_result_file(store("straddling", straddling)),
            std::string(kResultTextLimit - 1, 'x'));

  // One x fewer, and the same character ends exactly on the limit and stays.
  const std::string fitting = std::string(kResultTextLimit - 2, 'x') + "á" + "yyy";
  EXPECT_EQ(read_result_file(store("fitting", fitting)),
            std::string(kResultTextLimit - 2, 'x') + "á");

  // The file is one byte over the limit, but the mark is taken off first and the remaining text
  // needs no cut.
  const std::string marked = std::string(kResultTextLimit, 'x') + "\x1A";
  EXPECT_EQ(read_result_file(store("marked", marked)), std::string(kResultTextLimit, 'x'));
}

}  // namespace
}  // namespace kova
