// Runs a program in process inside a fresh folder, with typed input.
#ifndef TESTING_RUN_FIXTURE_H_
#define TESTING_RUN_FIXTURE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/variant.h"

namespace truss {

// Lines of a result file: each ends with CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct RunResult {
  int status;
  std::string screen;
  std::string errors;
};

// What a mechanism's run must show, on the console and in the result
// file: the warning, these lines of it, not the line `not_named` (when
// given), the rigid-body line exactly when `rigid_body`, and status 2.
struct MechanismWarning {
  std::vector<const char*> named;
  const char* not_named;
  bool rigid_body;
};

// Each test gets its own empty working folder, left again at its end.
class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void write_file(const std::string& name, const std::string& bytes) const;
  std::string read_file(const std::string& name) const;
  bool exists(const std::string& name) const;

  RunResult run(const Variant& v, const std::string& typed,
                const std::vector<std::string>& arguments = {}) const;

  // `r` and its result file `result`.
  void expect_mechanism(const RunResult& r, const std::string& result,
                        const MechanismWarning& w) const;

  std::filesystem::path folder_;

 private:
  std::filesystem::path home_;
};

}  // namespace truss

#endif  // TESTING_RUN_FIXTURE_H_
