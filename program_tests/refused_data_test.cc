// Data that would be read otherwise than meant, or acted on nothing: a
// decimal comma that shifts the values of its line, a load on a node or
// member that does not exist, a node or member number with a fraction.
// From a data file, and in batch mode, the run ends naming the line and the
// value and leaves the earlier result file; at the keyboard the record is
// asked for again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

std::vector<std::string> example_lines(const Variant& v) {
  std::ifstream in(std::filesystem::path(EXAMPLES_DIR) / (std::string(v.program) + ".DAT"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The example of `v` with lines replaced (numbered from 1); a line past the
// end is added.
std::string edited_example(const Variant& v,
                           const std::vector<std::pair<std::size_t, std::string>>& edits) {
  std::vector<std::string> lines = example_lines(v);
  for (const auto& [line, text] : edits) {
    if (lines.size() < line) lines.resize(line);
    lines[line - 1] = text;
  }
  std::string data;
  for (const std::string& line : lines) data += line + "\n";
  return data;
}

const std::string kEarlier = "anterior\r\n";

class RefusedData : public RunFixture {};

TEST_F(RefusedData, FromAFileAndInBatchTheRunEndsNamingTheLineAndTheValue) {
  struct Case {
    const Variant& v;
    std::vector<std::pair<std::size_t, std::string>> edits;  // the last names the line
    std::string expected;  // "": a refusal rather than a value that cannot be read
    std::string detail;
  };
  auto comma = [](const std::string& split, const std::string& unused) {
    std::string point = split;
    point[point.find(',')] = '.';
    return "\"" + split + "\" tiene una coma entre cifras: separa dos valores y \"" + unused +
           "\" queda sin leer; los decimales se escriben con punto (" + point + ")";
  };
  const Variant& plane = plane_variant();
  const Variant& space = space_variant();
  const Variant& frame = frame::frame_variant();
  const Case cases[] = {
      // Decimal commas in coordinates, sections and loads.
      {plane,
       {{7, "2      2000,5    3000"}},
       "la coordenada x del nodo 2",
       comma("2000,5", "3000")},
      {plane, {{46, "4000,5  200"}}, "el área de la sección 1", comma("4000,5", "200")},
      {plane, {{60, "2  0.0  -40,5"}}, "la carga en y del nodo 2", comma("-40,5", "5")},
      {plane, {{60, "2  8,5  0.0"}}, "la carga en x del nodo 2", comma("8,5", "0.0")},
      {space, {{7, "2 -2000 2000,5 0"}}, "la coordenada y del nodo 2", comma("2000,5", "0")},
      {space, {{51, "6 8,5 0.0 0.0"}}, "la carga en x del nodo 6", comma("8,5", "0.0")},
      {frame,
       {{26, "2 2 -40,5 3.0"}},
       "el valor de la carga del elemento 2",
       comma("-40,5", "3.0")},
      // Loads on nodes that do not exist, or with a fraction, of every kind.
      {plane, {{60, "14  8.0  0.0"}}, "", "Nodo 14 fuera de rango; debe estar entre 1 y 13"},
      {plane,
       {{60, "3.7  8.0  0.0"}},
       "",
       "Nodo 3.7 no es un número entero; debe estar entre 1 y 13"},
      {plane,
       {{52, "2"}, {53, "1"}, {54, "13.5 0 0.01"}},
       "",
       "Nodo 13.5 no es un número entero; debe estar entre 1 y 13"},
      {space, {{51, "10 8.0 0.0 0.0"}}, "", "Nodo 10 fuera de rango; debe estar entre 1 y 9"},
      {space, {{51, "6.5 8 0 0"}}, "", "Nodo 6.5 no es un número entero; debe estar entre 1 y 9"},
      {frame, {{24, "5 15.0 0.0 0.0"}}, "", "Nodo 5 fuera de rango; debe estar entre 1 y 4"},
      {frame,
       {{24, "2.5 15.0 0.0 0.0"}},
       "",
       "Nodo 2.5 no es un número entero; debe estar entre 1 y 4"},
      // Member loads on members that do not exist, or with a fraction.
      {plane,
       {{52, "3"}, {53, "1"}, {54, "30 1.2E-5 40"}},
       "",
       "Elemento 30 fuera de rango; debe estar entre 1 y 23"},
      {plane,
       {{52, "3"}, {53, "2"}, {54, "1 1.2E-5 40"}, {55, "0 1.2E-5 40"}},
       "",
       "Elemento 0 fuera de rango; debe estar entre 1 y 23"},
      {plane,
       {{52, "4"}, {53, "1"}, {54, "7.5 0.01"}},
       "",
       "Elemento 7.5 no es un número entero; debe estar entre 1 y 23"},
      {frame,
       {{26, "2.5 1 -24.0 0"}},
       "",
       "Elemento 2.5 no es un número entero; debe estar entre 1 y 3"},
  };
  for (const Case& c : cases) {
    const std::string line = std::to_string(c.edits.back().first);
    const std::string label = std::string(c.v.program) + " line " + line + ": " + c.detail;
    const std::string report =
        c.expected.empty()
            ? "? Datos no válidos: " + c.detail + "\n  Línea " + line + " del archivo d.dat\n"
            : "  Línea " + line + " del archivo d.dat: se esperaba " + c.expected + "; " +
                  c.detail + "\n";
    write_file("d.dat", edited_example(c.v, c.edits));
    for (const bool batch : {false, true}) {
      write_file("r.res", kEarlier);
      const RunResult r =
          batch ? run(c.v, "", {"--lote", "d.dat", "r.res"}) : run(c.v, "a\nd.dat\na\nr.res\n");
      EXPECT_EQ(r.status, 1) << label;
      if (c.expected.empty()) {
        EXPECT_EQ(r.errors, report) << label;
      } else {
        EXPECT_EQ(r.errors.rfind("? Error: Data format error in file d.dat\n  Error Code 114\n", 0),
                  0u)
            << label << "\n"
            << r.errors;
        EXPECT_NE(r.errors.find(report), std::string::npos) << label << "\n" << r.errors;
      }
      EXPECT_EQ(read_file("r.res"), kEarlier) << label;
    }
  }
}

TEST_F(RefusedData, CommasThatOnlySeparateGiveTheSameReport) {
  struct Case {
    const Variant& v;
    std::vector<std::pair<std::size_t, std::string>> edits;
  };
  const Case cases[] = {
      {plane_variant(),
       {{7, "2,2000,3000"}, {19, "1, 1, 3"}, {46, "4000., 200."}, {54, "2,0.0,-40.0"}}},
      {space_variant(), {{7, "2,-2000,2000,0"}, {51, "6 8.0, 0.0 ,0.0, 7,5"}}},
      {frame::frame_variant(), {{6, "1,0.0,0.0"}, {26, "2,1,-24.0,0"}}},
  };
  for (const Case& c : cases) {
    write_file("d.dat", edited_example(c.v, {}));
    const RunResult original = run(c.v, "", {"--lote", "d.dat", "original.res"});
    ASSERT_EQ(original.status, 0) << c.v.program;
    write_file("d.dat", edited_example(c.v, c.edits));
    const RunResult r = run(c.v, "", {"--lote", "d.dat", "r.res"});
    EXPECT_EQ(r.status, 0) << c.v.program << r.errors;
    EXPECT_EQ(r.errors, original.errors) << c.v.program;
    EXPECT_EQ(read_file("r.res"), read_file("original.res")) << c.v.program;
  }
}

TEST_F(RefusedData, AtTheKeyboardALoadIsAskedAgainUntilItNamesANodeOrMember) {
  struct Session {
    const Variant& v;
    std::string typed;
    std::string prompt;
    std::vector<std::string> messages;  // in order, each followed by the prompt
    std::string row;                    // the accepted row as the tables show it
  };
  const Session sessions[] = {
      // One bar held at both ends, warmed.
      {plane_variant(),
       "t\np\nT\nm\nkN\n2\n1\n0 0\n1 0\nn\n1 2\nn\n2\n1 1 1 0\n2 1 1 0\nn\n"
       "1\n1 1\n1\n1\nn\n3\n1\n"
       "5 1.2E-5 40\n1.5 1.2E-5 40\n1 1,2E-5 40 0\n1 1.2E-5 40\nn\n",
       "    Elemento ,Coeficiente térmico, Cambio temperatura :    \n",
       {"    Elemento 5 fuera de rango; debe estar entre 1 y 1. Repita el dato.\n",
        "    Elemento 1.5 no es un número entero; debe estar entre 1 y 1. Repita el dato.\n",
        "    Se esperaba el coeficiente térmico del elemento 1; \"1,2E-5\" tiene una coma entre "
        "cifras: separa dos valores y \"40 0\" queda sin leer; los decimales se escriben con "
        "punto (1.2E-5). Repita el dato.\n"},
       "       1.      .120000E-04        40.000\n"},
      // One node held in every direction, loaded.
      {space_variant(),
       "t\np\nT\nm\nkN\n1\n0\n0 0 0\nn\nn\n1\n1 1 1 1\nn\n0\nn\n1\n"
       "1.5 0 0 -5\n2 0 0 -5\n1 0 0 -5,5 0\n1 0 0 -5\nn\n",
       "    Nodo, Carga en x, Carga en y, Carga en z : \n",
       {"    Nodo 1.5 no es un número entero; debe estar entre 1 y 1. Repita el dato.\n",
        "    Nodo 2 fuera de rango; debe estar entre 1 y 1. Repita el dato.\n",
        "    Se esperaba la carga en z del nodo 1; \"-5,5\" tiene una coma entre cifras: separa "
        "dos valores y \"5 0\" queda sin leer; los decimales se escriben con punto (-5.5). "
        "Repita el dato.\n"},
       "      1.          .000            .000          -5.000\n"},
  };
  for (const Session& s : sessions) {
    const RunResult r = run(s.v, s.typed);
    ASSERT_EQ(r.status, 0) << s.v.program << r.errors;
    std::size_t at = 0;
    for (const std::string& message : s.messages) {
      at = r.screen.find(message + s.prompt, at);
      ASSERT_NE(at, std::string::npos) << message << r.screen;
    }
    // The tables (the dialogue's and the report's) show the row accepted.
    const std::size_t table = r.screen.find(s.row, at);
    ASSERT_NE(table, std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find(s.row, table + 1), std::string::npos) << r.screen;
  }
}

}  // namespace
}  // namespace truss
