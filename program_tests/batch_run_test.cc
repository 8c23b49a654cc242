// Runs without the dialogue: the same report as the dialogue's result file,
// on standard output as a line device shows it, and the exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/exact_truss.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

// What the console says of the PLANTR example's report: single precision
// gets some of its member forces wrong in their last digit, and two load
// records' node numbers pass their fields.
std::string example_errors(const Variant& v) {
  // Going through std::string compares the characters, not the addresses. The other examples run
  // without a note, so for them standard error must stay empty.
  if (std::string(v.program) != "PLANTR") return "";
  // Each note is a blank line and a line indented by four spaces. The count of 2 belongs to the
  // example's data: editing that file can change it.
  return "\n    Los resultados se calcularon en doble precisión.\n"
         "\n    Campos con asteriscos en el informe: 2 (--csv y --json tienen todos los valores; "
         "--campos-amplios los ensancha).\n";
}

// Tests name files both relatively, as "d.dat", and through folder_, so they count on folder_
// being the working directory.
class BatchRun : public RunFixture {
 protected:
  // The example of `v`'s program copied in as d.dat.
  void copy_example(const Variant& v) const {
    // Without an overwrite option copy_file throws when d.dat is already there, so a test that
    // copies a second example removes the first one before.
    std::filesystem::copy_file(
        std::filesystem::path(EXAMPLES_DIR) / (std::string(v.program) + ".DAT"), folder_ / "d.dat");
  }
};

TEST_F(BatchRun, WritesTheDialoguesResultFileByteForByte) {
  struct Case {
    const Variant& v;
    bool mechanism;
  };
  // PLANTR comes twice, once with its example and once with a square that sways, so the comparison
  // also covers a report that ends with the mechanism status.
  for (const Case& c : {Case{plane_variant(), false}, Case{space_variant(), false},
                        Case{frame::frame_variant(), false}, Case{plane_variant(), true}}) {
    if (c.mechanism) {
      write_file("d.dat", swaying_square().data_file("Cuadro sin diagonal"));
    } else {
      // On the first round there is no d.dat yet; remove() then just returns false.
      std::filesystem::remove("d.dat");
      copy_example(c.v);
    }
    // The answers are: data from a file, its name, results to a file, its name. The batch run gets
    // no typed input at all, so a stray question could not be answered.
    const RunResult dialogue = run(c.v, "a\nd.dat\na\ndialogo.res\n");
    const RunResult batch = run(c.v, "", {"--lote", "d.dat", "lote.res"});
    const int status = c.mechanism ? kMechanismStatus : 0;
    EXPECT_EQ(dialogue.status, status) << c.v.program << dialogue.errors;
    EXPECT_EQ(batch.status, status) << c.v.program << batch.errors;
    EXPECT_EQ(read_file("lote.res"), read_file("dialogo.res")) << c.v.program;
    EXPECT_EQ(batch.screen, "") << c.v.program;
    // The console's warning or note, and nothing else, goes to standard error.
    if (c.mechanism) {
      // Only the start of the warning is compared, since position 0 is all that find() has to give
      // here; the stop message must be absent because a batch run has no dialogue to end.
      EXPECT_EQ(batch.errors.find("\n    AVISO: la estructura es inestable"), 0u) << batch.errors;
      EXPECT_EQ(batch.errors.find("Stop"), std::string::npos);
    } else {
      EXPECT_EQ(batch.errors, example_errors(c.v)) << c.v.program;
    }
  }
}

TEST_F(BatchRun, StandardOutputHasTheReportAsALineDeviceShowsIt) {
  // The dialogue's error-output device is such a device.
  for (const Variant* v : {&plane_variant(), &space_variant(), &frame::frame_variant()}) {
    std::filesystem::remove("d.dat");
    copy_example(*v);
    // With "err" as the name of the result file the report lands in dialogue.errors, which is then
    // the text expected on the batch run's standard output.
    const RunResult dialogue = run(*v, "a\nd.dat\na\nerr\n");
    ASSERT_EQ(dialogue.status, 0);
    // The first list spells out its type so that the loop can deduce it; the second then converts.
    // A result name of "-" and no name at all must give the same output.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--lote", "d.dat", "-"}, {"--lote", "d.dat"}}) {
      const RunResult batch = run(*v, "", words);
      EXPECT_EQ(batch.status, 0) << v->program << batch.errors;
      EXPECT_EQ(batch.screen, dialogue.errors) << v->program;
      EXPECT_EQ(batch.screen.find('\r'), std::string::npos);
      EXPECT_EQ(batch.screen.find('\f'), std::string::npos);
      EXPECT_EQ(batch.errors, example_errors(*v));
    }
  }
}

