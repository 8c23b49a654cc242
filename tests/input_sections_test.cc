// The input sections end to end: data files of every kind echoed exactly,
// keyboard corrections, and refused numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/run_fixture.h"
#include "truss/double_check.h"
#include "truss/variant.h"

namespace truss {
namespace {

// `text` must not be longer than `characters`: the subtraction is unsigned and would wrap to a
// huge length. Lengths are counted in bytes, so a letter such as "ú" would count as two.
std::string padded(const std::string& text, std::size_t characters) {
  return text + std::string(characters - text.size(), ' ');
}

// The result file up to the end of its data echo, as the record rules give
// it for a problem with these title, units and counts.
std::string opening_lines(const std::string& title, int nodes, int elements) {
  // Right-aligns a count in three columns, so 4 becomes "  4". More than three digits would wrap
  // the subtraction.
  auto count = [](int n) {
    std::string s = std::to_string(n);
    return std::string(3 - s.size(), ' ') + s;
  };
  // The first record is the new-page control character alone. The title follows with a control
  // blank in front, which a disk file keeps.
  return crlf({"1", " " + padded(title, 80), "", "",
               "     Las unidades de longitud son : " + padded("m", 20), "", "",
               "     Las unidades de fuerza son : " + padded("kN", 20), "", "",
               "     Número de nodos     = " + count(nodes),
               "     Número de elementos = " + count(elements)});
}

class InputSections : public RunFixture {
 protected:
  // Answers the program's opening questions with "a" and a name twice: first the data file, then
  // the result file. The status check is an EXPECT because an ASSERT cannot stand in a function
  // that returns a value; after a failed run the caller still gets whatever the result file holds.
  std::string run_file(const Variant& v, const std::string& data) {
    write_file("d.dat", data);
    RunResult r = run(v, "a\nd.dat\na\nr.res\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    return read_file("r.res");
  }
};

// The order is fixed: title, two units, the counts of nodes and members, their records, supports,
// sections, load type and loads. Each section gives its area and modulus, the number of its
// members and then their list. The comma in "2  2.0,0.0" separates numbers as a blank does.
const char kPlaneType1[] =
    "Armadura de prueba, tipo 1\n"
    "m\n"
    "kN\n"
    "4  7\n"          // the second number is ignored
    "5\n"
    "3  4.0 0.0\n"    // nodes in any order
    "1  0.0 0.0\n"
    "4  2.0 3.0\n"
    "2  2.0,0.0\n"
    "5 3 4\n"
    "1 1 2\n"
    "2 2 3 9 9\n"     // leftovers on a line are skipped
    "3 1 4\n"
    "4 2 4\n"
    "2\n"
    "1 1 1 0\n"
    "3 0 1 30\n"
    "2\n"
    "0.001 2.0e8\n"
    "3\n"
    "1 2\n"           // a member list spread over lines
    "3\n"
    "0.002 2.1E8\n"
    "2\n"
    "4 5\n"
    "1\n"
    "2\n"
    "4 10 -20\n"
    "2 0 -5\n";

TEST_F(InputSections, PlaneNodalLoadsAreEchoedExactly) {
  // Nodes and members are echoed by number, whatever their order in the file, but loads keep the
  // file's order: node 4 comes before node 2. Sections are spread over their members, so the first
  // one, 0.001 and 2.0e8, fills the rows of members 1 to 3 as .10000E-02 and .20000E+09.
  const std::string expected =
      opening_lines("Armadura de prueba, tipo 1", 4, 5) +
      crlf({"", "", "", "     Nodo   Coordenada x   Coordenada y", "",
            "        1          .00           .00",
            "        2         2.00           .00",
            "        3         4.00           .00",
            "        4         2.00          3.00",
            "", "", "", "     Elemento   Nodo inicial   Nodo final", "",
            "          1           1            2",
            "          2           2            3",
            "          3           1            4",
            "          4           2            4",
            "          5           3            4",
            "", "", "", "     Clave para los tipos de apoyo de los nodos: 1 = apoyo, 0 = libre", "",
            "     Nodo      Apoyo en x      Apoyo en y    Inclinación del plano",
            "                                             de soporte (grados)",
            "       1            1.              1.              .0",
            "       3            0.              1.            30.0",
            "", "", "", "     Elemento         Area            Módulo", "",
            "         1        .10000E-02        .20000E+09",
            "         2        .10000E-02        .20000E+09",
            "         3        .10000E-02        .20000E+09",
            "         4        .20000E-02        .21000E+09",
            "         5        .20000E-02        .21000E+09",
            "", "", "", "     Tipo de Carga: 1 (carga aplicada en los nodos)", "",
            "     Nodo     Fuerza en x     Fuerza en y ", "",
            "       4.        10.000         -20.000",
            "       2.          .000          -5.000"});
  std::string file = run_file(plane_variant(), kPlaneType1);
  // Only the echo is compared. What the program writes after it may change without breaking this
  // test.
  EXPECT_EQ(file.substr(0, expected.size()), expected);
}

TEST_F(InputSections, SpaceNodalLoadsAreEchoedExactly) {
  // Four node records are read because the count is 4, even though they name only three nodes. The
  // second record for node 2 replaces 3 0 0 by 0 3 0. The member list "1,2,3" is separated by
  // commas alone.
  const std::string data =
      "Tripode\nm\nkN\n4\n3\n"
      "2 3 0 0\n"
      "1 0 0 -2\n"
      "2 0 3 0\n"      // named twice: the later record counts
      "3 -3 -3 0\n"    // node 4 is never named and stays at the origin
      "3 1 4\n1 2 4\n2 3 4\n"
      "3\n1 1 1 1\n2 1 1 1\n3 1 1 1\n"
      "1\n1.5 2e5\n3\n1,2,3\n"
      "1\n4 0 0 -30\n";
  // The space tables have a third coordinate and a third support column in place of the plane's
  // support angle. The loads have no type line, neither in the data nor in the echo.
  const std::string expected =
      opening_lines("Tripode", 4, 3) +
      crlf({"", "", "", "     Nodo   Coordenada x   Coordenada y   Coordenada z", "",
            "        1          .00           .00         -2.00",
            "        2          .00          3.00           .00",
            "        3        -3.00         -3.00           .00",
            "        4          .00           .00           .00",
            "", "", "", "     Elemento   Nodo inicial   Nodo final", "",
            "          1           2            4",
            "          2           3            4",
            "          3           1            4",
            "", "", "", "     Clave para los tipos de apoyo de los nodos: 1 = apoyo, 0 = libre", "",
            "     Nodo      Apoyo en x      Apoyo en y      Apoyo en z", "",
            "       1            1.              1.              1.",
            "       2            1.              1.              1.",
            "       3            1.              1.              1.",
            "", "", "", "     Elemento         Area            Módulo", "",
            "         1        .15000E+01        .20000E+06",
            "         2        .15000E+01        .20000E+06",
            "         3        .15000E+01        .20000E+06",
            "", "", "", "     Fuerzas aplicadas en los nodos", "",
            "     Nodo     Fuerza en x     Fuerza en y     Fuerza en z", "",
            "       4.          .000            .000         -30.000"});
  std::string file = run_file(space_variant(), data);
  EXPECT_EQ(file.substr(0, expected.size()), expected);
}

// The common part of the plane files below: a two-member truss.
const char kTwoMembers[] =
    "T\nm\nkN\n3\n2\n1 0 0\n2 4 0\n3 2 2\n1 1 3\n2 3 2\n"
    "2\n1 1 1 0\n2 1 1 0\n1\n10 200000\n2\n1 2\n";

// Each case appends its own load lines to the same truss, so the runs differ only from the load
// type on.
TEST_F(InputSections, EveryPlaneActionHasItsTable) {
  struct Case {
    const char* loads;
    std::vector<std::string> table;
  };
  // Each case starts with the load type, then the number of records, then the records. In the
  // first case 7 is passed over, 2 is the type and the next 2 is the count. Rows are expected in
  // the order of the data, so node or member 2 stands before 1 where both are named.
  const Case cases[] = {
      {"7\n2\n2\n2 0 -0.01\n1 .002 0\n",  // 7 is no load type: the next line is read
       {"", "", "", "     Tipo de Carga: 2 (desplazamientos en los nodos)", "",
        "     Nodo     Despl. en x     Despl. en y ", "",
        "       2.          .000           -.010",
        "       1.          .002            .000"}},
      {"3\n2\n2 1.2e-5 30\n1 0.0000117 -15.5\n",
       {"", "", "", "     Tipo de Carga: 3 (carga inducida térmicamente)", "",
        "     Elemento  Coef. térmico    Cambio temp.", "",
        "        2.      .120000E-04        30.000",
        "        1.      .117000E-04       -15.500"}},
      {"4\n1\n1 0.005\n",
       {"", "", "", "     Tipo de Carga: 4 (cambios de longitud)", "",
        "     Elemento  Variación de longitud", "",
        "        1.             .005"}},
      {"1\n0\n",  // no loads at all: the heading alone, and the end of the file
       {"", "", "", "     Tipo de Carga: 1 (carga aplicada en los nodos)", "",
        "     Nodo     Fuerza en x     Fuerza en y ", ""}},
  };
  for (const Case& c : cases) {
    std::string file = run_file(plane_variant(), std::string(kTwoMembers) + c.loads);
    // The section row of the last member ends the part common to all cases. The load table must
    // start right after it, so its place is found by searching and not by counting bytes.
    const std::string sections_end = "         2        .10000E+02        .20000E+06\r\n";
    std::size_t at = file.find(sections_end);
    // An ASSERT, because the position is used for substr below and npos would make no sense there.
    ASSERT_NE(at, std::string::npos) << c.loads;
    std::string table = crlf(c.table);
    EXPECT_EQ(file.substr(at + sections_end.size(), table.size()), table) << c.loads;
  }
}

TEST_F(InputSections, CrLfDataFilesReadLikeLfFiles) {
  std::string data = kPlaneType1;
  std::string with_cr;
  for (char c : data) {
    // Puts a carriage return before each line feed, so the two data files differ in their line
    // ends and nothing else.
    if (c == '\n') with_cr += '\r';
    with_cr += c;
  }
  std::string lf = run_file(plane_variant(), data);
  std::string cr = run_file(plane_variant(), with_cr);
  // The whole result files are compared, so a stray carriage return would show in the results as
  // well as in the echo.
  EXPECT_EQ(cr, lf);
}

// A keyboard session that corrects every section once.
TEST_F(InputSections, KeyboardCorrectionsReachTheEcho) {
  // On first entry nodes and members are typed without their number, in order; a correction starts
  // with the number, as in "3 2 2". Nodes and members are corrected one record at a time, while
  // supports, sections and loads are typed anew from their count. The load type is not asked
  // again: after the last "s" the 2 is the number of loads. The answers "s", "S" and "si" all mean
  // yes, and "n" and "N" mean no.
  const std::string typed =
      "t\na\nr.res\nPuente\nm\nkN\n3\n2\n"
      "0 0\n4 0\n2\n2\n"           // node 3 is typed wrong,
      "x\ns\n3 2 2\nn\n"           // "x" repeats the question; "s" corrects node 3
      "1 3\n3 3\n"                 // member 2 is typed wrong,
      "S\n2 3 2\nN\n"              // and corrected
      "1\n1 1 1 0\n"               // one support, then all supports anew:
      "si\n2\n1 1 1 0\n2 0 1 45\nn\n"
      "1\n5 100\n2\n1 2\n"         // one section, then anew with two:
      "s\n2\n10 200000\n1\n1\n20 200000\n1\n2\nn\n"
      "1\n1\n3 0 -5\n"             // one load, then anew with two
      "s\n2\n3 0 -10\n3 1 0\nn\n";
  RunResult r = run(plane_variant(), typed);
  // Two bars on a pin and a roller can sway: a mechanism.
  ASSERT_EQ(r.status, kMechanismStatus) << r.errors;
  // Only corrected values may appear: the section 5 100 and the load 0 -5 are gone. The two loads
  // on node 3 stay two rows and are not added up.
  const std::string expected =
      opening_lines("Puente", 3, 2) +
      crlf({"", "", "", "     Nodo   Coordenada x   Coordenada y", "",
            "        1          .00           .00",
            "        2         4.00           .00",
            "        3         2.00          2.00",
            "", "", "", "     Elemento   Nodo inicial   Nodo final", "",
            "          1           1            3",
            "          2           3            2",
            "", "", "", "     Clave para los tipos de apoyo de los nodos: 1 = apoyo, 0 = libre", "",
            "     Nodo      Apoyo en x      Apoyo en y    Inclinación del plano",
            "                                             de soporte (grados)",
            "       1            1.              1.              .0",
            "       2            0.              1.            45.0",
            "", "", "", "     Elemento         Area            Módulo", "",
            "         1        .10000E+02        .20000E+06",
            "         2        .20000E+02        .20000E+06",
            "", "", "", "     Tipo de Carga: 1 (carga aplicada en los nodos)", "",
            "     Nodo     Fuerza en x     Fuerza en y ", "",
            "       3.          .000         -10.000",
            "       3.         1.000            .000"});
  std::string file = read_file("r.res");
  EXPECT_EQ(file.substr(0, expected.size()), expected);

  // The node table is shown after the entry and after the change, but not
  // again for the "x" that only repeats the question.
  const std::string node_table = "    Nodo   Coordenada x   Coordenada y\n";
  // The heading is searched for without its control blank, which the screen does not show.
  std::size_t first = r.screen.find(node_table);
  std::size_t second = r.screen.find(node_table, first + 1);
  // This also covers a missing first table: npos + 1 wraps to 0, the second search then starts
  // from the beginning and finds nothing either. It must stop the test, since the next search
  // would wrap in the same way.
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(r.screen.find(node_table, second + 1), std::string::npos);
  const std::string question = "    Desea hacer un cambio ? (s/n) :";
  std::size_t asked = r.screen.find(question, first);
  // The first question follows the first table. The one repeated after "x" must come before the
  // second table, which shows that the "x" changed nothing and redrew nothing.
  EXPECT_EQ(r.screen.find(question, asked + 1) < second, true);  // asked twice before it
  EXPECT_NE(r.screen.find("    Nodo, Coordenada x, Coordenada y : \n"), std::string::npos);
  // This notice belongs to the sections that are typed again as a whole.
  EXPECT_NE(r.screen.find("    Para cambios, introduzca de nuevo toda la información\n"),
            std::string::npos);
}

TEST_F(InputSections, KeyboardAsksAgainForANumberOutOfRange) {
  // A refused record is typed again in full, not just its wrong number: "3 5 5" is followed by "2
  // 1 1", and "1 9" by "1 2". In the section's member list only the refused member is repeated.
  // The answers after each refusal must line up with the questions, or every later section would
  // read the wrong lines.
  const std::string typed =
      "t\np\nT\nm\nkN\n2\n1\n0 0\n1 0\n"
      "s\n3 5 5\n2 1 1\nn\n"       // node 3 does not exist: asked again
      "1 9\n1 2\nn\n"              // end node 9 does not exist
      "1\n0 1 1 0\n1 1 1 0\nn\n"   // support at node 0
      "1\n1 1\n1\n2\n1\nn\n"       // member 2 does not exist in the list
      "1\n1\n2.5 1 1\nn\n";        // load at node 2.5 is node 2: accepted
  RunResult r = run(plane_variant(), typed);
  // One bar on one pin turns about it: a mechanism.
  ASSERT_EQ(r.status, kMechanismStatus) << r.errors;
  // The upper limit comes from the counts typed at the start, 2 nodes and 1 member. Unlike a data
  // file, the keyboard gets a request to repeat and the program goes on.
  for (const char* message :
       {"    Nodo 3 fuera de rango; debe estar entre 1 y 2. Repita el dato.\n",
        "    Nodo final 9 fuera de rango; debe estar entre 1 y 2. Repita el dato.\n",
        "    Nodo con soporte 0 fuera de rango; debe estar entre 1 y 2. Repita el dato.\n",
        "    Elemento 2 fuera de rango; debe estar entre 1 y 1. Repita el dato.\n"}) {
    EXPECT_NE(r.screen.find(message), std::string::npos) << message;
  }
  // Node 2 was entered as 1 0, so this row proves that the record typed after the refused one was
  // stored.
  EXPECT_NE(r.screen.find("       2         1.00          1.00\n"), std::string::npos);
}

TEST_F(InputSections, BadDataFilesEndWithTheLineAndWhatWasWrong) {
  // `message` is the text expected right after "? Datos no válidos: " and may be just the start of
  // it.
  struct Case {
    std::string data;
    std::string message;
  };
  const std::string head = "T\nm\nkN\n3\n2\n";
  const std::string nodes = "1 0 0\n2 4 0\n3 2 2\n";
  const std::string members = "1 1 3\n2 3 2\n";
  const std::string supports = "2\n1 1 1 0\n2 1 1 0\n";
  const std::string sections = "1\n10 200000\n2\n1 2\n";
  // Two cases expect no line number: a member without a section and a member never defined show
  // only once a whole section has been read. In the latter, member 1 is named twice and member 2
  // keeps nodes 0 and 0. A section's member count is limited by 200, not by the problem's 2
  // members. A load's node is reported as it was read, so 0.5 is not shown as 0, and 1e30, which
  // no int can hold, appears as 1e+30.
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
  // The first case has a word where a number belongs. In the other two the file ends too early:
  // two of three nodes, then one of two members.
  const Case cases[] = {
      {head + "1 0 x\n", "? Error: Data format error in file d.dat\n"},
      {head + "1 0 0\n2 4 0\n", "? Error: Hard data error in file d.dat\n"},
      {head + "1 0 0\n2 4 0\n3 2 2\n1 1 3\n", "? Error: Hard data error in file d.dat\n"},
  };
  for (const Case& c : cases) {
    write_file("d.dat", c.data);
    RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
    EXPECT_NE(r.status, 0);
    // The report must be the first thing on standard error; the details checked below come after
    // it.
    EXPECT_EQ(r.errors.rfind(c.report, 0), 0u) << r.errors;
  }
  write_file("d.dat", head + "1 0 x\n");
  RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
  EXPECT_NE(r.errors.find("  NODOS, nodes.cc line "), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("  Line 6: \"x\" is not a number"), std::string::npos) << r.errors;
}

}  // namespace
}  // namespace truss
