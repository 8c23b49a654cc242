// Hostile input for both programs end to end: each run ends with its own
// report and a non-zero status, and no file of the user's is changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "platform/printer.h"
#include "spactr/space_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

// A small sound problem of each program, one record a line.
const std::vector<std::string> kPlane = {"T",     "m",         "kN",      "3",   "2",  // lines 1-5
                                         "1 0 0", "2 4 0",     "3 2 2",                // 6-8 nodes
                                         "1 1 3", "2 3 2",                        // 9-10 members
                                         "2",     "1 1 1 0",   "2 1 1 0",         // 11-13 supports
                                         "1",     "10 200000", "2",       "1 2",  // 14-17 sections
                                         "1",     "1",         "3 0 -10"};        // 18-20 loads
const std::vector<std::string> kSpace = {"T",
                                         "m",
                                         "kN",
                                         "4",
                                         "3",  // 1-5
                                         "1 3 0 0",
                                         "2 -1.5 2.6 0",
                                         "3 -1.5 -2.6 0",
                                         "4 0 0 4",  // 6-9 nodes
                                         "1 1 4",
                                         "2 2 4",
                                         "3 3 4",  // 10-12 members
                                         "3",
                                         "1 1 1 1",
                                         "2 1 1 1",
                                         "3 1 1 1",  // 13-16 supports
                                         "1",
                                         "0.002 2.1E8",
                                         "3",
                                         "1 2 3",  // 17-20 sections
                                         "1",
                                         "4 0 0 -50"};  // 21-22 loads

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Words of the work array a problem needs, by the partition's sizes: n
// nodes, e members, s sections, l load records, b half-bandwidth.
std::int64_t plane_words(std::int64_t n, std::int64_t e, std::int64_t s, std::int64_t l,
                         std::int64_t b) {
  return 7 * n + 3 * e + 2 * s + 3 * l + 2 * n * (b + 2);
}
std::int64_t space_words(std::int64_t n, std::int64_t e, std::int64_t s, std::int64_t l,
                         std::int64_t b) {
  return 9 * n + 3 * e + 2 * s + 4 * l + 3 * n * (b + 2);
}
std::string needs(std::int64_t words, std::int64_t room = 20000) {
  const std::string n = std::to_string(words);
  return "el problema necesita " + n + " palabras de memoria y el arreglo de trabajo tiene " +
         std::to_string(room) + "; pídalas con --palabras " + n + " o con ARMADURAS_PALABRAS=" + n +
         "\n";
}

// Bytes no run may change: binary, with a NUL and no line end.
const std::string kUserBytes = std::string("mis datos\0\xff\r\n", 14) + "sin final";
// The report of an earlier run, which only a complete report may replace.
const std::string kEarlierReport = "1\r\n Corrida anterior\r\n";

class HostileInputs : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    write_file("keep.txt", kUserBytes);
    write_file("r.res", kEarlierReport);
  }

  // Every entry of the folder: a file's bytes, a folder, or a link's target.
  std::map<std::string, std::string> entries() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      const auto type = entry.symlink_status().type();
      if (type == std::filesystem::file_type::symlink) {
        all[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
      } else if (type == std::filesystem::file_type::directory) {
        all[name] = "folder";
      } else if (type == std::filesystem::file_type::fifo) {
        all[name] = "fifo";
      } else {
        all[name] = read_file(name);
      }
    }
    return all;
  }

  // Runs `v` on data file d.dat (unless `data` is empty: the data file is
  // then whatever the test made under `data_name`) with result `result`,
  // and checks that nothing but the result file changed, and that not even
  // it changed when the run was refused (no partial report, no temporary
  // file left).
  RunResult run_checked(const Variant& v, const std::optional<std::string>& data,
                        const std::string& result = "r.res",
                        const std::string& data_name = "d.dat") {
    if (data) write_file(data_name, *data);
    std::map<std::string, std::string> before = entries();
    RunResult r = run(v, "a\n" + data_name + "\na\n" + result + "\n");
    std::map<std::string, std::string> after = entries();
    if (r.status == 0 || r.status == kMechanismStatus) {
      after.erase(result);
      before.erase(result);
    }
    EXPECT_EQ(after, before) << "a file of the user's changed";
    EXPECT_EQ(read_file("keep.txt"), kUserBytes);
    return r;
  }
};

