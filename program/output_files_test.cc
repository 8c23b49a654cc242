// One file named for two outputs is refused, by name and as a file.
#include "program/output_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace truss {
namespace {

// Runs the refusal of shared outputs inside a folder of its own, made the working directory so
// that the tests can give short relative names. The process number in the folder's name keeps runs
// at the same time apart.
class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("output_files_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "sub");
    // Kept before the move, since TearDown needs it to get back.
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Leave the folder before removing it, or the process would be left in a directory that no
    // longer exists.
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
  std::filesystem::path home_;
};

TEST_F(OutputFiles, TwoNamesOfOneFileAreRefusedAndOthersPass) {
  std::ofstream("hay.res") << "x";
  std::filesystem::create_symlink("hay.res", "enlace.res");
  // Resolving links leaves a hard link's path as it is, so only the device and inode comparison in
  // same_file can match this pair.
  std::filesystem::create_hard_link("hay.res", "sub/otro.res");
  std::filesystem::create_symlink("sub", "carpeta");
  struct Case {
    std::string a;
    std::string b;
    bool refused;
  };
  // The files marked new do not exist, so stat fails on them and only the resolved paths can
  // match.
  const Case cases[] = {
      {"r.res", "r.res", true},              // new, by name
      {"r.res", "./sub/../r.res", true},     // new, the same path written otherwise
      {"carpeta/n.svg", "sub/n.svg", true},  // new, through a linked folder
      {"hay.res", "enlace.res", true},       // a link to it
      {"hay.res", "sub/otro.res", true},     // a second name of the same file
      {"r.res", "r.json", false},
      {"r.res", "sub/r.res", false},
      {"hay.res", "R.RES", false},
  };
  for (const Case& c : cases) {
    const std::string why = shared_output_refusal({{"RESULTADOS", c.a}, {"--json", c.b}});
    EXPECT_EQ(!why.empty(), c.refused) << c.a << " " << c.b << ": " << why;
  }
  // The first and third files clash with a different one between them, so every pair must be
  // compared, not just neighbours.
  EXPECT_EQ(shared_output_refusal({{"--json", "c-fuerzas.csv"},
                                   {"--csv", "c-desplazamientos.csv"},
                                   {"--csv", "c-fuerzas.csv"}}),
            "\"c-fuerzas.csv\" se da para dos salidas (--json y --csv): una borraría la otra; no "
            "se ha escrito nada");
  EXPECT_EQ(shared_output_refusal({{"RESULTADOS", "hay.res"}, {"--dibujo", "enlace.res"}}),
            "\"hay.res\" y \"enlace.res\" son un mismo archivo para dos salidas (RESULTADOS y "
            "--dibujo): una borraría la otra; no se ha escrito nada");
}

}  // namespace
}  // namespace truss
