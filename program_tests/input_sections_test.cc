// The input sections end to end: data files of every kind echoed exactly,
// keyboard corrections, and refused numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/double_check.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

// Pads on the right to a fixed field width. The text must not be longer than `characters`: the
// subtraction is unsigned, so a longer text would wrap to a huge count and the string constructor
// would throw. Width is counted in bytes, which equals characters for the ASCII titles and units
// used here.
std::string padded(const std::string& text, std::size_t characters) {
  return text + std::string(characters - text.size(), ' ');
}

// The result file up to the end of its data echo, as the record rules give
// it for a problem with these title, units and counts.
std::string opening_lines(const std::string& title, int nodes, int elements) {
  // Right-aligns a count in three columns, so 4 becomes two blanks and "4". It needs n to have at
  // most three characters, for the same unsigned subtraction reason as in `padded`.
  auto count = [](int n) {
    std::string s = std::to_string(n);
    return std::string(3 - s.size(), ' ') + s;
  };
  return crlf({"1", " " + padded(title, 80), "", "",
               "     Las unidades de longitud son : " + padded("m", 20), "", "",
               "     Las unidades de fuerza son : " + padded("kN", 20), "", "",
               "     Número de nodos     = " + count(nodes),
               "     Número de elementos = " + count(elements)});
}

class InputSections : public RunFixture {
 protected:
  // Runs the program on `data` as a file and returns the whole result file. The typed answers
  // choose file input from d.dat and file output to r.res, so each call replaces what the previous
  // one left under those names.
  std::string run_file(const Variant& v, const std::string& data) {
    write_file("d.dat", data);
    RunResult r = run(v, "a\nd.dat\na\nr.res\n");
    // EXPECT rather than ASSERT, because an ASSERT macro can only be used in a function that
    // returns void. After a failed run the method still goes on to read r.res.
    EXPECT_EQ(r.status, 0) << r.errors;
    return read_file("r.res");
  }
};

// Record order: title, two units, node count, member count, nodes, members, supports, sections,
// then load type, load count and loads. Numbers may be split by blanks or a comma, as in
// "2.0,0.0". Each section carries its own member count, so the list for the first one takes 3
// numbers from two lines before the next section starts.
const char kPlaneType1[] =
    "Armadura de prueba, tipo 1\n"
    "m\n"
    "kN\n"
    "4  7\n"  // the second number is ignored
    "5\n"
    "3  4.0 0.0\n"  // nodes in any order
    "1  0.0 0.0\n"
    "4  2.0 3.0\n"
    "2  2.0,0.0\n"
    "5 3 4\n"
    "1 1 2\n"
    "2 2 3 9 9\n"  // leftovers on a line are skipped
    "3 1 4\n"
    "4 2 4\n"
    "2\n"
    "1 1 1 0\n"
    "3 0 1 30\n"
    "2\n"
    "0.001 2.0e8\n"
    "3\n"
    "1 2\n"  // a member list spread over lines
    "3\n"
    "0.002 2.1E8\n"
    "2\n"
    "4 5\n"
    "1\n"
    "2\n"
    "4 10 -20\n"
    "2 0 -5\n";

TEST_F(InputSections, PlaneNodalLoadsAreEchoedExactly) {
  // Nodes and members come out sorted by number although the data names them as 3, 1, 4, 2 and 5,
  // 1, 2, 3, 4. Loads keep their input order, node 4 before node 2. Sections are spread out to one
  // row per member: 0.001 is repeated for members 1 to 3 as .10000E-02.
  const std::string expected =
      opening_lines("Armadura de prueba, tipo 1", 4, 5) +
      crlf({"",
            "",
            "",
            "     Nodo   Coordenada x   Coordenada y",
            "",
            "        1          .00           .00",
            "        2         2.00           .00",
            "        3         4.00           .00",
            "        4         2.00          3.00",
            "",
            "",
            "",
            "     Elemento   Nodo inicial   Nodo final",
            "",
            "          1           1            2",
            "          2           2            3",
            "          3           1            4",
            "          4           2            4",
            "          5           3            4",
            "",
            "",
            "",
            "     Clave para los tipos de apoyo de los nodos: 1 = apoyo, 0 = libre",
            "",
            "     Nodo      Apoyo en x      Apoyo en y    Inclinación del plano",
            "                                             de soporte (grados)",
            "       1            1.              1.              .0",
            "       3            0.              1.            30.0",
            "",
            "",
            "",
            "     Elemento         Area            Módulo",
            "",
            "         1        .10000E-02        .20000E+09",
            "         2        .10000E-02        .20000E+09",
            "         3        .10000E-02        .20000E+09",
            "         4        .20000E-02        .21000E+09",
            "         5        .20000E-02        .21000E+09",
            "",
            "",
            "",
            "     Tipo de Carga: 1 (carga aplicada en los nodos)",
            "",
            "     Nodo     Fuerza en x     Fuerza en y ",
            "",
            "       4.        10.000         -20.000",
            "       2.          .000          -5.000"});
  std::string file = run_file(plane_variant(), kPlaneType1);
  // Only the start of the file is compared, since the computed results follow the echo. A file
  // shorter than `expected` simply gives a shorter substring and fails the comparison.
  EXPECT_EQ(file.substr(0, expected.size()), expected);
}