// A refused run: status 1, no stop message, the report as expected.
void expect_report(const RunResult& r, const std::string& start, const std::string& part,
                   const std::string& label) {
  EXPECT_EQ(r.status, 1) << label;
  EXPECT_EQ(r.screen.find("Stop - Program terminated."), std::string::npos) << label;
  EXPECT_EQ(r.errors.rfind(start, 0), 0u) << label << "\n" << r.errors;
  EXPECT_NE(r.errors.find(part), std::string::npos)
      << label << "\nwanted: " << part << "\ngot: " << r.errors;
}

// One line of a sound file replaced, or several.
struct Edited {
  bool space;
  std::vector<std::pair<int, std::string>> lines;  // line (from 1), new text
  enum Kind { kFormat, kRefused, kProblem, kEnd } kind;
  std::string what;       // the bad value (kFormat) or the message's words
  std::string item = {};  // kFormat, kEnd: the data item that was expected
};

TEST_F(HostileInputs, EditedFilesEndWithTheirReport) {
  const std::int32_t kBig = 2147483647;
  const Edited cases[] = {
      // Not numbers.
      {false, {{15, "diez 200000"}}, Edited::kFormat, "diez", "el área de la sección 1"},
      {true, {{5, "tres"}}, Edited::kFormat, "tres", "el número de elementos"},
      {true, {{14, "1 x 1 1"}}, Edited::kFormat, "x", "el código en x del nodo 1"},
      {false, {{18, "uno"}}, Edited::kFormat, "uno", "el tipo de carga"},
      {false, {{6, "1 0 1.2.3"}}, Edited::kFormat, "1.2.3", "la coordenada y del nodo 1"},
      {false, {{7, "2 0x10 0"}}, Edited::kFormat, "0x10", "la coordenada x del nodo 2"},
      {true, {{4, "4.0"}}, Edited::kFormat, "4.0", "el número de nodos"},  // a count is whole
      // Beyond a single-precision real or a 32-bit integer.
      {true, {{6, "1 1e50 0 0"}}, Edited::kFormat, "1e50", "la coordenada x del nodo 1"},
      {false,
       {{15, "10 2.1D50"}},
       Edited::kFormat,
       "2.1D50",
       "el módulo de elasticidad de la sección 1"},
      {true, {{22, "4 0 0 -3.5E38"}}, Edited::kFormat, "-3.5E38", "la carga en z del nodo 4"},
      {true, {{18, "1e39 2.1E8"}}, Edited::kFormat, "1e39", "el área de la sección 1"},
      {true, {{4, "99999999999"}}, Edited::kFormat, "99999999999", "el número de nodos"},
      {false,
       {{9, "1 2147483648 3"}},
       Edited::kFormat,
       "2147483648",
       "el nodo inicial del elemento 1"},
      {true,
       {{19, "-2147483649"}},
       Edited::kFormat,
       "-2147483649",
       "el número de elementos de la sección 1"},
      {false, {{12, "99999999999 1 1 0"}}, Edited::kFormat, "99999999999", "el nodo con soporte"},
      // Not finite.
      {true, {{7, "2 NaN 2.6 0"}}, Edited::kFormat, "NaN", "la coordenada x del nodo 2"},
      {false, {{12, "1 1 1 Inf"}}, Edited::kFormat, "Inf", "la inclinación del nodo 1"},
      {true,
       {{18, "0.002 inf"}},
       Edited::kFormat,
       "inf",
       "el módulo de elasticidad de la sección 1"},
      {false, {{20, "3 -Infinity -10"}}, Edited::kFormat, "-Infinity", "la carga en x del nodo 3"},
      {false, {{20, "nan 0 -10"}}, Edited::kFormat, "nan", "el nodo de una carga"},
      // A NUL byte and invalid UTF-8 inside a number.
      {true, {{4, std::string("4\0", 2)}}, Edited::kFormat, "4\\x00", "el número de nodos"},
      {false, {{5, "\xff\xfe"}}, Edited::kFormat, "\xff\xfe", "el número de elementos"},
      {false, {{6, "1 0 0\xc3"}}, Edited::kFormat, "0\xc3", "la coordenada y del nodo 1"},
      // Numbers out of range, in every place that names a node or member.
      {true, {{6, "5 3 0 0"}}, Edited::kRefused, "Nodo 5 fuera de rango; debe estar entre 1 y 4"},
      {false,
       {{6, "2147483647 0 0"}},
       Edited::kRefused,
       "Nodo 2147483647 fuera de rango; debe estar entre 1 y 3"},
      {true,
       {{10, "4 1 4"}},
       Edited::kRefused,
       "Elemento 4 fuera de rango; debe estar entre 1 y 3"},
      {true,
       {{11, "2 0 4"}},
       Edited::kRefused,
       "Nodo inicial 0 fuera de rango; debe estar entre 1 y 4"},
      {true,
       {{12, "3 3 -2147483648"}},
       Edited::kRefused,
       "Nodo final -2147483648 fuera de rango; debe estar entre 1 y 4"},
      {true,
       {{14, "5 1 1 1"}},
       Edited::kRefused,
       "Nodo con soporte 5 fuera de rango; debe estar entre 1 y 4"},
      {true,
       {{20, "1 2 -3"}},
       Edited::kRefused,
       "Elemento -3 fuera de rango; debe estar entre 1 y 3"},
      {true,
       {{22, "-4 0 0 -50"}},
       Edited::kRefused,
       "Nodo -4 fuera de rango; debe estar entre 1 y 4"},
      {false,
       {{18, "2"}, {20, "2147483647 0 0"}},
       Edited::kRefused,
       "Nodo 2147483648 fuera de rango; debe estar entre 1 y 3"},
      // Restraint codes are 0 or 1, in every direction.
      {false, {{12, "1 2 1 0"}}, Edited::kRefused, "Código en x 2 fuera de rango; debe ser 0 o 1"},
      {false,
       {{13, "2 1 0.5 0"}},
       Edited::kRefused,
       "Código en y 0.5 fuera de rango; debe ser 0 o 1"},
      {true, {{15, "2 1 1 -1"}}, Edited::kRefused, "Código en z -1 fuera de rango; debe ser 0 o 1"},
      {true,
       {{16, "3 1 1.0000001 1"}},
       Edited::kRefused,
       "Código en y 1.0000001 fuera de rango; debe ser 0 o 1"},
      // A forced displacement only where a support holds the node.
      {false,
       {{18, "2"}, {20, "3 0.01 0"}},
       Edited::kRefused,
       "el nodo 3 no tiene apoyo en x (código 0): un desplazamiento forzado en x de 0.01 "
       "solo se impone donde el código es 1"},
      {false,
       {{13, "2 0 1 0"}, {18, "2"}, {20, "2 -3E-7 -0.005"}},
       Edited::kRefused,
       "el nodo 2 no tiene apoyo en x (código 0): un desplazamiento forzado en x de -3e-07 "
       "solo se impone donde el código es 1"},
      // A count that reads the next sections as support records: their
      // numbers are no codes.
      {false,
       {{11, "2147483647"}, {16, "0"}},
       Edited::kRefused,
       "Código en x 10 fuera de rango; debe ser 0 o 1"},
      // Negative and huge counts.
      {true, {{4, "-5"}}, Edited::kRefused, "el número de nodos es -5 y debe ser 1 o mayor"},
      {true,
       {{5, "-2147483648"}},
       Edited::kRefused,
       "el número de elementos es -2147483648 y no puede ser negativo"},
      {true,
       {{13, "-1"}},
       Edited::kRefused,
       "Número de nodos con soporte -1 fuera de rango; debe ser 0 o mayor"},
      {true,
       {{19, "-1"}},
       Edited::kRefused,
       "Número de elementos de la sección 1 -1 fuera de rango; debe estar entre 0 y 200"},
      {true,
       {{19, "201"}},
       Edited::kRefused,  // a member list over 200
       "Número de elementos de la sección 1 201 fuera de rango; debe estar entre 0 y 200"},
      {true,
       {{21, "-7"}},
       Edited::kRefused,
       "Número de registros de carga -7 fuera de rango; debe ser 0 o mayor"},
      // Counts too large for the work array, refused before their tables;
      // counts not yet read are taken at their least.
      {false, {{4, "2147483647"}}, Edited::kProblem, needs(plane_words(kBig, 2, 1, 0, 4))},
      {true, {{5, "2147483647"}}, Edited::kProblem, needs(space_words(4, kBig, 1, 0, 6))},
      {false, {{14, "2147483647"}}, Edited::kProblem, needs(plane_words(3, 2, kBig, 0, 4))},
      {true, {{21, "2147483647"}}, Edited::kProblem, needs(space_words(4, 3, 1, kBig, 6))},
      // Counts that send the reading past the end of the file.
      {false,
       {{16, "3"}},
       Edited::kEnd,
       "El archivo d.dat termina en la línea 20",
       "el nodo de una carga"},
      {false,
       {{18, "-2147483648"}, {19, "0"}, {20, "7"}},
       Edited::kEnd,
       "El archivo d.dat termina en la línea 20",
       "el tipo de carga"},
      // Members of zero length: coinciding nodes, or one node twice.
      {false,
       {{8, "3 4 0"}},
       Edited::kProblem,
       "el elemento 2 (nodos 3 y 2) tiene longitud cero: sus dos nodos están en el mismo punto\n"},
      {true,
       {{11, "2 4 4"}},
       Edited::kProblem,
       "el elemento 2 (nodos 4 y 4) tiene longitud cero: sus dos nodos están en el mismo punto\n"},
  };
  for (const Edited& c : cases) {
    std::vector<std::string> lines = c.space ? kSpace : kPlane;
    for (const auto& [line, text] : c.lines) lines[static_cast<std::size_t>(line - 1)] = text;
    const std::string at = std::to_string(c.lines.back().first);
    const std::string label = (c.space ? "SPACTR line " : "PLANTR line ") + at + ": " + c.what;
    RunResult r = run_checked(c.space ? space_variant() : plane_variant(), joined(lines));
    switch (c.kind) {
      case Edited::kFormat:
        expect_report(r, "? Error: Data format error in file d.dat\n  Error Code 114\n",
                      "\n  Línea " + at + " del archivo d.dat: se esperaba " + c.item + "; \"" +
                          c.what + "\" ",
                      label);
        break;
      case Edited::kRefused:
        expect_report(r,
                      "? Datos no válidos: " + c.what + "\n  Línea " + at + " del archivo d.dat\n",
                      "", label);
        break;
      case Edited::kProblem:
        expect_report(r, "? Datos no válidos: " + c.what, "", label);
        EXPECT_EQ(r.errors, "? Datos no válidos: " + c.what) << label;
        break;
      case Edited::kEnd:
        expect_report(r, "? Error: Hard data error in file d.dat\n",
                      "\n  " + c.what + "; falta " + c.item + "\n", label);
        break;
    }
  }
}

