// A fresh folder per test and in-process runs.
#include "testing/run_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "check/double_check.h"
#include "program/run_program.h"
#include "testing/string_console.h"

namespace truss {

// Gives a test its own working folder, runs the program inside the test process with strings for a
// console, and checks what it printed and wrote. SetUp makes the folder the current one, so
// relative file names resolve there, and TearDown restores the previous one. The current folder
// belongs to the whole process, so tests sharing a process must run one after another.
void RunFixture::SetUp() {
  home_ = std::filesystem::current_path();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::filesystem::path(::testing::TempDir()) /
            (std::string("truss_") + std::to_string(::getpid()) + "_" + info->test_suite_name() +
             "_" + info->name());
  // Clears what an interrupted run with the same process number may have left.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  std::filesystem::current_path(folder_);
}

void RunFixture::TearDown() {
  // Step out before the folder is deleted, so the process is not left in a removed directory.
  std::filesystem::current_path(home_);
  std::filesystem::remove_all(folder_);
}

void RunFixture::write_file(const std::string& name, const std::string& bytes) const {
  // Binary mode keeps CR LF exactly as given.
  std::ofstream out(folder_ / name, std::ios::binary);
  out << bytes;
}

std::string RunFixture::read_file(const std::string& name) const {
  std::ifstream in(folder_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool RunFixture::exists(const std::string& name) const {
  return std::filesystem::exists(folder_ / name);
}

RunResult RunFixture::run(const Variant& v, const std::string& typed,
                          const std::vector<std::string>& arguments) const {
  StringConsole console(typed);
  int status = run_program(v, console, arguments);
  return {status, console.screen(), console.errors()};
}

void RunFixture::expect_mechanism(const RunResult& r, const std::string& result,
                                  const MechanismWarning& w) const {
  EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
  std::string file = read_file(result);
  // Without its CRs the file can be searched with the same strings as the screen.
  std::erase(file, '\r');
  for (const std::string& text : {r.screen, file}) {
    EXPECT_NE(text.find("AVISO: la estructura es inestable (es un mecanismo)"), std::string::npos)
        << text;
    for (const char* line : w.named) EXPECT_NE(text.find(line), std::string::npos) << text;
    if (w.not_named != nullptr) {
      EXPECT_EQ(text.find(w.not_named), std::string::npos) << text;
    }
    // Comparing two truth values also fails when the line appears unexpectedly.
    EXPECT_EQ(text.find("como un cuerpo rígido: faltan apoyos") != std::string::npos, w.rigid_body)
        << text;
  }
}

}  // namespace truss
