// DERIZ's input: the keyboard dialogue, the echo tables, and the checks
// that refuse what cannot be analysed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "testing/exact_frame.h"
#include "testing/run_fixture.h"

namespace frame {
namespace {

using namespace truss;

// A portal frame with a lateral load, a load on the beam and a roller.
const char kPortal[] =
    "Portal\nm\nkN\n4\n3\n"
    "1 0 0\n2 0 4\n3 6 4\n4 6 0\n"
    "1 1 2\n2 2 3\n3 4 3\n"
    "2\n1 1 1 1 0\n4 0 1 0 0\n"
    "1\n0.01 1e-4 2e8\n3\n1 2 3\n"
    "1\n2 10 0 0\n"
    "2\n2 1 -5 0\n2 2 -20 1.5\n";

class FrameInput : public RunFixture {
 protected:
  // Analyses data given as text, so that a test can change one record of the good portal and look
  // at the outcome. The report goes to r.res, and refusals are read from the result's `errors`.
  RunResult run_file(const std::string& data) {
    write_file("d.dat", data);
    return run(frame_variant(), "a\nd.dat\na\nr.res\n");
  }
};

TEST_F(FrameInput, KeyboardAndFileGiveTheSameReport) {
  // This report is the reference for the typed sessions, so without it there is nothing to
  // compare.
  ASSERT_EQ(run_file(kPortal).status, 0);
  const std::string from_file = read_file("r.res");
  struct Session {
    std::string typed;
    std::vector<std::string> messages;  // the console lines of the typos
  };
  // Typed nodes and members leave out the number that leads their record in the file, and an "n"
  // follows each table. In the second session a bad record is followed at once by its correction:
  // after "6 O" the whole record "6 0" is typed again, not just the wrong value. A refused record
  // must leave no trace, or the reports would differ.
  const Session sessions[] = {
      {"t\na\nk.res\nPortal\nm\nkN\n4\n3\n"
       "0 0\n0 4\n6 4\n6 0\nn\n"
       "1 2\n2 3\n4 3\nn\n"
       "2\n1 1 1 1 0\n4 0 1 0 0\nn\n"
       "1\n0.01 1e-4 2e8\n3\n1 2 3\nn\n"
       "1\n2 10 0 0\nn\n"
       "2\n2 1 -5 0\n2 2 -20 1.5\nn\n",
       {}},
      // A typo at every kind of record.
      {"t\na\nk.res\nPortal\nm\nkN\n4\ntres\n3\n"
       "0 0\n0 4\n6 4\n6 O\n6 0\nn\n"
       "1 2\n2 3\n4 e\n4 3\nn\n"
       "2\n1 1 1 1 0\n4 0 1 2 0\n4 0 1 0 0\nn\n"
       "1\n0.01 1e-4 2e8\n3\n1 2 3\nn\n"
       "1\n2 10 0 O\n5 10 0 0\n2.5 10 0 0\n2 10 0 0\nn\n"
       "2\n2 1 -5 0\n2 uno -20 1.5\n1.5 2 -20 1.5\n2 2 -20,5 1.5\n2 2 -20 1.5\nn\n",
       {"    Se esperaba el número de elementos; \"tres\" no es un número entero. Repita el "
        "dato.",
        "    Se esperaba la coordenada y del nodo 4; \"O\" no es un número. Repita el dato.",
        "    Se esperaba el nodo final del elemento 3; \"e\" no es un número entero. Repita el "
        "dato.",
        "    Código de giro 2 fuera de rango; debe ser 0 o 1. Repita el dato.",
        "    Se esperaba el momento del nodo 2; \"O\" no es un número. Repita el dato.",
        "    Se esperaba el tipo de la carga del elemento 2; \"uno\" no es un número. Repita el "
        "dato.",
        "    Nodo 5 fuera de rango; debe estar entre 1 y 4. Repita el dato.",
        "    Nodo 2.5 no es un número entero; debe estar entre 1 y 4. Repita el dato.",
        "    Elemento 1.5 no es un número entero; debe estar entre 1 y 3. Repita el dato.",
        "    Se esperaba el valor de la carga del elemento 2; \"-20,5\" tiene una coma entre "
        "cifras: separa dos valores y \"1.5\" queda sin leer; los decimales se escriben con "
        "punto (-20.5). Repita el dato."}},
  };
  for (const Session& s : sessions) {
    RunResult r = run(frame_variant(), s.typed);
    // Both sessions write k.res, so a failed one must stop here; going on could compare the report
    // left by the session before.
    ASSERT_EQ(r.status, 0) << r.errors;
    // The whole text must agree, title and echo tables included, not just the results.
    EXPECT_EQ(read_file("k.res"), from_file);
    // These three texts belong to the frame's own dialogue and show that the typed session put its
    // questions on the screen.
    EXPECT_NE(r.screen.find("Código de giro"), std::string::npos);
    EXPECT_NE(r.screen.find("Momento de inercia"), std::string::npos);
    EXPECT_NE(r.screen.find("CARGAS EN LOS ELEMENTOS"), std::string::npos);
    // The session without typos has an empty list and checks nothing here.
    for (const std::string& message : s.messages) {
      EXPECT_NE(r.screen.find(message), std::string::npos) << message;
    }
  }
}

TEST_F(FrameInput, EchoesEveryPropertyAndLoad) {
  ASSERT_EQ(run_file(kPortal).status, 0);
  const std::string report = read_file("r.res");
  // Numbers are echoed with five digits after a bare point, so 0.01 reads .10000E-01, and node
  // numbers and codes, held as reals, end in a point. The half bandwidth is 6 because each member
  // joins neighbouring node numbers: (1 + 1) * 3 components.
  for (const char* line :
       {"     Elemento         Area           Inercia            Módulo",
        "         1        .10000E-01        .10000E-03        .20000E+09",
        "       1            1.              1.              1.              .0",
        "       4            0.              1.              0.              .0",
        "       2.       .10000E+02       .00000E+00       .00000E+00",
        "          2.    2.      -.20000E+02       .15000E+01", "MEDIO ANCHO DE BANDA :   6"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line;
  }
}

TEST_F(FrameInput, ALoadPastItsMemberIsRefusedWithItsLine) {
  std::string data = kPortal;
  // The beam, member 2, is 6 long, so 6.5 lies half a unit past its end. The 11 is the length of
  // the record searched for and must change with it.
  data.replace(data.find("2 2 -20 1.5"), 11, "2 2 -20 6.5");
  RunResult r = run_file(data);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.errors.find("Distancia 6.5 fuera de rango"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("longitud del elemento 2"), std::string::npos) << r.errors;
  // The refusal has to come before the results, so the report may not have reached its reactions.
  EXPECT_FALSE(read_file("r.res").find("Reacciones") != std::string::npos);
}

// One record that must be refused, with a part of the message that has to come back.
struct Refusal {
  const char* name;
  const char* record;  // in place of the concentrated member load
  const char* message;
};

// Cases print as their names.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedMemberLoad : public FrameInput, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedMemberLoad, FromAFile) {
  std::string data = kPortal;
  data.replace(data.find("2 2 -20 1.5"), 11, GetParam().record);
  RunResult r = run_file(data);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.errors.find(GetParam().message), std::string::npos) << r.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Records, RefusedMemberLoad,
    ::testing::Values(Refusal{"no_such_member", "4 2 -20 1.5", "Elemento 4 fuera de rango"},
                      Refusal{"member_zero", "0 1 -20 0", "Elemento 0 fuera de rango"},
                      Refusal{"unknown_kind", "2 9 -20 1.5", "Tipo de carga 9 fuera de rango"},
                      Refusal{"kind_zero", "2 0 -20 1.5", "Tipo de carga 0 fuera de rango"},
                      Refusal{"negative_distance", "2 2 -20 -0.5", "Distancia -0.5"},
                      // The refused value and the limit differ in their last digit.
                      Refusal{"just_past_the_end", "2 2 -20 6.0000005",
                              "Distancia 6.0000005 fuera de rango; debe estar entre 0 y 6 (la "
                              "longitud del elemento 2)\n  Línea 24 "},
                      // The further kinds: their distances, and a linear load's order.
                      Refusal{"linear_a_past_b", "2 3 -10 -20 4 2",
                              "a = 4 a b = 2: a debe ser menor que b"},
                      Refusal{"linear_a_at_b", "2 3 -10 -20 3 3", "a debe ser menor que b"},
                      Refusal{"linear_b_past_the_end", "2 3 -10 -20 1 7",
                              "Distancia b 7 fuera de rango; debe estar entre 0 y 6"},
                      Refusal{"linear_a_negative", "2 3 -10 -20 -1 2", "Distancia a -1 fuera"},
                      Refusal{"axial_past_the_end", "2 5 10 6.5", "Distancia 6.5 fuera"},
                      Refusal{"moment_before_the_start", "2 6 10 -0.5", "Distancia -0.5 fuera"},
                      // A value that is not a number is named with its member as written.
                      Refusal{"linear_value_not_a_number", "2. 3 -10 x 1 2",
                              "se esperaba el valor w2 de la carga lineal del elemento 2.; "
                              "\"x\" no es un número"}),
    [](const auto& info) { return std::string(info.param.name); });

// The blocks after the member loads: each refusal names what and where.
TEST_F(FrameInput, ABadBlockIsRefusedWithItsLine) {
  // The blocks have an order, and one with a count of 0 still takes its place in it: a second
  // ARTICULACIONES is refused as coming after the first. Settlements and springs depend on the
  // support codes in opposite ways: node 4 is free in x and cannot be given a settlement there,
  // while node 1 is held in x and cannot have a spring.
  const struct {
    const char* blocks;
    const char* message;
  } cases[] = {
      {"ARTICULACIONES 1\n2 4\n", "Extremo articulado 4 fuera de rango; debe estar entre 1 y 3"},
      {"ARTICULACIONES 1\n4 1\n", "Elemento 4 fuera de rango"},
      {"ARTICULACIONES 1\n2 x\n", "el extremo articulado del elemento 2"},
      {"TEMPERATURAS 1\n2 1.2e-5 10 15 0\n",
       "el peralte del elemento 2 es 0 y debe ser mayor que 0"},
      {"TEMPERATURAS 1\n5 1.2e-5 10 0 0\n", "Elemento 5 fuera de rango"},
      {"TEMPERATURAS 0\nARTICULACIONES 1\n2 1\n",
       "el bloque ARTICULACIONES viene después de TEMPERATURAS"},
      {"ARTICULACIONES 0\nARTICULACIONES 0\n", "viene después de ARTICULACIONES"},
      {"ASENTAMIENTOS 1\n4 0.01 0 0\n",
       "el nodo 4 no tiene apoyo en x (código 0): un asentamiento de 0.01 solo va donde el "
       "código es 1"},
      {"ASENTAMIENTOS 1\n7 0 -0.01 0\n", "Nodo 7 fuera de rango"},
      {"TEMPERATURAS 0\nASENTAMIENTOS 0\n",
       "el bloque ASENTAMIENTOS viene después de TEMPERATURAS"},
      {"RESORTES 1\n3 -5000 0 0\n",
       "la constante en x del nodo 3 es -5000 y no puede ser negativa"},
      {"RESORTES 1\n1 5000 0 0\n", "el resorte en x del nodo 1 está donde el código es 1"},
      {"RESORTES 1\n9 5000 0 0\n", "Nodo 9 fuera de rango"},
      {"TEMPERATURAS 0\nRESORTES 0\n", "el bloque RESORTES viene después de TEMPERATURAS"},
  };
  for (const auto& c : cases) {
    RunResult r = run_file(std::string(kPortal) + c.blocks);
    // Refused data end with status 1, apart from the status of a mechanism, which is analysed and
    // then warned of.
    EXPECT_EQ(r.status, 1) << c.blocks;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.blocks << r.errors;
    EXPECT_NE(r.errors.find("Línea 2"), std::string::npos) << c.blocks << r.errors;
  }
  // A temperature difference needs no depth when it is 0; load cases may
  // follow the frame's blocks.
  for (const char* tail : {"\nTEMPERATURAS 1\n2 1.2e-5 10 0 0\n",
                           "ARTICULACIONES 1\n1 1\nCASOS 1\nViva\n0\n1\n2 1 -5 0\n"}) {
    // The first tail opens with a newline, so a blank line between the data and a block is
    // accepted as well.
    RunResult r = run_file(std::string(kPortal) + tail);
    EXPECT_EQ(r.status, 0) << tail << r.errors;
  }
  // A line after the data that opens no block, of the frame's or the load
  // cases', is refused with its line.
  const RunResult r = run_file(std::string(kPortal) + "fin de los datos\n");
  EXPECT_EQ(r.status, 1);
  // The first word comes back in capitals, "fin" as "FIN", and the rest of the line as it was
  // written.
  EXPECT_NE(r.errors.find("se esperaba CASOS o COMBINACIONES y la línea dice \"FIN de los datos\""),
            std::string::npos)
      << r.errors;
}

TEST_F(FrameInput, ARotationCodeIsZeroOrOne) {
  std::string data = kPortal;
  data.replace(data.find("4 0 1 0 0"), 9, "4 0 1 2 0");
  RunResult r = run_file(data);
  EXPECT_EQ(r.status, 1);
  // Comparing the whole text also shows that a single bad code brings no further messages.
  EXPECT_EQ(r.errors,
            "? Datos no válidos: Código de giro 2 fuera de rango; debe ser 0 o 1\n"
            "  Línea 15 del archivo d.dat\n");
}

TEST_F(FrameInput, AtTheKeyboardARefusedLoadIsAskedAgain) {
  // The beam is 4 long, so the load at distance 5 is refused and the next line, at distance 2,
  // answers the same question. The count of loads is 1, and the refused row must not use it up.
  const std::string typed =
      "t\na\nk.res\nViga\nm\nkN\n2\n1\n0 0\n4 0\nn\n1 2\nn\n"
      "2\n1 1 1 1 0\n2 1 1 1 0\nn\n1\n0.01 1e-4 2e8\n1\n1\nn\n0\nn\n"
      "1\n1 2 -10 5\n1 2 -10 2\nn\n";
  RunResult r = run(frame_variant(), typed);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find("Repita el dato"), std::string::npos);
  // Held at both ends with P at mid-span: PL/8 = 5 at each end.
  EXPECT_NE(read_file("k.res").find(".50000E+01"), std::string::npos);
}

