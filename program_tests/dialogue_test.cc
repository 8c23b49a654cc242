// Whole runs of the opening dialogue, keyboard and data file, against
// transcripts and result files worked out by hand from the record rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "check/double_check.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

// The trailing blanks belong to the expected text: transcripts are compared byte for byte, so
// trimming a line here breaks the tests that start from the credits.
const std::string kCredits =
    "      2026 Programas de análisis estructural\n"
    "         Se reservan todos los derechos.       \n"
    "                Elaborado por:              \n"
    "          Grupo de análisis estructural     \n"
    "          Grupo de métodos matriciales      \n";

// The input menu after the credits, up to its open prompt line; the typed
// answer ends that line (no echo through a pipe, only the line end).
const std::string kInputMenu =
    "\n\n\n\n"
    "    Entrada de datos por:\n"
    "\n"
    "     T - teclado\n"
    "     A - archivo\n"
    "\n"
    "    INTRODUZCA OPCION : \n";

// Three line ends come before this menu, against four before the input menu.
const std::string kOutputMenu =
    "\n\n\n"
    "    Salida de resultados por:\n"
    "\n"
    "     P - pantalla\n"
    "     I - impresora\n"
    "     A - archivo\n"
    "\n"
    "    INTRODUZCA OPCION : \n";

// The same prompt serves both files. It follows the output menu when a result file is named and
// the input menu when a data file is named.
const std::string kFileNamePrompt = "\n\n    Introduzca el nombre del archivo : \n";

// What completes a one-node problem without members after its counts. The
// node has no support: the structure is a mechanism, and the run ends with
// its warning and status.
const std::string kPlaneRestTyped = "0 0\nn\nn\n0\nn\n0\nn\n1\n0\nn\n";
// Record by record: node 1 at (0, 0), no supports, no sections, load type 1, no load records. With
// no members there are no member lines between the node and the support count.
const std::string kPlaneRestInFile = "1 0 0\n0\n0\n1\n0\n";
// A space node has three coordinates and there is no load type record, so three zero counts follow
// the node: supports, sections, loads.
const std::string kSpaceRestInFile = "1 0 0 0\n0\n0\n0\n";
// Built from kPlaneRestInFile, so it must stay below it: constants of one source file are
// initialized in the order they are written.
const std::string kTinyPlaneFile = "T\nm\nkN\n1\n0\n" + kPlaneRestInFile;

// The opening of a transcript or file, as long as `expected`.
std::string opening(const std::string& text, const std::string& expected) {
  // substr stops at the end of a shorter text, so a truncated transcript shows up as a failed
  // comparison and not as an exception.
  return text.substr(0, expected.size());
}

// Counts bytes, so it suits plain ASCII text; the tests with accented titles write out their
// blanks themselves. The text may not be longer than `characters`, or the unsigned difference
// wraps to a huge count.
std::string padded(const std::string& text, std::size_t characters) {
  return text + std::string(characters - text.size(), ' ');
}

class Dialogue : public RunFixture {};

TEST_F(Dialogue, KeyboardInputToAResultFile) {
  RunResult r = run(plane_variant(), "t\na\nr.res\nPuente\nm\nkN\n1\n0\n" + kPlaneRestTyped);
  EXPECT_EQ(r.status, kMechanismStatus);
  EXPECT_EQ(r.errors, "");
  // What was typed does not appear, so the prompts follow one another directly. The comparison
  // stops at the coordinates heading.
  const std::string screen = kCredits + kInputMenu + kOutputMenu + kFileNamePrompt +
                             "\n\n    Título de la corrida \n"
                             "\n\n    Las unidades de longitud son : \n"
                             "\n\n    Las unidades de fuerza son : \n"
                             "\n\n    Número de nodos     = \n"
                             "\n\n    Número de elementos = \n"
                             "\n\n\n    COORDENADAS DE LOS NODOS\n";
  EXPECT_EQ(opening(r.screen, screen), screen);
  // The file has CR LF line ends where the screen has LF alone. The title fills 80 columns and a
  // unit name 20.
  const std::string file =
      "1\r\n"
      " " +
      padded("Puente", 80) +
      "\r\n"
      "\r\n\r\n"
      "     Las unidades de longitud son : " +
      padded("m", 20) +
      "\r\n"
      "\r\n\r\n"
      "     Las unidades de fuerza son : " +
      padded("kN", 20) +
      "\r\n"
      "\r\n\r\n"
      "     Número de nodos     =   1\r\n"
      "     Número de elementos =   0\r\n"
      "\r\n\r\n\r\n     Nodo   Coordenada x   Coordenada y\r\n";
  EXPECT_EQ(opening(read_file("r.res"), file), file);
}