TEST_F(HostileInputs, AFileMayEndInNoSection) {
  for (bool space : {false, true}) {
    const std::vector<std::string>& lines = space ? kSpace : kPlane;
    for (std::size_t kept = 0; kept < lines.size(); ++kept) {
      const std::vector<std::string> head(lines.begin(), lines.begin() + kept);
      RunResult r = run_checked(space ? space_variant() : plane_variant(), joined(head));
      // Whatever the place, the report says what was still missing.
      expect_report(
          r, "? Error: Hard data error in file d.dat\n",
          kept == 0
              ? "\n  El archivo d.dat está vacío; falta el título\n"
              : "\n  El archivo d.dat termina en la línea " + std::to_string(kept) + "; falta ",
          (space ? "SPACTR, lines kept: " : "PLANTR, lines kept: ") + std::to_string(kept));
    }
    // The whole file is a whole problem.
    EXPECT_EQ(run_checked(space ? space_variant() : plane_variant(), joined(lines)).status, 0);
  }
}

// A chain of n nodes along x: member k from node k to k + 1, so the
// half-bandwidth is twice (plane) or three times (space) two nodes.
std::string chain(bool space, int n, int e, int s, int l) {
  std::string data = "Cadena\nm\nkN\n" + std::to_string(n) + "\n" + std::to_string(e) + "\n";
  for (int k = 1; k <= n; ++k)
    data += std::to_string(k) + " " + std::to_string(k) + (space ? " 0 0\n" : " 0\n");
  for (int k = 1; k <= e; ++k) {
    data += std::to_string(k) + " " + std::to_string(k) + " " + std::to_string(k + 1) + "\n";
  }
  data += "1\n1 1 1" + std::string(space ? " 1\n" : " 0\n");
  data += std::to_string(s) + "\n";
  for (int k = 1; k <= s; ++k) {
    data += "1 1000\n";
    if (k == 1) {
      data += std::to_string(e) + "\n";
      for (int m = 1; m <= e; ++m) data += std::to_string(m) + " ";
      data += "\n";
    } else {
      data += "0\n\n";
    }
  }
  if (!space) data += "1\n";
  data += std::to_string(l) + "\n";
  for (int k = 1; k <= l; ++k) data += std::to_string(k) + (space ? " 0 0 -1\n" : " 0 -1\n");
  return data;
}

