// Tests of carriage control on each kind of channel and of device names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "channels/output_channels.h"
#include "channels/screen.h"
#include "format/format.h"
#include "platform/device_name.h"
#include "platform/io_error.h"
#include "platform/replaced_file.h"
#include "testing/folder_files.h"
#include "testing/string_console.h"

namespace truss {
namespace {

// One statement's worth of records: the format and its values.
struct Statement {
  const char* format;
  std::vector<Value> values;
};

// The first characters cover four controls: '1', blank, '0' and '+'. The two slashes make two
// empty records, and the backslash leaves the prompt's line open, so the (5a4) text joins it and
// its 'm' is shown instead of being taken as a control character.
const std::vector<Statement> kStatements = {
    {"(1H1)", {}},
    {"(5x,'Nodo ',i3)", {std::int32_t{7}}},
    {"(//,5x,'Las unidades de longitud son : ',\\)", {}},
    {"(5a4)", {"m   ", "    "}},
    {"('0',3x,'doble')", {}},
    {"('+',3x,'encima')", {}},
};

// Takes any RecordSink, so screen, disk file and printer get the same records, and what differs in
// the expected texts comes from the channel.
void play(RecordSink& sink) {
  for (const Statement& s : kStatements) RuntimeFormat(s.format).write(s.values, sink);
}

TEST(CarriageControl, ScreenHidesTheControlCharacterAndOwesTheLineEnd) {
  StringConsole console("");
  Screen screen(console);
  play(screen);
  // A record's line end waits until the next record shows its control character, which lets '+'
  // put a bare return after 'doble'. The end of 'encima' is therefore still owed here.
  screen.finish_line();
  // "1" is a fresh line without any form-feed bytes; "0" leaves one empty
  // line; "+" returns to the start of the line.
  EXPECT_EQ(console.screen(),
            "\n"
            "    Nodo   7\n"
            "\n"
            "\n"
            "    Las unidades de longitud son : m       \n"
            "\n"
            "   doble\r   encima\n");
}

TEST(CarriageControl, ScreenTypingFollowsOpenAndEndedPrompts) {
  StringConsole console("");
  Screen screen(console);
  "(5x,'Nodo ',i3,' : ')"_fmt.write(std::vector<Value>{std::int32_t{1}}, screen);
  screen.before_typing();  // an ended prompt: typing goes on the next line
  screen.after_typing();
  "(5x,'OPCION : ',\\)"_fmt.write(std::vector<Value>{}, screen);
  screen.before_typing();  // an open prompt: typing stays on its line
  screen.after_typing();
  "(5x,'fin')"_fmt.write(std::vector<Value>{}, screen);
  screen.finish_line();
  // Two line ends follow 'Nodo   1 :', one for the ended prompt and one for the typed line;
  // 'OPCION :' gets a single one, since typing stayed on the prompt's own line.
  EXPECT_EQ(console.screen(), "    Nodo   1 : \n\n    OPCION : \n    fin\n");
}

TEST(CarriageControl, DiskFileKeepsTheControlCharacterAndEndsWithCrLf) {
  std::string path =
      ::testing::TempDir() + "carriage_control_" + std::to_string(::getpid()) + ".res";
  {
    auto file = open_file_output(path, "carriage_control.res");
    play(*file);
    // Reading back must wait for close(), which writes what is still held and puts the report
    // under its name.
    file->close();
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(),
            "1\r\n"
            "     Nodo   7\r\n"
            "\r\n"
            "\r\n"
            "     Las unidades de longitud son : m       \r\n"
            "0   doble\r\n"
            "+   encima\r\n");
  std::remove(path.c_str());
}

// Runs each case with use_unnamed_files() on and off, in a folder of its own that starts with one
// earlier report, r.res. Comparing the whole folder then shows both a changed report and a
// leftover working file.
class ResultFile : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ReplacedFile::use_unnamed_files(GetParam());
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("result_file_" + std::to_string(::getpid()) + (GetParam() ? "_unnamed" : "_hidden"));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "r.res").string();
    // Differs from what play() writes right after the first line ('antes' against 'Nodo'), so old
    // and new reports can be told apart. The temporary stream is closed at the end of this
    // statement, before a test opens the path.
    std::ofstream(path_, std::ios::binary) << "1\r\n antes\r\n";
  }
  void TearDown() override {
    // The switch belongs to no object of the fixture, so the false setting would otherwise carry
    // over to later tests.
    ReplacedFile::use_unnamed_files(true);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
  std::string path_;
};