TEST_F(InputSections, SpaceNodalLoadsAreEchoedExactly) {
  // The node count of 4 is the number of records read, not of distinct nodes, so naming node 2
  // twice uses up the record that node 4 would have had. Space data differs from plane data in two
  // ways: supports have three codes and no inclination, and the load count follows the sections
  // directly with no load type before it.
  const std::string data =
      "Tripode\nm\nkN\n4\n3\n"
      "2 3 0 0\n"
      "1 0 0 -2\n"
      "2 0 3 0\n"    // named twice: the later record counts
      "3 -3 -3 0\n"  // node 4 is never named and stays at the origin
      "3 1 4\n1 2 4\n2 3 4\n"
      "3\n1 1 1 1\n2 1 1 1\n3 1 1 1\n"
      "1\n1.5 2e5\n3\n1,2,3\n"
      "1\n4 0 0 -30\n";
  // Node 2 shows 0, 3, 0 from its second record, not 3, 0, 0 from its first, and node 4 shows
  // zeros.
  const std::string expected =
      opening_lines("Tripode", 4, 3) +
      crlf({"",
            "",
            "",
            "     Nodo   Coordenada x   Coordenada y   Coordenada z",
            "",
            "        1          .00           .00         -2.00",
            "        2          .00          3.00           .00",
            "        3        -3.00         -3.00           .00",
            "        4          .00           .00           .00",
            "",
            "",
            "",
            "     Elemento   Nodo inicial   Nodo final",
            "",
            "          1           2            4",
            "          2           3            4",
            "          3           1            4",
            "",
            "",
            "",
            "     Clave para los tipos de apoyo de los nodos: 1 = apoyo, 0 = libre",
            "",
            "     Nodo      Apoyo en x      Apoyo en y      Apoyo en z",
            "",
            "       1            1.              1.              1.",
            "       2            1.              1.              1.",
            "       3            1.              1.              1.",
            "",
            "",
            "",
            "     Elemento         Area            Módulo",
            "",
            "         1        .15000E+01        .20000E+06",
            "         2        .15000E+01        .20000E+06",
            "         3        .15000E+01        .20000E+06",
            "",
            "",
            "",
            "     Fuerzas aplicadas en los nodos",
            "",
            "     Nodo     Fuerza en x     Fuerza en y     Fuerza en z",
            "",
            "       4.          .000            .000         -30.000"});
  std::string file = run_file(space_variant(), data);
  EXPECT_EQ(file.substr(0, expected.size()), expected);
}

// The common part of the plane files below: a two-member truss.
const char kTwoMembers[] =
    "T\nm\nkN\n3\n2\n1 0 0\n2 4 0\n3 2 2\n1 1 3\n2 3 2\n"
    "2\n1 1 1 0\n2 1 1 0\n1\n10 200000\n2\n1 2\n";