TEST_F(HostileInputs, APartitionOneWordOverTheWorkArrayIsRefused) {
  struct Case {
    bool space;
    int n, e, s, l;
    std::int64_t words;
  };
  // Plane: 19 n + 3 e + 2 s + 3 l with b = 4; space: 33 n + 3 e + 2 s + 4 l
  // with b = 6.
  const Case cases[] = {
      {false, 1052, 2, 3, 0, 20000},
      {false, 1052, 2, 2, 1, 20001},
      {true, 605, 1, 2, 7, 20000},
      {true, 605, 2, 1, 7, 20001},
  };
  for (const Case& c : cases) {
    const std::int64_t words =
        c.space ? space_words(c.n, c.e, c.s, c.l, 6) : plane_words(c.n, c.e, c.s, c.l, 4);
    ASSERT_EQ(words, c.words);
    RunResult r = run_checked(c.space ? space_variant() : plane_variant(),
                              chain(c.space, c.n, c.e, c.s, c.l));
    if (words <= 20000) {
      // Accepted and solved: the chain of bars on one line is a mechanism.
      EXPECT_EQ(r.status, kMechanismStatus) << words << r.errors;
    } else {
      expect_report(r, "? Datos no válidos: " + needs(words), "", std::to_string(words));
    }
  }
}

