// The stored result files beside the sample data are what the programs
// write from that data today.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads the bytes untranslated, so line endings count in the comparison; a file that cannot be
// opened reads as an empty string.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(StoredResults, MatchWhatTheProgramsWriteNow) {
  const std::filesystem::path examples = EXAMPLES_DIR;
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       ("stored_results_" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, since copy_file throws when its
  // target exists. For the same reason the list can name each data file only once.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ifstream list(examples / "stored_results.txt");
  std::string program, data, result;
  int checked = 0;
  while (list >> program >> data >> result) {
    std::filesystem::copy_file(examples / data, folder / data);
    // Any name other than PLANTR or SPACTR runs DERIZ.
    const std::string path = program == "PLANTR"   ? PLANTR_PATH
                             : program == "SPACTR" ? SPACTR_PATH
                                                   : DERIZ_PATH;
    // The shell's printf turns each \n into a line end, so the program reads four answers: a, the
    // data name, a, the result name.
    const std::string command = "cd '" + folder.string() + "' && printf 'a\\n%s\\na\\n%s\\n' '" +
                                data + "' '" + result + "' | '" + path + "' >/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << data;
    EXPECT_EQ(slurp(folder / result), slurp(examples / result))
        << result << " no longer matches; examples/make_results.sh writes it anew";
    ++checked;
  }
  // A missing or empty list skips the loop, which would otherwise pass unnoticed.
  EXPECT_GT(checked, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
