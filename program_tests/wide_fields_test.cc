// Reports whose numbers pass their fields: asterisks counted on the
// console, or the fields widened to the numbers with --campos-amplios.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "plantr/plane_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

// A chain of `n` bars along x, a metre apart in millimetres, pulled at its
// end: node numbers past 999 and coordinates past 99999.99 pass their fields.
std::string long_chain(int n) {
  std::ostringstream d;
  d << "Cadena\nmm\nkN\n" << n << "\n" << n - 1 << "\n";
  for (int k = 1; k <= n; ++k) d << k << " " << 1000 * (k - 1) << " 0\n";
  for (int k = 1; k < n; ++k) d << k << " " << k << " " << k + 1 << "\n";
  d << n << "\n1 1 1 0\n";
  for (int k = 2; k <= n; ++k) d << k << " 0 1 0\n";
  d << (n + 198) / 200 << "\n";
  for (int first = 1; first < n; first += 200) {
    const int last = std::min(n - 1, first + 199);
    d << "100 200000\n" << last - first + 1 << "\n";
    for (int m = first; m <= last; ++m) d << m << (m == last ? "\n" : " ");
  }
  d << "1\n1\n" << n << " 10 0\n";
  return d.str();
}

// The runs of asterisks in `report` outside its closing line.
int asterisk_runs(const std::string& report) {
  int runs = 0;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("FIN DEL PROGRAMA") != std::string::npos) continue;
    for (std::size_t k = 0; k < line.size(); ++k) {
      if (line[k] == '*' && (k == 0 || line[k - 1] != '*')) ++runs;
    }
  }
  return runs;
}

std::string note(int fields) {
  return "\n    Campos con asteriscos en el informe: " + std::to_string(fields) +
         " (--csv y --json tienen todos los valores; --campos-amplios los ensancha).\n";
}

class WideFields : public RunFixture {};

TEST_F(WideFields, TheExampleWidensOnlyItsTwoOverflowingFields) {
  std::filesystem::copy_file(std::filesystem::path(EXAMPLES_DIR) / "PLANTR.DAT", folder_ / "d.dat");
  const RunResult narrow = run(plane_variant(), "", {"--lote", "d.dat", "a.res"});
  const RunResult wide = run(plane_variant(), "", {"--lote", "--campos-amplios", "d.dat", "b.res"});
  // The example prints from double precision, and says so first.
  const std::string in_double = "\n    Los resultados se calcularon en doble precisión.\n";
  EXPECT_EQ(narrow.errors, in_double + note(2));
  EXPECT_EQ(wide.errors, in_double);
  std::string expected = read_file("a.res");
  for (const char* node : {"10.", "12."}) {
    const std::size_t at = expected.find("\r\n       **          .000");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 11, std::string("\r\n       ") + node);
  }
  EXPECT_EQ(read_file("b.res"), expected);
}

TEST_F(WideFields, ALongChainPrintsEveryNumberInFull) {
  const int n = 1500;
  write_file("d.dat", long_chain(n));
  const std::vector<std::string> words = {"--palabras", "100000", "d.dat"};
  std::vector<std::string> narrow_words = {"--lote"}, wide_words = {"--lote", "--campos-amplios"};
  narrow_words.insert(narrow_words.end(), words.begin(), words.end());
  wide_words.insert(wide_words.end(), words.begin(), words.end());
  narrow_words.push_back("a.res");
  wide_words.push_back("b.res");
  const RunResult narrow = run(plane_variant(), "", narrow_words);
  const RunResult wide = run(plane_variant(), "", wide_words);
  ASSERT_EQ(narrow.status, 0) << narrow.errors;
  ASSERT_EQ(wide.status, 0) << wide.errors;
  const std::string narrow_report = read_file("a.res");
  const std::string wide_report = read_file("b.res");
  ASSERT_GT(asterisk_runs(narrow_report), 3000);
  // The last word of the console, after the note of double precision.
  EXPECT_TRUE(narrow.errors.ends_with(note(asterisk_runs(narrow_report)))) << narrow.errors;
  EXPECT_EQ(asterisk_runs(wide_report), 0);
  EXPECT_EQ(wide.errors.find("asteriscos"), std::string::npos);

  // Lines without asterisks are as they were; the node table names each
  // node with its coordinates in full.
  std::istringstream a(narrow_report), b(wide_report);
  std::string la, lb;
  int rows = 0;
  while (std::getline(a, la) && std::getline(b, lb)) {
    if (la.find('*') == std::string::npos) {
      EXPECT_EQ(la, lb);
      if (la != lb) break;
    }
    std::istringstream row(lb);
    int node = 0;
    double x = -1, y = -1;
    if (rows < n && row >> node >> x >> y >> std::ws && node == rows + 1 && row.eof()) {
      EXPECT_EQ(x, 1000.0 * rows) << lb;
      ++rows;
    }
  }
  EXPECT_EQ(rows, n);
}

// A further case's echo, written in its place once every block is read,
// counts its asterisks and widens its fields as case 1's does.
TEST_F(WideFields, AFurtherCasesEchoCountsAndWidensItsFields) {
  const int n = 1200;
  write_file("d.dat",
             long_chain(n) + "CASOS 1\nOtra carga\n1\n1\n" + std::to_string(n) + " 0 10\n");
  const RunResult narrow =
      run(plane_variant(), "", {"--lote", "--palabras", "100000", "d.dat", "a.res"});
  const RunResult wide =
      run(plane_variant(), "",
          {"--lote", "--campos-amplios", "--palabras", "100000", "d.dat", "b.res"});
  ASSERT_EQ(narrow.status, 0) << narrow.errors;
  ASSERT_EQ(wide.status, 0) << wide.errors;
  const std::string narrow_report = read_file("a.res");
  const std::string wide_report = read_file("b.res");
  const std::string echo = std::to_string(n) + ".";
  const std::size_t heading = narrow_report.find("CASO DE CARGA   2: Otra carga");
  ASSERT_NE(heading, std::string::npos);
  // The case's load node passes its field in the narrow report alone.
  const std::size_t tables = narrow_report.find("DESPLAZAMIENTOS", heading);
  EXPECT_NE(narrow_report.substr(heading, tables - heading).find('*'), std::string::npos);
  EXPECT_NE(wide_report.find(echo, wide_report.find("CASO DE CARGA   2")), std::string::npos);
  EXPECT_TRUE(narrow.errors.ends_with(note(asterisk_runs(narrow_report)))) << narrow.errors;
  EXPECT_EQ(asterisk_runs(wide_report), 0);
}

}  // namespace
}  // namespace truss