TEST_F(Dialogue, DataFileToTheScreenShowsOnlyTheUnitPrompts) {
  // CR LF line ends, a long title, a count line with a second number and
  // the space program's prompt width.
  write_file("torre.dat", "Torre" + std::string(80, '-') +
                              "\r\nmetros\r\ntoneladas\r\n1 99\r\n0\r\n" + kSpaceRestInFile);
  RunResult r = run(space_variant(), "A\ntorre.dat\np\n");
  EXPECT_EQ(r.status, kMechanismStatus);
  // The title in the file has 5 + 80 = 85 characters; the report keeps the first 80, which leaves
  // 75 dashes.
  std::string title = "Torre" + std::string(75, '-');
  // The data file's name is asked before the output menu, the reverse of a keyboard run. The unit
  // lines come twice, once as a bare prompt and once with the value read from the file; of the
  // count record "1 99" the 1 alone is used.
  const std::string screen = kCredits + kInputMenu + kFileNamePrompt + kOutputMenu + "\n" + title +
                             "\n"
                             "\n\n    Las unidades de longitud son : \n"
                             "\n    Las unidades de longitud son : " +
                             padded("metros", 20) +
                             "\n"
                             "\n\n    Las unidades de fuerza son : \n"
                             "\n    Las unidades de fuerza son : " +
                             padded("toneladas", 20) +
                             "\n"
                             "\n\n"
                             "    Número de nodos     =   1\n"
                             "    Número de elementos =   0\n"
                             "\n\n\n    Nodo   Coordenada x   Coordenada y   Coordenada z\n";
  EXPECT_EQ(opening(r.screen, screen), screen);
}

TEST_F(Dialogue, MenusRepeatUntilAnAnswerFitsAndDecideByTheFirstCharacter) {
  // " t" starts with a blank and "x" is no option: both bring the menu back;
  // "teclado" counts by its first letter.
  RunResult r =
      run(plane_variant(), " t\nx\nteclado\nPANTALLA\nT\nm\nkN\n1\n0\n" + kPlaneRestTyped);
  EXPECT_EQ(r.status, kMechanismStatus);
  // kInputMenu starts with a line end, so "\n" + kInputMenu.substr(1) spells the whole menu again:
  // the expected text is the credits and three equal menus, as long as the piece cut from the
  // screen.
  EXPECT_EQ(r.screen.substr(0, kCredits.size() + 3 * kInputMenu.size()),
            kCredits + kInputMenu + "\n" + kInputMenu.substr(1) + "\n" + kInputMenu.substr(1));
  // The typed prompt ends right after "= ", so a match with the value can come only from the
  // report, which shows that "PANTALLA" chose the screen.
  EXPECT_NE(r.screen.find("Número de elementos =   0"), std::string::npos);
}