TEST_F(InputSections, EveryPlaneActionHasItsTable) {
  // `loads` is appended to `kTwoMembers` to complete a data file; `table` is the echo expected
  // straight after the section table.
  struct Case {
    const char* loads;
    std::vector<std::string> table;
  };
  // Each load type has its own columns and number format. A thermal coefficient of 0.0000117
  // prints as .117000E-04 with six digits, while the temperature change prints with three
  // decimals. Rows stay in input order, so member 2 precedes member 1.
  const Case cases[] = {
      {"7\n2\n2\n2 0 -0.01\n1 .002 0\n",  // 7 is no load type: the next line is read
       {"", "", "", "     Tipo de Carga: 2 (desplazamientos en los nodos)", "",
        "     Nodo     Despl. en x     Despl. en y ", "", "       2.          .000           -.010",
        "       1.          .002            .000"}},
      {"3\n2\n2 1.2e-5 30\n1 0.0000117 -15.5\n",
       {"", "", "", "     Tipo de Carga: 3 (carga inducida térmicamente)", "",
        "     Elemento  Coef. térmico    Cambio temp.", "",
        "        2.      .120000E-04        30.000", "        1.      .117000E-04       -15.500"}},
      {"4\n1\n1 0.005\n",
       {"", "", "", "     Tipo de Carga: 4 (cambios de longitud)", "",
        "     Elemento  Variación de longitud", "", "        1.             .005"}},
      {"1\n0\n",  // no loads at all: the heading alone, and the end of the file
       {"", "", "", "     Tipo de Carga: 1 (carga aplicada en los nodos)", "",
        "     Nodo     Fuerza en x     Fuerza en y ", ""}},
  };
  for (const Case& c : cases) {
    std::string file = run_file(plane_variant(), std::string(kTwoMembers) + c.loads);
    // The last row of the section table for `kTwoMembers`: member 2, area 10, modulus 200000. It
    // marks where the load table begins, so a change to those values in `kTwoMembers` must be made
    // here too.
    const std::string sections_end = "         2        .10000E+02        .20000E+06\r\n";
    std::size_t at = file.find(sections_end);
    // Stops here when the marker is missing, because adding to npos would wrap round to a small
    // offset and the next comparison would look at unrelated text.
    ASSERT_NE(at, std::string::npos) << c.loads;
    std::string table = crlf(c.table);
    EXPECT_EQ(file.substr(at + sections_end.size(), table.size()), table) << c.loads;
  }
}

TEST_F(InputSections, CrLfDataFilesReadLikeLfFiles) {
  std::string data = kPlaneType1;
  std::string with_cr;
  // Puts a carriage return before every line feed, so "kN\n" becomes "kN\r\n". A reader that kept
  // the carriage return would carry it into the title and units, or into the last number on a
  // line.
  for (char c : data) {
    if (c == '\n') with_cr += '\r';
    with_cr += c;
  }
  std::string lf = run_file(plane_variant(), data);
  std::string cr = run_file(plane_variant(), with_cr);
  // Compares the complete files, computed results included, and not just the echo. Each result was
  // copied into a string before the next run wrote r.res again.
  EXPECT_EQ(cr, lf);
}

