// Tests of the records a data file gives, wherever its lines fall in the reading buffer.
#include "channels/input_channels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/io_error.h"

namespace truss {
namespace {

struct Read {
  std::vector<std::string> records;
  std::string end;  // the detail of the error that ended the data
};

// `asking`: at_end() is asked before each record, as the blocks after the
// loads ask it; where it says so, next_record() must end the data too.
Read read_all(const std::string& content, bool asking = false) {
  const std::string path = ::testing::TempDir() + "records_" + std::to_string(::getpid()) + ".dat";
  std::ofstream(path, std::ios::binary) << content;
  dev_t device = 0;
  ino_t inode = 0;
  std::unique_ptr<InputChannel> input = open_file_input(path, "d.dat", device, inode);
  Read read;
  try {
    for (;;) {
      if (asking && input->at_end()) {
        EXPECT_THROW(input->next_record(), IoError);
        read.end = "at_end";
        break;
      }
      read.records.emplace_back(input->next_record());
    }
  } catch (const IoError& error) {
    EXPECT_TRUE(error.end_of_data);
    read.end = error.detail();
  }
  EXPECT_EQ(input->line_number(), static_cast<long>(read.records.size()));
  std::filesystem::remove(path);
  return read;
}

TEST(FileInput, GivesEachLineWithoutItsEndWhereverItFalls) {
  // Short lines, and lines longer than the buffer, so that line ends, CRs
  // and whole lines fall on its edges.
  std::mt19937 random(2512);
  std::string content;
  std::vector<std::string> lines;
  while (content.size() < 200000) {
    const unsigned kind = random() % 40;
    const std::size_t size = kind == 0 ? 8190 + random() % 5 : kind == 1 ? 65536 : random() % 30;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
      line += "0123456789 ,.-E\t\xe9\x82"[random() % 18];
    }
    lines.push_back(line);
    content += line + (random() % 2 ? "\r\n" : "\n");
  }
  content += "1 2 3";  // a last line without its end
  lines.push_back("1 2 3");
  const Read read = read_all(content);
  ASSERT_EQ(read.records.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(read.records[i], lines[i]) << i;
  EXPECT_EQ(read.end, "El archivo d.dat termina en la línea " + std::to_string(lines.size()));
  const Read asked = read_all(content, true);
  EXPECT_EQ(asked.records, read.records);
  EXPECT_EQ(asked.end, "at_end");
}

TEST(FileInput, EndsAtTheOldEndOfFileMark) {
  const std::string before(8189, '7');
  struct Case {
    std::string content;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"1\r\n2\n\x1a\n3\n", {"1", "2"}},
      {"1\n\x1a", {"1"}},
      {before + "\r\n\x1a" + "5\n6\n", {before}},  // the mark on the buffer's edge
      {"\r\n\r\n", {"", ""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    for (const bool asking : {false, true}) {
      const Read read = read_all(c.content, asking);
      EXPECT_EQ(read.records, c.records) << c.content.substr(0, 10) << asking;
    }
  }
}

}  // namespace
}  // namespace truss