TEST_F(FrameInput, AMemberOfZeroLengthIsRefused) {
  std::string data = kPortal;
  // Node 3 moves to (0, 4), on top of node 2, so the beam has no length to divide its stiffness
  // by. Column 4-3 becomes slanted but keeps a length.
  data.replace(data.find("3 6 4\n"), 6, "3 0 4\n");
  RunResult r = run_file(data);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.errors.find("longitud cero"), std::string::npos) << r.errors;
}

TEST_F(FrameInput, AFrameTooLargeForTheWorkArrayIsRefused) {
  ExactFrame f;
  // 700 nodes give 2100 unknowns, and the single member from node 1 to node 700 widens the half
  // bandwidth to (699 + 1) * 3 = 2100. The band then spans the whole matrix, some 4.4 million
  // words.
  for (int i = 0; i < 700; ++i) f.nodes.push_back({i * 1.0, 0});
  f.members = {{1, 700}};
  f.section_of = {1};
  f.sections = {{0.01, 1e-4, 2e8}};
  RunResult r = run_file(f.data_file("Grande"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.errors.find("palabras de memoria"), std::string::npos) << r.errors;
}

TEST_F(FrameInput, AMechanismIsNamedOnTheConsole) {
  // A beam on two rollers, nothing holding it along x, and a node that no
  // member reaches.
  RunResult r = run_file(
      "Viga\nm\nkN\n3\n1\n1 0 0\n2 5 0\n3 5 3\n1 1 2\n2\n1 0 1 0 0\n2 0 1 0 0\n"
      "1\n0.01 1e-4 2e8\n1\n1\n0\n1\n1 1 -2 0\n");
  // A mechanism is not a refusal: the run goes through and tells of it by this status and by the
  // warning.
  EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
  EXPECT_NE(r.screen.find("AVISO"), std::string::npos);
  EXPECT_NE(r.screen.find("Nodo    2, dirección x"), std::string::npos) << r.screen;
  // No member brings stiffness to node 3, so its rotation is loose too, a component that the
  // rollers' sliding along x does not involve.
  EXPECT_NE(r.screen.find("Nodo    3, giro"), std::string::npos) << r.screen;
}

}  // namespace
}  // namespace frame