TEST_F(BatchRun, FailuresEndWithStatusOneAndLeaveEarlierFiles) {
  copy_example(plane_variant());
  write_file("r.res", "anterior");
  write_file("r.json", "anterior");
  // With the prefix "d" the table of forces would be d-fuerzas.csv, and writing through this link
  // would destroy the data file.
  std::filesystem::create_symlink("d.dat", folder_ / "d-fuerzas.csv");
  const std::string data = read_file("d.dat");
  // The second node has the letter x where a number belongs, so this file opens but fails while it
  // is being read.
  write_file("malo.dat", "Malo\nm\nkN\n2\n1\n1 0 0\n2 x 0\n");
  struct Case {
    std::vector<std::string> words;
    const char* says;
  };
  // A row pairs a command line with a piece of the message it must give. The clashes between
  // outputs cover equal names, a name built from the CSV prefix, a "./" spelling and a symbolic
  // link.
  const Case cases[] = {
      {{"--lote", "no_existe.dat", "r.res"}, "no_existe.dat"},
      {{"--json", "r.json", "malo.dat", "r.res"}, "malo.dat"},
      {{"--lote"}, "falta el archivo de datos"},
      {{"--lote", "d.dat", "r.res", "otro.res"}, "sobra \"otro.res\""},
      {{"--lote", " ", "r.res"}, "en blanco"},
      {{"--lote", "--nada", "d.dat"}, "opción desconocida \"--nada\""},
      {{"--csv"}, "falta el valor PREFIJO"},
      {{"--json", "d.dat", "d.dat", "r.res"}, "\"d.dat\" es el archivo de datos"},
      {{"--csv", "d", "d.dat", "r.res"}, "\"d-fuerzas.csv\" es el archivo de datos"},
      // One file for two outputs: one would be lost.
      {{"--json", "r.res", "d.dat", "r.res"},
       "\"r.res\" se da para dos salidas (RESULTADOS y --json): una borraría la otra; no se ha "
       "escrito nada\n"},
      {{"--json", "c-fuerzas.csv", "--csv", "c", "d.dat", "r.res"},
       "\"c-fuerzas.csv\" se da para dos salidas (--json y --csv)"},
      {{"--json", "./r.json", "--csv", "c", "d.dat", "r.json"},
       "\"r.json\" y \"./r.json\" son un mismo archivo para dos salidas (RESULTADOS y --json)"},
      {{"--json", "enlace.json", "d.dat", "r.json"},
       "\"r.json\" y \"enlace.json\" son un mismo archivo"},
      {{"--pasos", "r.json", "--json", "r.json", "d.dat"},
       "\"r.json\" se da para dos salidas (--pasos y --json)"},
      {{"--pasos", "d.dat", "d.dat"}, "\"d.dat\" es el archivo de datos"},
  };
  // The rows above are only words, so the link may be made after them, as long as it exists before
  // the first run.
  std::filesystem::create_symlink("r.json", folder_ / "enlace.json");
  for (const Case& c : cases) {
    const RunResult r = run(plane_variant(), "", c.words);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_EQ(r.screen, "") << c.says;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
    // The old contents must survive every row, including those whose data fail only on reading: no
    // output may be replaced before the run has succeeded.
    EXPECT_EQ(read_file("r.res"), "anterior");
    EXPECT_EQ(read_file("r.json"), "anterior");
    EXPECT_EQ(read_file("d.dat"), data);
    EXPECT_FALSE(exists("c-desplazamientos.csv")) << c.says;
  }
}

// A frame's CSV prefix also names the tables its blocks may add, so no
// other output may take one of them; a truss writes none of them.
TEST_F(BatchRun, AFramesFurtherCsvTablesAreNoOtherOutputsFiles) {
  copy_example(frame::frame_variant());
  for (const char* table : {"c-articulaciones.csv", "c-resortes.csv", "c-asentamientos.csv",
                            "c-temperaturas.csv", "c-momentos-mayores.csv"}) {
    const RunResult r =
        run(frame::frame_variant(), "", {"--json", table, "--csv", "c", "d.dat", "r.res"});
    EXPECT_EQ(r.status, 1) << table;
    EXPECT_NE(
        r.errors.find("\"" + std::string(table) + "\" se da para dos salidas (--json y --csv)"),
        std::string::npos)
        << r.errors;
    // The clash is found before the analysis writes anything, so even the report, which has a name
    // of its own, is missing.
    EXPECT_FALSE(exists("r.res"));
  }
  std::filesystem::remove("d.dat");
  copy_example(plane_variant());
  // The same words that a frame refuses pass here, so the check must depend on the variant and not
  // on a fixed list of names.
  const RunResult truss = run(plane_variant(), "",
                              {"--json", "c-momentos-mayores.csv", "--csv", "c", "d.dat", "r.res"});
  EXPECT_EQ(truss.status, 0) << truss.errors;
}

TEST_F(BatchRun, WithoutOptionsBlankNamesStillComeFromTheCommandLine) {
  copy_example(plane_variant());
  // Both file names are left blank: the first blank takes d.dat and the second r.res, in the order
  // of the command line.
  const RunResult r = run(plane_variant(), "a\n\na\n\n", {"d.dat", "r.res"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find("Entrada de datos por"), std::string::npos);
  EXPECT_NE(r.screen.find("Stop - Program terminated."), std::string::npos);
  EXPECT_EQ(read_file("r.res"), read_file(std::string(EXAMPLES_DIR) + "/PLANTR.RES"));
}

}  // namespace
}  // namespace truss