TEST_P(ResultFile, ReplacesTheEarlierOneOnlyWhenClosed) {
  const auto earlier = folder_entries(folder_);
  {
    auto file = open_file_output(path_, "r.res");
    // Looks at r.res alone, because a working file with a hidden name may lie beside it while the
    // report is open.
    play(*file);
    // Written aside: the earlier text is all there is under the name.
    EXPECT_EQ(folder_entries(folder_).at("r.res"), earlier.at("r.res"));
  }  // dropped, as by an error
  // Dropped without close(), the channel must leave the folder exactly as it was: same text and no
  // extra entry.
  EXPECT_EQ(folder_entries(folder_), earlier);
  auto file = open_file_output(path_, "r.res");
  play(*file);
  file->close();
  const auto after = folder_entries(folder_);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.at("r.res").rfind("1\r\n     Nodo   7\r\n", 0), 0u);
}

TEST_P(ResultFile, KeepsTheEarlierModeAndGivesANewOneTheUmasks) {
  ::chmod(path_.c_str(), 0640);
  const std::string fresh = (folder_ / "nuevo.res").string();
  // The mask belongs to the whole process, so the old one is kept and put back after the loop. A
  // new file made with the usual 0666 loses the bits of 027 and ends as 0640.
  const mode_t outer = ::umask(027);
  for (const std::string& path : {path_, fresh}) {
    auto file = open_file_output(path, "r.res");
    play(*file);
    file->close();
  }
  ::umask(outer);
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_P(ResultFile, ATerminatingSignalLeavesTheEarlierFile) {
  const auto earlier = folder_entries(folder_);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner. It normally dies at raise(); should the
    // signal not end it, _exit(0) gives a normal exit, which the parent's WIFSIGNALED check
    // reports as a failure.
    if (child == 0) {
      auto file = open_file_output(path_, "r.res");
      play(*file);
      ::raise(signal_number);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child has to die of the signal itself: a handler that tidied up and then exited normally
    // would not pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
    EXPECT_EQ(folder_entries(folder_), earlier) << signal_number;
  }
}

TEST_P(ResultFile, AFailedWriteLeavesTheEarlierFile) {
  const auto earlier = folder_entries(folder_);
  // Files may grow to so many bytes: the report cannot be written whole. The
  // write that fails is the one at close, or one of a full block on the way.
  for (const rlim_t limit : {1000, 300000, 1100000}) {
    const int status = status_under_file_limit(limit, [&] {
      try {
        auto file = open_file_output(path_, "r.res");
        // One play() writes 91 bytes to a disk file, so 20000 of them make 1,820,000 bytes, well
        // past the largest limit of 1,100,000.
        for (int i = 0; i < 20000; ++i) play(*file);
        file->close();
      } catch (const IoError& error) {
        // Separate codes tell the outcomes apart: 3 for a full device, 4 for another IoError, 0
        // when nothing failed. The channel is already destroyed here, as it was declared inside
        // the try block.
        return error.kind() == IoErrorKind::kDeviceFull ? 3 : 4;
      }
      return 0;
    });
    EXPECT_EQ(status, 3) << limit;
    EXPECT_EQ(folder_entries(folder_), earlier) << limit;
  }
}

// Reports of many blocks, the last one short, come out whole and in order,
// whether written aside or in place (through a link); records of every
// length end on either side of each block's end.
TEST_P(ResultFile, ALongReportComesOutWhole) {
  // The link's target does not exist yet, so writing through l.res has to create en_sitio.res.
  std::filesystem::create_symlink("en_sitio.res", folder_ / "l.res");
  for (const char* name : {"r.res", "l.res"}) {
    std::string expected;
    {
      auto file = open_file_output((folder_ / name).string(), name);
      for (int i = 0; i < 40000; ++i) {
        const std::string text =
            std::to_string(i) + std::string(i % 61, static_cast<char>('a' + i % 26));
        if (i % 3 == 0) {
          file->record(text, i % 7 != 0);  // some records left open for the next
        } else {
          "(a)"_fmt.write(std::vector<Value>{text}, *file);  // built in the buffer
        }
        expected += text;
        // Only multiples of 21 are left open, being the ones that go through record() with a false
        // end. Record 0 is '0' and stays open, record 1 is '1b', so the report begins with '01b'
        // and a line end.
        if (i % 3 != 0 || i % 7 != 0) expected += "\r\n";
      }
      file->record("fin", false);
      file->close();
    }
    expected += "fin\r\n";  // the last record, left open, is ended at close
    // folder_entries() gives a link as its target's name, not its text, so the report written
    // through l.res is looked up under en_sitio.res.
    const std::string got =
        folder_entries(folder_).at(name == std::string("r.res") ? "r.res" : "en_sitio.res");
    // Where they part, rather than a diff of a megabyte.
    const auto parted = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    EXPECT_TRUE(got == expected) << name << ": " << got.size() << " bytes for " << expected.size()
                                 << ", from byte " << parted.first - got.begin();
  }
}

TEST_P(ResultFile, ALinkIsWrittenInPlace) {
  std::filesystem::create_symlink("r.res", folder_ / "l.res");
  auto file = open_file_output((folder_ / "l.res").string(), "l.res");
  play(*file);
  file->close();
  const auto after = folder_entries(folder_);
  // Had the report replaced the name it was opened under, l.res would now be a plain file and
  // r.res would still hold the earlier text.
  EXPECT_EQ(after.at("l.res"), "-> r.res");
  EXPECT_EQ(after.at("r.res").rfind("1\r\n     Nodo   7\r\n", 0), 0u);
  EXPECT_EQ(after.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(UnnamedOrHidden, ResultFile, ::testing::Bool());

TEST(CarriageControl, PrinterGetsARealFormFeed) {
  std::string printed;
  // Stays true once a call has come with at_close set, whatever later calls pass.
  bool closed = false;
  auto printer = open_device_output("prn", true, [&](std::string_view bytes, bool at_close) {
    printed.append(bytes);
    closed = closed || at_close;
  });
  play(*printer);
  printer->close();
  EXPECT_TRUE(closed);
  EXPECT_EQ(printed,
            "\f\n"
            "    Nodo   7\n"
            "\n"
            "\n"
            "    Las unidades de longitud son : m       \n"
            "\n"
            "   doble\r   encima\n");
}

TEST(DeviceName, MatchesByTheShortNameRule) {
  struct Case {
    const char* name;
    Device device;
  };
  // Letter case, trailing blanks, a final colon and an extension do not matter, but the rest must
  // match whole: 'PRN.DAT' is the printer, while 'prn1' and 'USERX.DAT' are ordinary names.
  const Case cases[] = {
      {"USER", Device::kConsole},    {"user                ", Device::kConsole},
      {"con:", Device::kConsole},    {"Con.txt", Device::kConsole},
      {"prn", Device::kPrinter},     {"PRN.DAT", Device::kPrinter},
      {"lpt1", Device::kPrinter},    {"line", Device::kAuxiliary},
      {"err", Device::kErrorOutput}, {"users", Device::kNone},
      {"prn1", Device::kNone},       {"datos.dat", Device::kNone},
      {"", Device::kNone},           {"USERX.DAT", Device::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(device_of(c.name), c.device) << c.name;
}

}  // namespace
}  // namespace truss

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "channels/scratch_file.h"
#include "platform/io_error.h"

namespace truss {
namespace {

// The folder of each open descriptor's file, as the kernel names it.
std::vector<std::string> open_file_folders() {
  std::vector<std::string> folders;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), error);
    // For a file without a name the kernel still shows a path in its folder, with a made-up last
    // part, so the parent is the folder wanted. Descriptors whose link cannot be read are skipped.
    if (!error) folders.push_back(target.parent_path().string());
  }
  return folders;
}

TEST(ScratchFile, IsMadeInTheTemporaryFolderTheUserSet) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       ("scratch_tmpdir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const char* saved = std::getenv("TMPDIR");
  // Copied into a string, because the pointer from getenv() may no longer be valid after setenv().
  // An empty optional records that the variable was not set, so that it can be unset again.
  const std::optional<std::string> outer = saved ? std::optional<std::string>(saved) : std::nullopt;
  ::setenv("TMPDIR", folder.c_str(), 1);
  {
    ScratchFile file;
    const std::vector<std::string> folders = open_file_folders();
    // The kernel shows paths with links resolved, so the folder is made canonical before the
    // comparison.
    EXPECT_NE(
        std::find(folders.begin(), folders.end(), std::filesystem::canonical(folder).string()),
        folders.end());
    // Still without a name.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
  }
  if (outer) {
    ::setenv("TMPDIR", outer->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  std::filesystem::remove_all(folder);
}

TEST(ScratchFile, GivesBackItsRecordsInOrderAfterARewind) {
  ScratchFile file;
  std::int32_t numbers[4] = {1, 2, 3, 4};
  float matrix[2] = {0.5f, -2.0f};
  for (int member = 0; member < 3; ++member) {
    numbers[0] = member;
    const std::span<const std::byte> blocks[] = {std::as_bytes(std::span(numbers)),
                                                 std::as_bytes(std::span(matrix))};
    file.write_record(blocks);
  }
  file.rewind();
  for (int member = 0; member < 3; ++member) {
    // Fresh zeroed arrays on each turn keep values of the previous record from passing for ones
    // just read.
    std::int32_t read_numbers[4] = {};
    float read_matrix[2] = {};
    const std::span<std::byte> blocks[] = {std::as_writable_bytes(std::span(read_numbers)),
                                           std::as_writable_bytes(std::span(read_matrix))};
    file.read_record(blocks);
    EXPECT_EQ(read_numbers[0], member);
    EXPECT_EQ(read_numbers[3], 4);
    EXPECT_EQ(read_matrix[1], -2.0f);
  }
  std::int32_t more[4];
  const std::span<std::byte> past_the_end[] = {std::as_writable_bytes(std::span(more))};
  EXPECT_THROW(file.read_record(past_the_end), IoError);
}

// Records of `sizes` bytes (cycled over `count` records), each filled from
// its number, so that a record read back in the wrong place shows.
std::vector<std::byte> record_bytes(std::size_t number, std::size_t size) {
  std::vector<std::byte> bytes(size);
  // Byte 1 of record 2 is 2 * 131 + 7 = 269, cut to 13. As 131 is odd, records less than 256 apart
  // differ in each byte they share.
  for (std::size_t b = 0; b < size; ++b) bytes[b] = std::byte((number * 131 + b * 7) & 0xff);
  return bytes;
}

void write_records(ScratchFile& file, std::size_t count, const std::vector<std::size_t>& sizes) {
  for (std::size_t n = 0; n < count; ++n) {
    const std::vector<std::byte> bytes = record_bytes(n, sizes[n % sizes.size()]);
    // In two blocks, the second possibly empty, as the member record has them.
    const std::size_t half = bytes.size() / 2;
    const std::span<const std::byte> blocks[] = {std::span(bytes).first(half),
                                                 std::span(bytes).subspan(half)};
    file.write_record(blocks);
  }
}

// Reads records `from`..`to` - 1 back; the first wrong one is reported.
::testing::AssertionResult read_records(ScratchFile& file, std::size_t from, std::size_t to,
                                        const std::vector<std::size_t>& sizes) {
  // Does not move the file: the caller must have it standing at record `from`, after a rewind or
  // after reading the records before it.
  for (std::size_t n = from; n < to; ++n) {
    std::vector<std::byte> bytes(sizes[n % sizes.size()]);
    // Read as one block though written as two: only the total length of a record has to agree.
    const std::span<std::byte> blocks[] = {std::span(bytes)};
    file.read_record(blocks);
    if (bytes != record_bytes(n, bytes.size())) {
      return ::testing::AssertionFailure() << "record " << n << " read back wrong";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ScratchFile, KeepsRecordsOfAnySizeAcrossItsBlocks) {
  constexpr std::size_t kBlock = ScratchFile::kBlockBytes;
  struct Case {
    const char* name;
    std::size_t count;
    std::vector<std::size_t> sizes;
  };
  // The first sizes follow from four bytes kept beside each record's data: kBlock - 4 fills a
  // block and kBlock - 3 passes it by one. A plane record of 96 takes 100 bytes, so 3 * kBlock /
  // 100 + 7 of them run past three blocks.
  const Case cases[] = {
      {"few, in memory", 5, {100}},
      {"a block exactly", 1, {kBlock - 4}},
      {"one byte past a block", 1, {kBlock - 3}},
      {"plane records past three blocks", 3 * kBlock / 100 + 7, {96}},
      {"odd sizes straddling the blocks", 2000, {1, 0, 2999, 17, 1023, 4096}},
      {"a record larger than two blocks", 3, {5, 2 * kBlock + 11, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFile file;
    write_records(file, c.count, c.sizes);
    // The second pass shows that a rewind also works after a read past the end has thrown.
    for (int pass = 1; pass <= 2; ++pass) {
      file.rewind();
      EXPECT_TRUE(read_records(file, 0, c.count, c.sizes)) << "pass " << pass;
      std::int32_t more;
      const std::span<std::byte> past_the_end[] = {std::as_writable_bytes(std::span(&more, 1))};
      EXPECT_THROW(file.read_record(past_the_end), IoError) << "pass " << pass;
    }
    // A record asked for with another length is refused, not cut.
    file.rewind();
    std::vector<std::byte> longer(c.sizes[0] + 1);
    const std::span<std::byte> wrong[] = {std::span(longer)};
    EXPECT_THROW(file.read_record(wrong), IoError);
    // Written anew from the start, as on a file: the new records, then the
    // old ones past them.
    file.rewind();
    // Has the length of record 0, whose place it takes, and is filled from a number that no record
    // written so far has.
    const std::vector<std::byte> replacement = record_bytes(c.count + 1, c.sizes[0]);
    const std::span<const std::byte> anew[] = {std::span(replacement)};
    file.write_record(anew);
    file.rewind();
    std::vector<std::byte> first(c.sizes[0]);
    const std::span<std::byte> again[] = {std::span(first)};
    file.read_record(again);
    EXPECT_EQ(first, replacement);
    // The overwriting must leave records 1 onward as first written. In the cases of a single
    // record the range is empty and this passes without reading.
    if (c.sizes.size() == 1) {
      EXPECT_TRUE(read_records(file, 1, c.count, c.sizes));
    }
  }
}

}  // namespace
}  // namespace truss