TEST_F(Dialogue, TypedFileNamesAreTakenWhole) {
  // Files under the first 20 characters of the long names, which no run
  // may read or write.
  const std::string data = "datos_de_la_armadura_plana.dat";
  const std::string result = "resultado_de_la_corrida.res";
  write_file(data, kTinyPlaneFile);
  // A decoy: it promises five nodes and holds none, so a run that opened the shortened name would
  // run out of data and miss the expected status.
  write_file(data.substr(0, 20), "Otra\nm\nkN\n5\n0\n");
  write_file(result.substr(0, 20), "ajeno");
  // At the file-name prompts, and at UNIT n? after blank names.
  for (const std::string& typed :
       {"a\n" + data + "\na\n" + result + "\n", "a\n\na\n\n" + data + "\n" + result + "\n"}) {
    RunResult r = run(plane_variant(), typed);
    EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
    // rfind from position 0 can match only at the start, so this is a starts-with test. The title
    // T comes from the long-named file; the decoy's is "Otra".
    EXPECT_EQ(read_file(result).rfind("1\r\n T   ", 0), 0u);
    EXPECT_EQ(read_file(result.substr(0, 20)), "ajeno");
    // Without this the second round could pass on the report left by the first.
    std::filesystem::remove(folder_ / result);
  }
}

TEST_F(Dialogue, BlankFileNamesComeFromTheCommandLineThenTheConsole) {
  write_file("d.dat", kTinyPlaneFile);
  // Both names are left blank at their prompts. The one argument fills the first of them, the data
  // file; the result file is then asked for at the console, where one more blank line is refused
  // before salida.res is taken.
  RunResult r = run(plane_variant(), "a\n\na\n\n\nsalida.res\n", {"d.dat"});
  EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
  EXPECT_NE(r.screen.find("UNIT 6? \nFile name missing or blank - Please enter name\n"
                          "UNIT 6? \n"),
            std::string::npos)
      << r.screen;
  EXPECT_TRUE(exists("salida.res"));
}

TEST_F(Dialogue, AUtf8TitleKeepsItsColumns) {
  write_file("d.dat", "Título ñandú\nm\nkN\n1\n0\n" + kPlaneRestInFile);
  run(plane_variant(), "a\nd.dat\na\nr.res\n");
  // The title has 12 characters in 15 bytes. Padding by characters gives 80 - 12 = 68 blanks;
  // padding by bytes would give 65 and shift the columns.
  EXPECT_NE(
      read_file("r.res").find(" " + std::string("Título ñandú") + std::string(68, ' ') + "\r\n"),
      std::string::npos);
}

TEST_F(Dialogue, OldBytesInADataFileArePassedThrough) {
  // Latin-1 "Título" and a code page 850 "ó": one character each.
  write_file("d.dat", "T\xedtulo \xa2\nm\nkN\n1\n0\n" + kPlaneRestInFile);
  RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
  EXPECT_EQ(r.status, kMechanismStatus);
  // Eight characters, one byte each, leave 80 - 8 = 72 blanks.
  EXPECT_NE(read_file("r.res").find(" T\xedtulo \xa2" + std::string(72, ' ') + "\r\n"),
            std::string::npos);
}

struct Refusal {
  const char* data;
  const char* message;
};

TEST_F(Dialogue, RefusesCountsThatCannotDescribeATruss) {
  const Refusal cases[] = {
      {"T\nm\nkN\n0\n3\n",
       "el número de nodos es 0 y debe ser 1 o mayor\n  Línea 4 del archivo d.dat"},
      {"T\nm\nkN\n3\n-1\n",
       "el número de elementos es -1 y no puede ser negativo\n  Línea 5 del archivo d.dat"},
      // 11·2000 words of node tables and 2·2000 of a one-column band.
      {"T\nm\nkN\n2000\n0\n",
       "el problema necesita 26000 palabras de memoria y el arreglo de trabajo tiene 20000"},
  };
  for (const Refusal& c : cases) {
    write_file("d.dat", c.data);
    RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
    EXPECT_NE(r.status, 0) << c.data;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
  }
}