// A bar of n nodes along x, every node on a roller in y, the first pinned,
// pulled at the last: every member carries the pull, the last node moves
// (n - 1) times one member's stretch.
std::string pulled_bar(int n) {
  std::string data = "Barra\nm\nkN\n" + std::to_string(n) + "\n" + std::to_string(n - 1) + "\n";
  for (int k = 1; k <= n; ++k) data += std::to_string(k) + " " + std::to_string(k) + " 0\n";
  for (int k = 1; k < n; ++k) {
    data += std::to_string(k) + " " + std::to_string(k) + " " + std::to_string(k + 1) + "\n";
  }
  data += std::to_string(n) + "\n1 1 1 0\n";
  for (int k = 2; k <= n; ++k) data += std::to_string(k) + " 0 1 0\n";
  const int e = n - 1, s = (e + 199) / 200;
  data += std::to_string(s) + "\n";
  for (int first = 1; first <= e; first += 200) {
    const int last = std::min(e, first + 199);
    data += "1 1000\n" + std::to_string(last - first + 1) + "\n";
    for (int m = first; m <= last; ++m) data += std::to_string(m) + " ";
    data += "\n";
  }
  return data + "1\n1\n" + std::to_string(n) + " 10 0\n";
}

TEST_F(HostileInputs, AProblemPastTheDefaultWordsRunsWithTheWordsItAskedFor) {
  const int n = 1100;
  const std::int64_t words = plane_words(n, n - 1, 6, 1, 4);
  ASSERT_GT(words, 20000);
  write_file("d.dat", pulled_bar(n));
  const std::string typed = "a\nd.dat\na\nr.res\n";
  // Refused as soon as the nodes and members are read, for the words of the
  // whole problem: the rest of the file tells them.
  expect_report(run(plane_variant(), typed), "? Datos no válidos: " + needs(words), "", "default");
  expect_report(run(plane_variant(), typed, {"--palabras", std::to_string(words - 1)}),
                "? Datos no válidos: " + needs(words, words - 1), "", "one word short");

  // Asked for on the command line, in the environment, and both: the
  // command line wins.
  const std::vector<std::pair<std::vector<std::string>, std::string>> asks = {
      {{"--palabras=" + std::to_string(words)}, ""},
      {{}, std::to_string(words)},
      {{"--palabras", std::to_string(words)}, "5"},
  };
  for (const auto& [arguments, variable] : asks) {
    if (!variable.empty()) setenv("ARMADURAS_PALABRAS", variable.c_str(), 1);
    RunResult r = run(plane_variant(), typed, arguments);
    unsetenv("ARMADURAS_PALABRAS");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string result = read_file("r.res");
    std::erase(result, '\r');
    EXPECT_NE(result.find("\n     ***            10.990           .000\n\n"), std::string::npos);
    EXPECT_NE(result.find("\n       1                 -10.000                  .000\n"),
              std::string::npos);
    std::size_t pulled = 0;
    for (std::size_t at = 0;
         (at = result.find("               10.0000\n", at)) != std::string::npos; ++at) {
      ++pulled;
    }
    EXPECT_EQ(pulled, static_cast<std::size_t>(n - 1));
  }
  setenv("ARMADURAS_PALABRAS", "muchas", 1);
  RunResult r = run(plane_variant(), typed);
  unsetenv("ARMADURAS_PALABRAS");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors.rfind("PLANTR: la variable ARMADURAS_PALABRAS da \"muchas\" palabras", 0), 0u)
      << r.errors;
}

