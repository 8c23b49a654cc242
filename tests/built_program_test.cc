// The built programs from a shell pipe: exit status and standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A one-node problem without members, for whichever program.
// One node held in every direction: nothing to solve, and no mechanism.
const std::string kTinyPlane = "T\nm\nkN\n1\n0\n1 0 0\n1\n1 1 1 0\n0\n1\n0\n";
// After its one node the space data holds the counts of supports, sections and loads, all 0. It
// has no load type line, where the plane data ends in load type 1 and then a load count of 0.
const std::string kTinySpace = "T\nm\nkN\n1\n0\n1 0 0 0\n0\n0\n0\n";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Reads in binary, so that a "\r\n" record end reaches the comparison unchanged. A file that
// cannot be opened gives an empty string, not an error.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs `program` in `folder` with `typed` on its standard input.
Outcome run(const std::string& program, const std::filesystem::path& folder,
            const std::string& typed) {
  // The unnamed stream is closed at the end of this statement, so all its bytes are on disk before
  // the shell opens the file.
  std::ofstream(folder / "typed.txt", std::ios::binary) << typed;
  // After the cd, names typed to the program, such as d.dat, are found in the test's folder;
  // `program` itself must therefore be an absolute path. The quotes allow blanks in either path,
  // but not a single quote.
  std::string command = "cd '" + folder.string() + "' && '" + program +
                        "' < typed.txt > out.txt 2> err.txt";
  int raw = std::system(command.c_str());
  // std::system gives a wait status, not an exit code. A shell that did not end by exiting counts
  // as -1, which no exit status can equal.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(folder / "out.txt"),
          slurp(folder / "err.txt")};
}

class BuiltProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("built_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()
                                          ->current_test_info()
                                          ->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(BuiltProgram, BothStopWithTheStopMessageAndStatusZero) {
  for (const char* program : {PLANTR_PATH, SPACTR_PATH}) {
    const bool plane = std::string(program) == PLANTR_PATH;
    // Each "n" declines the change offered after a section: nodes, members, supports, sections and
    // loads. The plane node has two coordinates and its loads start with a type; the space node
    // has three and its loads start with the count.
    Outcome o = run(program, folder_,
                    "t\np\nT\nm\nkN\n1\n0\n" +
                        std::string(plane ? "0 0\nn\nn\n1\n1 1 1 0\nn\n0\nn\n1\n0\nn\n"
                                          : "0 0 0\nn\nn\n1\n1 1 1 1\nn\n0\nn\n0\nn\n"));
    EXPECT_EQ(o.status, 0) << program << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("\nStop - Program terminated.\n"), std::string::npos);
    // Not a terminal: no escape bytes from the credits screen.
    EXPECT_EQ(o.out.find('\x1b'), std::string::npos);
  }
}

TEST_F(BuiltProgram, AMissingDataFileIsReportedWithNonZeroStatus) {
  Outcome o = run(PLANTR_PATH, folder_, "a\nno_existe.dat\np\n");
  EXPECT_NE(o.status, 0);
  // rfind with position 0 can only match at the start, so this asks that standard error begin with
  // the report; more lines may follow it.
  EXPECT_EQ(o.err.rfind("? Error: File not found error in file no_existe.dat\n", 0), 0u)
      << o.err;
}

TEST_F(BuiltProgram, AFullDeviceIsReported) {
  std::ofstream(folder_ / "d.dat") << kTinySpace;
  // On Linux each write to /dev/full fails for want of space, so the error comes without filling a
  // disk.
  Outcome o = run(SPACTR_PATH, folder_, "a\nd.dat\na\n/dev/full\n");
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(o.err.rfind("? Error: Device full error in file /dev/full\n", 0), 0u) << o.err;
}

TEST_F(BuiltProgram, TheResultFileStartsWithTheNewPageLine) {
  std::ofstream(folder_ / "d.dat") << kTinyPlane;
  Outcome o = run(PLANTR_PATH, folder_, "a\nd.dat\na\nr.res\n");
  ASSERT_EQ(o.status, 0) << o.err;
  // A disk file keeps the control character as text: "1" alone in its record, then the blank in
  // front of the title.
  EXPECT_EQ(slurp(folder_ / "r.res").rfind("1\r\n T", 0), 0u);
}

TEST_F(BuiltProgram, APrinterWithoutPrintCommandIsOffline) {
  std::ofstream(folder_ / "d.dat") << kTinyPlane;
  std::string program = PLANTR_PATH;
  // The PATH is changed for the program alone, so no print command can be found there. The exit
  // status of a pipe is that of its last command, here the program and not printf.
  int raw = std::system(("cd '" + folder_.string() + "' && printf 'a\\nd.dat\\ni\\n' | "
                         "env PATH=/nonexistent '" + program + "' >/dev/null 2> err.txt")
                            .c_str());
  EXPECT_NE(WEXITSTATUS(raw), 0);
  EXPECT_EQ(slurp(folder_ / "err.txt").rfind("? Error: Device offline error in file prn\n", 0),
            0u);
}

TEST_F(BuiltProgram, ThePrinterGetsTheRecordsThroughThePrintCommand) {
  std::ofstream(folder_ / "d.dat") << kTinyPlane;
  std::filesystem::create_directories(folder_ / "bin");
  std::ofstream(folder_ / "bin" / "lp") << "#!/bin/sh\ncat > \"$(dirname \"$0\")/printed\"\n";
  std::filesystem::permissions(folder_ / "bin" / "lp", std::filesystem::perms::owner_all);
  std::string program = PLANTR_PATH;
  int raw = std::system(("cd '" + folder_.string() + "' && printf 'a\\nd.dat\\ni\\n' | "
                         "env PATH=\"$PWD/bin:/usr/bin:/bin\" '" + program + "' >/dev/null")
                            .c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  std::string printed = slurp(folder_ / "bin" / "printed");
  // On the printer the "1" has become a form feed and the control blank before the title is gone,
  // which leaves the title's full 80 characters.
  EXPECT_EQ(printed.rfind("\f\n" + std::string("T") + std::string(79, ' ') + "\n", 0), 0u)
      << printed;
}

}  // namespace