TEST_F(Dialogue, AProblemThatFitsIsNotRefused) {
  // 11·1000 + 3·10 + 2 + 2·1000·4 = 19032 words.
  std::string data = "T\nm\nkN\n1000\n10\n";
  // Node i lies at (i, 0), so the members between neighbours have length 1 and none is refused for
  // zero length.
  for (int i = 1; i <= 1000; ++i) data += std::to_string(i) + " " + std::to_string(i) + " 0\n";
  for (int e = 1; e <= 10; ++e) {
    data += std::to_string(e) + " " + std::to_string(e) + " " + std::to_string(e + 1) + "\n";
  }
  // Node 1 is pinned, one section covers all ten members, and load type 1 has no records. Members
  // join neighbouring nodes with two directions each, hence the 4 in the sum above. Nodes 12 to
  // 1000 have no member, so an accepted problem ends as a mechanism.
  data += "1\n1 1 1 0\n1\n1 1\n10\n1 2 3 4 5 6 7 8 9 10\n1\n0\n";
  write_file("d.dat", data);
  RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
  EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
}

TEST_F(Dialogue, InputErrorsEndTheRunWithTheReport) {
  // A null `data` writes no file. The cases that use it read a missing file or the keyboard, so a
  // d.dat left by an earlier case does not matter.
  struct Case {
    const char* typed;
    const char* data;
    const char* report;
  };
  // Reports are compared by their beginning; those that name driver.cc stop before the line
  // number, so edits to that source do not break them.
  const Case cases[] = {
      {"a\nfalta.dat\np\n", nullptr,
       "? Error: File not found error in file falta.dat\n  Error Code 110, Status 2\n  MAIN, driver.cc line "},
      {"a\nd.dat\np\n", "T\nm\nkN\ncuatro\n",
       "? Error: Data format error in file d.dat\n  Error Code 114\n  MAIN, driver.cc line "},
      {"a\nd.dat\np\n", "T\nm\nkN\n4\n", "? Error: Hard data error in file d.dat\n"},
      {"t\np\nT\nm\n", nullptr, "? Error: Hard data error in file USER\n"},
      {"x\nx\n", nullptr, "? Error: Hard data error in file USER\n"},  // no endless menu
  };
  for (const Case& c : cases) {
    if (c.data != nullptr) write_file("d.dat", c.data);
    RunResult r = run(plane_variant(), c.typed);
    EXPECT_NE(r.status, 0) << c.typed;
    EXPECT_EQ(r.errors.rfind(c.report, 0), 0u) << r.errors;
    // A run that completes prints this message, so it must be absent after an input error.
    EXPECT_EQ(r.screen.find("Stop - Program terminated."), std::string::npos);
  }
}

TEST_F(Dialogue, DataFormatReportNamesTheLineOfTheDataFile) {
  write_file("d.dat", "T\nm\nkN\n4\n1e50\n");
  RunResult r = run(plane_variant(), "a\nd.dat\np\n");
  EXPECT_NE(r.errors.find("\n  Línea 5 del archivo d.dat: se esperaba el número de elementos; "
                          "\"1e50\" no es un número entero\n"),
            std::string::npos)
      << r.errors;
}

TEST_F(Dialogue, TheDataFileIsNeverItsOwnResultFile) {
  const std::string data = kTinyPlaneFile;
  write_file("d.dat", data);
  // "./d.dat" is another spelling of the same file, so comparing the two names as text would miss
  // it.
  RunResult r = run(plane_variant(), "a\nd.dat\na\n./d.dat\n");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.errors.rfind("? Error: File in use error in file ./d.dat\n", 0), 0u) << r.errors;
  EXPECT_EQ(read_file("d.dat"), data);
}

TEST_F(Dialogue, AnExistingResultFileIsEmptiedFirst) {
  write_file("d.dat", kTinyPlaneFile);
  // If the old bytes were merely written over from the start, a shorter report would leave some of
  // the # characters after its end.
  write_file("r.res", std::string(5000, '#'));
  run(plane_variant(), "a\nd.dat\na\nr.res\n");
  EXPECT_EQ(read_file("r.res").find('#'), std::string::npos);
}

}  // namespace
}  // namespace truss
