// The results report of one small truss per program, line by line as the
// record rules lay it out, with numbers worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

class ReportLayout : public RunFixture {};

TEST_F(ReportLayout, PlaneTrussFromTheHalfBandwidthToTheEnd) {
  // Two triangles in mm and kN, EA = 500000 kN: chords 40, diagonals -50,
  // vertical 60. Node 2 sinks by the sum of N·n·L/EA = 1.62 mm, node 4 by
  // 0.36 mm less; the chords stretch 0.32 mm each.
  write_file("d.dat",
             "Dos triangulos\nmm\nkN\n4\n5\n"
             "1 0 0\n2 4000 0\n3 8000 0\n4 4000 3000\n"
             "1 1 2\n2 2 3\n3 1 4\n4 2 4\n5 3 4\n"
             "2\n1 1 1 0\n3 0 1 0\n"
             "1\n2500 200\n5\n1 2 3 4 5\n"
             "1\n1\n2 0 -60\n");
  RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string report = crlf({
      "",
      "",
      "",
      "     MEDIO ANCHO DE BANDA :   8",
      "",
      "",
      "",
      "     DESPLAZAMIENTOS RESULTANTES, REACCIONES Y FUERZAS EN LAS BARRAS",
      "",
      "     Desplazamientos nodales: ",
      "",
      "     Nodo        Desp. en x      Desp. en y",
      "",
      "       1              .000           .000",
      "       2              .320         -1.620",
      "       3              .640           .000",
      "       4              .320         -1.260",
      "",
      "",
      "     Reacciones: ",
      "",
      "     Nodo          Fuerza en X           Fuerza en Y  ",
      "",
      "       1                    .000                30.000",
      "       3                    .000                30.000",
      "",
      "",
      "     Fuerzas en los elementos:",
      "",
      "     Elemento     Axial",
      "",
      "       1               40.0000",
      "       2               40.0000",
      "       3              -50.0000",
      "       4               60.0000",
      "       5              -50.0000",
      "  ",
      "    ***** FIN DEL PROGRAMA *****",
      "  ",
  });
  const std::string file = read_file("r.res");
  ASSERT_GE(file.size(), report.size());
  EXPECT_EQ(file.substr(file.size() - report.size()), report);
}

TEST_F(ReportLayout, SpaceTrussFromTheHalfBandwidthToTheEnd) {
  // A symmetric tripod of bars 5000 mm long, EA = 400000 kN, under 60 kN
  // down: each bar -25 kN, shortening 0.3125 mm, so the apex sinks
  // 0.3125 / (4/5) = 0.391 mm; each foot is pushed along its bar.
  write_file("d.dat",
             "Tripode\nmm\nkN\n4\n3\n"
             "1 3000 0 0\n2 -1500 2598.0762 0\n3 -1500 -2598.0762 0\n4 0 0 4000\n"
             "1 1 4\n2 2 4\n3 3 4\n"
             "3\n1 1 1 1\n2 1 1 1\n3 1 1 1\n"
             "1\n2000 200\n3\n1 2 3\n"
             "1\n4 0 0 -60\n");
  RunResult r = run(space_variant(), "a\nd.dat\na\nr.res\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string report = crlf({
      "",
      "",
      "",
      "     MEDIO ANCHO DE BANDA :  12",
      "",
      "",
      "",
      "",
      "     DESPLAZAMIENTOS RESULTANTES, REACCIONES Y FUERZAS EN LAS BARRAS",
      "",
      "     Desplazamientos nodales: ",
      "",
      "     Nodo         Desp. x         Desp. y         Desp. z",
      "",
      "       1              .000           .000           .000",
      "       2              .000           .000           .000",
      "       3              .000           .000           .000",
      "       4              .000           .000          -.391",
      "",
      "",
      "     Reacciones: ",
      "",
      "     Nodo     Fuerza en X     Fuerza en Y     Fuerza en Z",
      "",
      "       1           -15.000            .000          20.000",
      "       2             7.500         -12.990          20.000",
      "       3             7.500          12.990          20.000",
      "",
      "",
      "     Fuerzas en las barras:",
      "",
      "     Elemento     Axial",
      "",
      "       1        -25.0000",
      "       2        -25.0000",
      "       3        -25.0000",
      "  ",
      "    ***** FIN DEL PROGRAMA *****",
      "  ",
  });
  const std::string file = read_file("r.res");
  ASSERT_GE(file.size(), report.size());
  EXPECT_EQ(file.substr(file.size() - report.size()), report);
}

}  // namespace
}  // namespace truss