TEST_F(HostileInputs, LinesPastTheLongestRecordAreTooLong) {
  const std::string longest(65536, 'a');
  struct Case {
    std::string title;
    bool refused;
  };
  const Case cases[] = {
      {longest, false},      {longest + "\r", false},  // the CR of a CR LF end is not counted
      {longest + "a", true}, {longest + "\ra", true}, {std::string(1 << 20, ' '), true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = kPlane;
    lines[0] = c.title;
    RunResult r = run_checked(plane_variant(), joined(lines));
    if (c.refused) {
      expect_report(r, "? Error: Line too long error in file d.dat\n",
                    "\n  La línea 1 del archivo d.dat tiene más de 65536 bytes\n",
                    std::to_string(c.title.size()));
    } else {
      EXPECT_EQ(r.status, 0) << c.title.size() << r.errors;
      EXPECT_NE(read_file("r.res").find(" " + std::string(80, 'a') + "\r\n"), std::string::npos);
    }
  }
  // A longest value line whose CR ends one read of the file (8192 bytes)
  // and whose LF begins the next.
  std::vector<std::string> split = kPlane;
  split[0] = std::string(8185, 'T');
  split[3] = std::string(65535, ' ') + "3\r";
  RunResult r = run_checked(plane_variant(), joined(split));
  EXPECT_EQ(r.status, 0) << r.errors;
  // A value line far past the limit, at the keyboard too.
  std::vector<std::string> lines = kSpace;
  lines[3] = std::string(70000, ' ') + "4";
  expect_report(run_checked(space_variant(), joined(lines)),
                "? Error: Line too long error in file d.dat\n",
                "La línea 4 del archivo d.dat tiene más de", "space count");
  RunResult typed = run(space_variant(), "t\np\n" + std::string(70000, 'x') + "\n");
  expect_report(typed, "? Error: Line too long error in file USER\n",
                "\n  La línea escrita tiene más de 65536 bytes\n", "typed");
}

TEST_F(HostileInputs, TextRecordsTakeAnyBytes) {
  // Titles and unit names are text: invalid UTF-8, a NUL byte and a
  // sequence cut at the 80th byte are echoed as they come.
  const std::string titles[] = {"\xff\xfe\xfd", std::string("a\0b", 3),
                                std::string(79, 'a') + "\xe2\x82\xac", "\xc3"};
  for (const std::string& title : titles) {
    for (bool space : {false, true}) {
      std::vector<std::string> lines = space ? kSpace : kPlane;
      lines[0] = title;
      lines[1] = title;
      RunResult r = run_checked(space ? space_variant() : plane_variant(), joined(lines));
      EXPECT_EQ(r.status, 0) << r.errors;
      EXPECT_EQ(read_file("r.res").rfind("1\r\n " + title, 0), 0u);
    }
  }
}

TEST_F(HostileInputs, DataFilesThatAreNoTextFiles) {
  std::filesystem::create_directory(folder_ / "dd");
  ASSERT_EQ(::mkfifo((folder_ / "ff").c_str(), 0600), 0);
  std::filesystem::create_symlink("bucle", folder_ / "bucle");
  std::string noise;
  for (int i = 0; i < 5000; ++i) noise += static_cast<char>((i * 7919) % 256);
  write_file("bin.dat", noise);
  write_file("nul.dat", std::string(300, '\0'));
  struct Case {
    std::string name;
    std::string start;
    std::string part;
  };
  const Case cases[] = {
      {"dd", "? Error: File name error in file dd\n", "una carpeta, no el de un archivo"},
      {"ff", "? Error: Hard data error in file ff\n", "El archivo ff está vacío"},  // no writer
      {"bucle", "? Error: File name error in file bucle\n", ""},
      {"/dev/zero", "? Error: Line too long error in file /dev/zero\n", "La línea 1 del"},
      {"/dev/null", "? Error: Hard data error in file /dev/null\n",
       "El archivo /dev/null está vacío; falta el título"},
      {"nul.dat", "? Error: Hard data error in file nul.dat\n",
       "El archivo nul.dat termina en la línea 1; falta la unidad de longitud"},
      {"bin.dat", "? Error: ", ""},
  };
  for (const Case& c : cases) {
    for (bool space : {false, true}) {
      RunResult r =
          run_checked(space ? space_variant() : plane_variant(), std::nullopt, "r.res", c.name);
      expect_report(r, c.start, c.part, c.name);
    }
  }
}

TEST_F(HostileInputs, ResultFilesThatCannotBeWritten) {
  std::filesystem::create_directory(folder_ / "rd");
  std::filesystem::create_symlink("d.dat", folder_ / "l.res");
  // Root may write any ordinary file, but not a read-only kernel setting:
  // the link makes a result file that nobody can write.
  std::filesystem::create_symlink("/proc/sys/kernel/osrelease", folder_ / "p.res");
  struct Case {
    std::string result;
    std::string start;
    bool space;
  };
  const Case cases[] = {
      {"no/r.res", "? Error: File not found error in file no/r.res\n", false},
      {"keep.txt/r", "? Error: File not found error in file keep.txt/r\n", true},  // ENOTDIR
      {"p.res", "? Error: Protected file error in file p.res\n", false},
      {"p.res", "? Error: Protected file error in file p.res\n", true},
      {"rd", "? Error: File name error in file rd\n", true},
      {"/dev/full", "? Error: Device full error in file /dev/full\n", false},
      {"d.dat", "? Error: File in use error in file d.dat\n", false},  // the data itself
      {"l.res", "? Error: File in use error in file l.res\n", true},   // the data, by a link
  };
  for (const Case& c : cases) {
    const std::string data = joined(c.space ? kSpace : kPlane);
    RunResult r = run_checked(c.space ? space_variant() : plane_variant(), data, c.result);
    expect_report(r, c.start, "", c.result);
    EXPECT_EQ(read_file("d.dat"), data) << c.result;
  }
  // A second name of the data file is refused as well, and leaves it whole.
  std::filesystem::create_hard_link(folder_ / "d.dat", folder_ / "h.res");
  RunResult r = run_checked(plane_variant(), joined(kPlane), "h.res");
  expect_report(r, "? Error: File in use error in file h.res\n", "no se ha tocado", "h.res");
  EXPECT_EQ(read_file("h.res"), joined(kPlane));
  EXPECT_FALSE(exists("no"));
}

// The sample data file of each program.
std::vector<std::string> example_lines(const std::string& name) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each program with its sample data file.
std::vector<std::pair<const Variant*, const char*>> sample_programs() {
  return {{&plane_variant(), "PLANTR.DAT"},
          {&space_variant(), "SPACTR.DAT"},
          {&frame::frame_variant(), "DERIZ.DAT"}};
}

TEST_F(HostileInputs, RunsRefusedLateLeaveTheEarlierResultFile) {
  for (const auto& [v, name] : sample_programs()) {
    const std::vector<std::string> sound = example_lines(name);
    ASSERT_GT(sound.size(), 10u) << name;
    std::vector<std::string> bad_value = sound;
    bad_value.back() = "2 x 0";
    const std::vector<std::string> cut(sound.begin(), sound.end() - 1);
    for (const auto& lines : {bad_value, cut}) {
      // run_checked finds the earlier r.res byte for byte and nothing new.
      RunResult r = run_checked(*v, joined(lines));
      EXPECT_EQ(r.status, 1) << name << r.errors;
    }
    EXPECT_EQ(run_checked(*v, joined(sound)).status, 0) << name;
    EXPECT_EQ(read_file("r.res").rfind("1\r\n " + sound[0], 0), 0u) << name;
    write_file("r.res", kEarlierReport);
  }
}

TEST_F(HostileInputs, APrinterWithoutPrintCommandIsOffline) {
  const char* path = std::getenv("PATH");
  const std::string saved = path != nullptr ? path : "";
  ::setenv("PATH", (folder_ / "no_lp").c_str(), 1);
  for (bool space : {false, true}) {
    write_file("d.dat", joined(space ? kSpace : kPlane));
    RunResult r = run(space ? space_variant() : plane_variant(), "a\nd.dat\ni\n");
    expect_report(r, "? Error: Device offline error in file prn\n", "lp", "printer");
  }
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(read_file("keep.txt"), kUserBytes);
}

// Whether process `pid` still runs (a zombie has ended).
bool still_runs(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string number, name, state;
  return stat >> number >> name >> state && state != "Z";
}

// Whether process `pid` still runs a second after it was sent its end: a
// killed process takes a moment to die on a loaded machine.
bool outlives_its_end(const std::string& pid) {
  for (int tries = 0; tries < 100 && still_runs(pid); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return still_runs(pid);
}

TEST_F(HostileInputs, APrintCommandThatNeverEndsIsEndedAndTheDeviceIsOffline) {
  std::filesystem::create_directories(folder_ / "bin");
  // It starts a process of its own and waits for it, reading nothing.
  write_file("bin/lp", "#!/bin/sh\nsleep 30 &\necho $$ $! >> \"$(dirname \"$0\")/pids\"\nwait\n");
  std::filesystem::permissions(folder_ / "bin" / "lp", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string saved = path != nullptr ? path : "";
  ::setenv("PATH", ((folder_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
  set_print_time_limit(std::chrono::milliseconds(300));
  for (const auto& [v, name] : sample_programs()) {
    write_file("d.dat", joined(example_lines(name)));
    const auto start = std::chrono::steady_clock::now();
    RunResult r = run(*v, "a\nd.dat\ni\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << name;
    expect_report(r, "? Error: Device offline error in file prn\n", "no terminó en", name);
  }
  set_print_time_limit(kPrintTimeLimit);
  ::setenv("PATH", saved.c_str(), 1);
  std::ifstream pids(folder_ / "bin" / "pids");
  int commands = 0;
  for (std::string pid; pids >> pid; ++commands) EXPECT_FALSE(outlives_its_end(pid)) << pid;
  EXPECT_EQ(commands, 6);
}

TEST_F(HostileInputs, TypedNumbersOutsideTheirKindAreAskedAgain) {
  // A one-node truss held at its node, without members or loads, follows
  // each value.
  const std::string values[] = {"1e50", "NaN", "-Inf", "99999999999", "3.5", "\xff", "0*1", "1,5"};
  for (const std::string& value : values) {
    RunResult r = run(space_variant(), "t\np\nT\nm\nkN\n" + value +
                                           "\n1\n0\n0 0 0\nn\nn\n1\n1 1 1 1\nn\n0\nn\n0\nn\n");
    EXPECT_EQ(r.status, 0) << value << r.errors;
    EXPECT_EQ(r.errors, "") << value;
    const std::string message = "\n    Se esperaba el número de nodos; \"" + value + "\" ";
    const std::size_t at = r.screen.find(message);
    ASSERT_NE(at, std::string::npos) << value << "\n" << r.screen;
    const std::string again = ". Repita el dato.\n\n\n    Número de nodos    = \n";
    EXPECT_NE(r.screen.find(again, at), std::string::npos) << value << "\n" << r.screen;
    EXPECT_NE(r.screen.find("Stop - Program terminated."), std::string::npos) << value;
  }
}

}  // namespace
}  // namespace truss