// A keyboard session that corrects every section once.
TEST_F(InputSections, KeyboardCorrectionsReachTheEcho) {
  // On first entry nodes and members are asked for in order, so their numbers are not typed; a
  // correction is one record that begins with the number, as in "2 3 2". Supports, sections and
  // loads are instead retyped whole, starting with their count, but the load type is not asked
  // again. Node 3 takes x and y from two lines, since a record may run on to the next. "s", "S"
  // and "si" all mean yes.
  const std::string typed =
      "t\na\nr.res\nPuente\nm\nkN\n3\n2\n"
      "0 0\n4 0\n2\n2\n"  // node 3 is typed wrong,
      "x\ns\n3 2 2\nn\n"  // "x" repeats the question; "s" corrects node 3
      "1 3\n3 3\n"        // member 2 is typed wrong,
      "S\n2 3 2\nN\n"     // and corrected
      "1\n1 1 1 0\n"      // one support, then all supports anew:
      "si\n2\n1 1 1 0\n2 0 1 45\nn\n"
      "1\n5 100\n2\n1 2\n"  // one section, then anew with two:
      "s\n2\n10 200000\n1\n1\n20 200000\n1\n2\nn\n"
      "1\n1\n3 0 -5\n"  // one load, then anew with two
      "s\n2\n3 0 -10\n3 1 0\nn\n";
  RunResult r = run(plane_variant(), typed);
  // Two bars on a pin and a roller can sway: a mechanism.
  ASSERT_EQ(r.status, kMechanismStatus) << r.errors;
  // Values that were replaced must leave no trace: member 2 no longer runs from 3 to 3, the
  // section of area 5 is gone, and so is the load of -5. The two loads on node 3 keep a row each
  // and are not added together.
  const std::string expected =
      opening_lines("Puente", 3, 2) +
      crlf({"",
            "",
            "",
            "     Nodo   Coordenada x   Coordenada y",
            "",
            "        1          .00           .00",
            "        2         4.00           .00",
            "        3         2.00          2.00",
            "",
            "",
            "",
            "     Elemento   Nodo inicial   Nodo final",
            "",
            "          1           1            3",
            "          2           3            2",
            "",
            "",
            "",
            "     Clave para los tipos de apoyo de los nodos: 1 = apoyo, 0 = libre",
            "",
            "     Nodo      Apoyo en x      Apoyo en y    Inclinación del plano",
            "                                             de soporte (grados)",
            "       1            1.              1.              .0",
            "       2            0.              1.            45.0",
            "",
            "",
            "",
            "     Elemento         Area            Módulo",
            "",
            "         1        .10000E+02        .20000E+06",
            "         2        .20000E+02        .20000E+06",
            "",
            "",
            "",
            "     Tipo de Carga: 1 (carga aplicada en los nodos)",
            "",
            "     Nodo     Fuerza en x     Fuerza en y ",
            "",
            "       3.          .000         -10.000",
            "       3.         1.000            .000"});
  // The echo is complete even though the run ends with the mechanism status, so it has to be
  // written before the solution fails.
  std::string file = read_file("r.res");
  EXPECT_EQ(file.substr(0, expected.size()), expected);

  // The node table is shown after the entry and after the change, but not
  // again for the "x" that only repeats the question.
  const std::string node_table = "    Nodo   Coordenada x   Coordenada y\n";
  std::size_t first = r.screen.find(node_table);
  // If the first search found nothing, `first + 1` wraps to 0 and this search fails as well, so
  // the one ASSERT below covers both tables.
  std::size_t second = r.screen.find(node_table, first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(r.screen.find(node_table, second + 1), std::string::npos);
  const std::string question = "    Desea hacer un cambio ? (s/n) :";
  // Counting starts at the first table. The question must appear once after it and once more after
  // the "x", both before the second table. A missing question gives npos, which is not less than
  // `second`, so that fails too.
  std::size_t asked = r.screen.find(question, first);
  EXPECT_EQ(r.screen.find(question, asked + 1) < second, true);  // asked twice before it
  // The prompt for a correction asks for the node number as well as the coordinates.
  EXPECT_NE(r.screen.find("    Nodo, Coordenada x, Coordenada y : \n"), std::string::npos);
  EXPECT_NE(r.screen.find("    Para cambios, introduzca de nuevo toda la información\n"),
            std::string::npos);
}

TEST_F(InputSections, KeyboardAsksAgainForANumberOutOfRange) {
  // Every refused record is followed at once by a valid one, and the count is not typed again, so
  // a refusal must not use up one of the announced records. Were it counted, later answers would
  // be taken for the wrong questions.
  const std::string typed =
      "t\np\nT\nm\nkN\n2\n1\n0 0\n1 0\n"
      "s\n3 5 5\n2 1 1\nn\n"        // node 3 does not exist: asked again
      "1 9\n1 2\nn\n"               // end node 9 does not exist
      "1\n0 1 1 0\n1 1 1 0\nn\n"    // support at node 0
      "1\n1 1\n1\n2\n1\nn\n"        // member 2 does not exist in the list
      "1\n1\n2.5 1 1\n2 1 1\nn\n";  // no node 2.5: asked again
  RunResult r = run(plane_variant(), typed);
  // One bar on one pin turns about it: a mechanism.
  ASSERT_EQ(r.status, kMechanismStatus) << r.errors;
  // The upper limits come from the counts typed in this session: 2 nodes and 1 member. The value
  // is repeated as it was typed, which is why 2.5 appears whole and not cut to 2.
  for (const char* message :
       {"    Nodo 3 fuera de rango; debe estar entre 1 y 2. Repita el dato.\n",
        "    Nodo final 9 fuera de rango; debe estar entre 1 y 2. Repita el dato.\n",
        "    Nodo con soporte 0 fuera de rango; debe estar entre 1 y 2. Repita el dato.\n",
        "    Elemento 2 fuera de rango; debe estar entre 1 y 1. Repita el dato.\n",
        "    Nodo 2.5 no es un número entero; debe estar entre 1 y 2. Repita el dato.\n"}) {
    EXPECT_NE(r.screen.find(message), std::string::npos) << message;
  }
  // The record accepted after the refusal must take effect: the node table shown after the change
  // has node 2 at 1, 1 instead of 1, 0.
  EXPECT_NE(r.screen.find("       2         1.00          1.00\n"), std::string::npos);
}

// One typed answer after another; a typo before an answer is typed first.
struct Answer {
  // May hold several wrong lines separated by newlines. For example "tres\n0" is refused twice,
  // first as not a number and then as too small, before "3" is accepted.
  std::string typo;  // empty: typed right at once
  std::string right;
};

// Both sessions are built from one list, so they differ only in the typos. The entry {"dos", "2"}
// gives "dos" and "2" on two lines with typos, and just "2" without.
std::string typed_session(const std::vector<Answer>& answers, bool with_typos) {
  std::string typed;
  for (const Answer& a : answers) {
    if (with_typos && !a.typo.empty()) typed += a.typo + "\n";
    typed += a.right + "\n";
  }
  return typed;
}

TEST_F(InputSections, ATypoAtTheKeyboardIsAskedAgainAndTheReportIsTheSame) {
  // Supports at nodes 1 and 2 are both fully fixed, so this truss is stable and the run reaches
  // its results. Among the typos are letters O and l used as digits, and decimal commas. A comma
  // separates values, so "1000,5 200000" would give area 1000 and modulus 5 with 200000 left
  // unread; it has to be refused, or the wrong section would be taken silently.
  const std::vector<Answer> answers = {
      {"", "t"},
      {"", "a"},
      {"", "r.res"},
      {"", "Puente"},
      {"", "m"},
      {"", "kN"},
      {"tres\n0", "3"},
      {"2.\n-1", "2"},  // counts
      {"", "0 0"},
      {"4 O\n4,5 0 0", "4 0"},
      {"", "2 2"},
      {"", "s"},  // nodes,
      {"3 2 x", "3 2 2"},
      {"", "n"},  // and a change
      {"", "1 3"},
      {"3 2O", "3 2"},
      {"", "n"},  // members
      {"dos", "2"},
      {"", "1 1 1 0"},
      {"2 1 l 0\n2 1 0.5 0", "2 1 1 0"},
      {"", "n"},  // supports
      {"", "2"},
      {"10 2OOOOO\n1000,5 200000", "10 200000"},
      {"uno", "1"},
      {"l", "1"},  // sections
      {"", "20 200000"},
      {"", "1"},
      {"0*2", "2"},
      {"", "n"},
      {"q", "1"},  // load type
      {"2x", "2"},
      {"3 0 -1O\n3 0 -10,5 2", "3 0 -10"},
      {"", "3 1 0"},
      {"", "n"},  // loads
  };
  RunResult clean = run(plane_variant(), typed_session(answers, false));
  ASSERT_EQ(clean.status, 0) << clean.errors;
  // Read now, because the second run writes to the same r.res.
  const std::string report = read_file("r.res");
  // Makes sure the baseline holds computed results, so that the comparison below cannot pass on
  // two reports that both stopped early.
  ASSERT_NE(report.find("Reacciones"), std::string::npos);

  RunResult r = run(plane_variant(), typed_session(answers, true));
  ASSERT_EQ(r.status, 0) << r.errors;
  // Refusals at the keyboard belong on the screen; the error output stays empty when the session
  // recovers.
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(read_file("r.res"), report);
  // Each typo is named, and its record asked for again with its prompt.
  const std::string asked_again[] = {
      "    Se esperaba el número de nodos; \"tres\" no es un número entero. Repita el dato.\n"
      "\n\n    Número de nodos     = \n",
      "    Se esperaba el número de elementos; \"2.\" no es un número entero. Repita el "
      "dato.\n\n\n    Número de elementos = \n",
      "    El número de nodos es 0 y debe ser 1 o mayor. Repita el dato.\n"
      "\n\n    Número de nodos     = \n",
      "    El número de elementos es -1 y no puede ser negativo. Repita el dato.\n"
      "\n\n    Número de elementos = \n",
      "    Se esperaba la coordenada y del nodo 2; \"O\" no es un número. Repita el dato.\n"
      "    Nodo   2 : \n",
      "    Se esperaba la coordenada x del nodo 2; \"4,5\" tiene una coma entre cifras: separa "
      "dos valores y \"0 0\" queda sin leer; los decimales se escriben con punto (4.5). Repita "
      "el dato.\n    Nodo   2 : \n",
      "    Se esperaba la coordenada y del nodo 3; \"x\" no es un número. Repita el dato.\n"
      "\n\n    Para cambios, introduzca la siguiente información\n",
      "    Se esperaba el nodo final del elemento 2; \"2O\" no es un número entero. Repita el "
      "dato.\n    Conectividades del elemento   2 : \n",
      "    Se esperaba el número de nodos con soporte; \"dos\" no es un número entero. Repita "
      "el dato.\n\n\n\n    NODOS CON SOPORTE (APOYOS)\n",
      "    Se esperaba el código en y del nodo 2; \"l\" no es un número. Repita el dato.\n"
      "    Nodo con soporte, Código en x, Código en y, Inclinación: \n",
      "    Código en y 0.5 fuera de rango; debe ser 0 o 1. Repita el dato.\n"
      "    Nodo con soporte, Código en x, Código en y, Inclinación: \n",
      "    Se esperaba el módulo de elasticidad de la sección 1; \"2OOOOO\" no es un número. "
      "Repita el dato.\n    Area, Módulo de elasticidad : \n",
      "    Se esperaba el número de elementos de la sección 1; \"uno\" no es un número entero. "
      "Repita el dato.\n    Número de elementos que tienen dicha sección : \n",
      "    Se esperaba un elemento de la sección 1; \"l\" no es un número entero. Repita el "
      "dato.\n    Identificación de los elementos que tienen dicha sección : \n",
      "    Se esperaba un elemento de la sección 2; \"0*2\" no tiene un factor de repetición "
      "válido. Repita el dato.\n    Identificación de los elementos que tienen dicha sección",
      "    Se esperaba el tipo de carga; \"q\" no es un número entero. Repita el dato.\n"
      "\n\n\n    Especifique el tipo de carga actuante en la estructura \n",
      "    Se esperaba el número de nodos con cargas; \"2x\" no es un número entero. Repita el "
      "dato.\n\n\n    CARGAS CONCENTRADAS EN LOS NODOS",
      "    Se esperaba la carga en y del nodo 3; \"-1O\" no es un número. Repita el dato.\n"
      "    Nodo, Carga en x, Carga en y : \n",
      "    Se esperaba la carga en y del nodo 3; \"-10,5\" tiene una coma entre cifras: separa "
      "dos valores y \"5 2\" queda sin leer; los decimales se escriben con punto (-10.5). Repita "
      "el dato.\n    Nodo, Carga en x, Carga en y : \n",
      "    Se esperaba el área de la sección 1; \"1000,5\" tiene una coma entre cifras: separa "
      "dos valores y \"200000\" queda sin leer; los decimales se escriben con punto (1000.5). "
      "Repita el dato.\n    Area, Módulo de elasticidad : \n",
  };
  // Each text joins a message to the beginning of the prompt that follows it, so finding it proves
  // that the question came right after the refusal. The order of the texts among themselves is not
  // checked.
  for (const std::string& text : asked_again) {
    EXPECT_NE(r.screen.find(text), std::string::npos) << text;
  }
}

TEST_F(InputSections, ReportsSayWhatWasExpectedAndWhere) {
  struct Case {
    std::string data;
    // Ends at "line ", before the number of the source line, so edits within a source file do not
    // disturb it. The routine and source file names are compared, so moving a read to another file
    // does.
    std::string start;   // the report's first lines
    std::string detail;  // its last line
  };
  const std::string head = "T\nm\nkN\n3\n2\n";
  const std::string upto_sections =
      head + "1 0 0\n2 4 0\n3 2 2\n1 1 3\n2 3 2\n2\n1 1 1 0\n2 1 1 0\n1\n10 200000\n2\n";
  // Code 114 is for a value that is present but cannot be read; code 101, below, is for data that
  // ends too early.
  const std::string format = "? Error: Data format error in file d.dat\n  Error Code 114\n  ";
  const std::string ended = "? Error: Hard data error in file d.dat\n  Error Code 101\n  ";
  const Case cases[] = {
      {head + "1 0 0\n2 4 4OOO.0\n", format + "NODOS, nodes.cc line ",
       "Línea 7 del archivo d.dat: se esperaba la coordenada y del nodo 2; \"4OOO.0\" no es un "
       "número"},
      {head + "1 0 0\n2 4 0\n3 2 2\n1 1 3\n2 3 2\n2\n1 1 1 0\n2 1 1,x\n",
       format + "RESOR1, supports.cc line ",
       "Línea 13 del archivo d.dat: se esperaba la inclinación del nodo 2; \"x\" no es un "
       "número"},
      {upto_sections + "1 2\ncarga\n", format + "MAIN, driver.cc line ",
       "Línea 18 del archivo d.dat: se esperaba el tipo de carga; \"carga\" no es un número "
       "entero"},
      {"", ended + "MAIN, driver.cc line ", "El archivo d.dat está vacío; falta el título"},
      {"T\n", ended + "MAIN, driver.cc line ",
       "El archivo d.dat termina en la línea 1; falta la unidad de longitud"},
      {"T\nm\n", ended + "MAIN, driver.cc line ",
       "El archivo d.dat termina en la línea 2; falta la unidad de fuerza"},
      {"T\nm\nkN\n", ended + "MAIN, driver.cc line ",
       "El archivo d.dat termina en la línea 3; falta el número de nodos"},
      {head + "1 0 0\n2 4\n", ended + "NODOS, nodes.cc line ",
       "El archivo d.dat termina en la línea 7; falta la coordenada y del nodo 2"},
      {upto_sections + "1\n", ended + "LEEMAT, cross_sections.cc line ",
       "El archivo d.dat termina en la línea 17; falta un elemento de la sección 1"},
      {upto_sections + "1 2\n", ended + "MAIN, driver.cc line ",
       "El archivo d.dat termina en la línea 17; falta el tipo de carga"},
      {upto_sections + "1 2\n1\n1\n", ended + "LCAR1, load_input.cc line ",
       "El archivo d.dat termina en la línea 19; falta el nodo de una carga"},
  };
  for (const Case& c : cases) {
    write_file("d.dat", c.data);
    RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
    EXPECT_EQ(r.status, 1) << c.detail;
    // `rfind` with position 0 can only match at the beginning, so this tests that the report
    // starts with the text.
    EXPECT_EQ(r.errors.rfind(c.start, 0), 0u) << r.errors;
    // The newline and indent in front make the detail match as a full line and not as the tail of
    // a longer one.
    const std::string last = "\n  " + c.detail + "\n";
    // Guards the subtraction in the next check, which would wrap for a report shorter than `last`.
    ASSERT_GE(r.errors.size(), last.size()) << r.errors;
    EXPECT_EQ(r.errors.substr(r.errors.size() - last.size()), last) << r.errors;
  }
  // At the keyboard the report says that the typing ended.
  RunResult r = run(plane_variant(), "t\np\nT\nm\nkN\n3\n2\n0 0\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors.rfind("? Error: Hard data error in file USER\n", 0), 0u) << r.errors;
  EXPECT_NE(r.errors.find("\n  La entrada por teclado terminó; falta la coordenada x del nodo "
                          "2\n"),
            std::string::npos)
      << r.errors;
}

TEST_F(InputSections, BadDataFilesEndWithTheLineAndWhatWasWrong) {
  struct Case {
    std::string data;
    std::string message;
  };
  const std::string head = "T\nm\nkN\n3\n2\n";
  const std::string nodes = "1 0 0\n2 4 0\n3 2 2\n";
  const std::string members = "1 1 3\n2 3 2\n";
  const std::string supports = "2\n1 1 1 0\n2 1 1 0\n";
  const std::string sections = "1\n10 200000\n2\n1 2\n";
  // Two kinds of refusal: a number out of range is reported with its line, while a gap is found
  // only after the section is read and has no line. Naming member 1 twice leaves member 2 with
  // nodes 0 and 0, which is refused, unlike an unnamed node, which stays at the origin. The gap
  // cases have no load data, so those checks must come before the load type is read. The value
  // 1e30 does not fit an int, so its range must be tested before it is converted.
  const Case cases[] = {
      {head + "1 0 0\n4 4 0\n", "Nodo 4 fuera de rango; debe estar entre 1 y 3\n  Línea 7 "},
      {head + nodes + "0 1 3\n", "Elemento 0 fuera de rango; debe estar entre 1 y 2\n  Línea 9 "},
      {head + nodes + "1 1 7\n", "Nodo final 7 fuera de rango; debe estar entre 1 y 3\n  Línea 9 "},
      {head + nodes + members + "1\n-3 1 1 0\n",
       "Nodo con soporte -3 fuera de rango; debe estar entre 1 y 3\n  Línea 12 "},
      {head + nodes + members + "-1\n",
       "Número de nodos con soporte -1 fuera de rango; debe ser 0 o mayor\n  Línea 11 "},
      {head + nodes + members + supports + "-2\n",
       "Número de secciones -2 fuera de rango; debe ser 0 o mayor\n  Línea 14 "},
      {head + nodes + members + supports + "1\n10 2e5\n201\n",
       "Número de elementos de la sección 1 201 fuera de rango; debe estar entre 0 y 200\n  Línea 16 "},
      {head + nodes + members + supports + "1\n10 2e5\n2\n1\n3\n",
       "Elemento 3 fuera de rango; debe estar entre 1 y 2\n  Línea 18 "},
      {head + nodes + members + supports + "1\n10 2e5\n1\n1\n",
       "los elementos 2 no tienen una sección transversal definida"},
      {head + nodes + "1 1 3\n1 3 2\n" + supports + sections,
       "los datos no definen los elementos 2 (sus nodos quedaron en 0 y 0)"},
      {head + nodes + members + supports + sections + "1\n-1\n",
       "Número de registros de carga -1 fuera de rango; debe ser 0 o mayor\n  Línea 19 "},
      {head + nodes + members + supports + sections + "1\n1\n4 0 -5\n",
       "Nodo 4 fuera de rango; debe estar entre 1 y 3\n  Línea 20 "},
      {head + nodes + members + supports + sections + "2\n1\n0.5 0 -5\n",
       "Nodo 0.5 fuera de rango; debe estar entre 1 y 3\n  Línea 20 "},
      {head + nodes + members + supports + sections + "1\n1\n1e30 0 -5\n",
       "Nodo 1e+30 fuera de rango; debe estar entre 1 y 3\n  Línea 20 "},
  };
  for (const Case& c : cases) {
    write_file("d.dat", c.data);
    RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
    EXPECT_NE(r.status, 0) << c.message;
    // The heading and the message are searched for as one string, so the message must be the first
    // thing said after the heading.
    EXPECT_NE(r.errors.find("? Datos no válidos: " + c.message), std::string::npos)
        << "wanted: " << c.message << "\ngot: " << r.errors;
  }
}

TEST_F(InputSections, InputFailuresNameTheRoutineAndTheLine) {
  struct Case {
    std::string data;
    std::string report;
  };
  const std::string head = "T\nm\nkN\n3\n2\n";
  // A bad value in the nodes, then data ending within the nodes and within the members. Only the
  // first line of each report is compared here.
  const Case cases[] = {
      {head + "1 0 x\n", "? Error: Data format error in file d.dat\n"},
      {head + "1 0 0\n2 4 0\n", "? Error: Hard data error in file d.dat\n"},
      {head + "1 0 0\n2 4 0\n3 2 2\n1 1 3\n", "? Error: Hard data error in file d.dat\n"},
  };
  for (const Case& c : cases) {
    write_file("d.dat", c.data);
    RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.errors.rfind(c.report, 0), 0u) << r.errors;
  }
  write_file("d.dat", head + "1 0 x\n");
  RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
  EXPECT_NE(r.errors.find("  NODOS, nodes.cc line "), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("  Línea 6 del archivo d.dat: se esperaba la coordenada y del nodo 1; "
                          "\"x\" no es un número\n"),
            std::string::npos)
      << r.errors;
}

}  // namespace
}  // namespace truss
