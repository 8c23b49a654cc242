// Data whose values each fit single precision but whose products do not:
// the run ends with the error report, before any result is written.
#include <gtest/gtest.h>

#include <string>

#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

class ArithmeticFailure : public RunFixture {
 protected:
  RunResult analyse(const Variant& v, const std::string& data) {
    write_file("d.dat", data);
    return run(v, "a\nd.dat\na\nr.res\n");
  }
};

// A triangle on a pin and a roller; `section` is area and modulus, `loads`
// the load type and its table.
std::string plane(const std::string& section, const std::string& loads) {
  return "T\nm\nkN\n3\n3\n1 0 0\n2 4 0\n3 2 2\n1 1 3\n2 3 2\n3 1 2\n2\n1 1 1 0\n2 0 1 0\n"
         "1\n" +
         section + "\n3\n1 2 3\n" + loads;
}

// A tripod on three fixed feet.
std::string space(const std::string& section, const std::string& loads) {
  return "T\nm\nkN\n4\n3\n1 3 0 0\n2 -1.5 2.6 0\n3 -1.5 -2.6 0\n4 0 0 4\n1 1 4\n2 2 4\n3 3 4\n"
         "3\n1 1 1 1\n2 1 1 1\n3 1 1 1\n1\n" +
         section + "\n3\n1 2 3\n" + loads;
}

// A cantilever from a fixed node 1 to node 2 at `end`; `section` is area,
// inertia and modulus.
std::string cantilever(const std::string& end, const std::string& section,
                       const std::string& loads) {
  return "T\nm\nkN\n2\n1\n1 0 0\n2 " + end + "\n1 1 2\n1\n1 1 1 1 0\n1\n" + section + "\n1\n1\n" +
         loads;
}

const std::string kOverflow = "REAL Overflow";

TEST_F(ArithmeticFailure, EndsTheRunWithTheReportAndNoNumberOfTheFailure) {
  struct Case {
    const char* what;
    const Variant& v;
    std::string data;
    std::string kind;
    std::string stage;
  };
  const Case cases[] = {
      {"plane, modulus 1e-38 under a load", plane_variant(),
       plane("0.001 1e-38", "1\n1\n3 0 -10\n"), kOverflow, "BACKS"},
      {"plane, area times modulus", plane_variant(), plane("1e20 1e20", "1\n1\n3 0 -10\n"),
       kOverflow, "RIGEB"},
      {"plane, forced displacement 1e23", plane_variant(), plane("0.001 2e8", "2\n1\n2 0 1e23\n"),
       kOverflow, "LCAR2"},
      {"plane, temperature 1e38 with coefficient 1e38", plane_variant(),
       plane("0.001 2e8", "3\n1\n1 1e38 1e38\n"), kOverflow, "RIGEB"},
      {"plane, two loads that fit and their sum that does not", plane_variant(),
       plane("0.001 2e8", "1\n2\n3 3e38 0\n3 3e38 0\n"), kOverflow, "CARGAS"},
      // A soft bar carries a stiff one far: the solution fits, the stiff
      // bar's stiffness times its end displacements does not.
      {"plane, member force from displacements that fit", plane_variant(),
       "T\nm\nkN\n3\n2\n1 0 0\n2 1 0\n3 2 0\n1 1 2\n2 2 3\n3\n1 1 1 0\n2 0 1 0\n3 0 1 0\n"
       "2\n1 1\n1\n1\n1e6 1\n1\n2\n1\n1\n3 1e33 0\n",
       kOverflow, "ESF"},
      {"space, modulus 1e-38 under a load", space_variant(), space("0.002 1e-38", "1\n4 0 0 -50\n"),
       kOverflow, "BACKS"},
      {"space, area times modulus", space_variant(), space("1e19 1e20", "1\n4 0 0 -50\n"),
       kOverflow, "RIGEB"},
      {"space, two loads that fit and their sum that does not", space_variant(),
       space("0.002 2e8", "2\n4 0 0 3e38\n4 0 0 3e38\n"), kOverflow, "CARGAS"},
      {"frame, member load 1e38", frame::frame_variant(),
       cantilever("5 0", "0.01 1e-4 2e8", "0\n1\n1 1 1e38 0\n"), kOverflow, "RIGMAR"},
      {"frame, modulus 1e-38 under a load", frame::frame_variant(),
       cantilever("5 0", "0.01 1e-4 1e-38", "1\n2 0 -10 0\n0\n"), kOverflow, "BACKS"},
      {"frame, inertia times modulus", frame::frame_variant(),
       cantilever("5 0", "0.01 1e30 1e20", "1\n2 0 -10 0\n0\n"), kOverflow, "RIGMAR"},
      {"frame, a member whose length cubed underflows", frame::frame_variant(),
       cantilever("1e-20 0", "0.01 1e-4 2e8", "1\n2 0 -10 0\n0\n"), "REAL Divide by Zero",
       "RIGMAR"},
  };
  for (const Case& c : cases) {
    RunResult r = analyse(c.v, c.data);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.errors.rfind("? Error: " + c.kind + "\n  Error Code ", 0), 0u) << c.what << "\n"
                                                                               << r.errors;
    EXPECT_NE(r.errors.find("\n  " + c.stage + ", "), std::string::npos) << c.what << "\n"
                                                                         << r.errors;
    EXPECT_NE(r.errors.find("revise la magnitud de los datos"), std::string::npos) << c.what;
    EXPECT_EQ(r.screen.find("Stop - Program terminated."), std::string::npos) << c.what;
    // A refused run leaves no partial report behind.
    EXPECT_FALSE(exists("r.res")) << c.what;
    // On the screen the echo stands, and no results table follows it.
    const std::string screen = run(c.v, "a\nd.dat\np\n").screen;
    EXPECT_NE(screen.find("Número de nodos"), std::string::npos) << c.what;
    EXPECT_EQ(screen.find("DESPLAZAMIENTOS RESULTANTES"), std::string::npos) << c.what;
    for (const std::string& text : {screen, r.screen, r.errors}) {
      EXPECT_EQ(text.find("NaN"), std::string::npos) << c.what << "\n" << text;
      EXPECT_EQ(text.find("Inf"), std::string::npos) << c.what << "\n" << text;
    }
  }
}

TEST_F(ArithmeticFailure, LargeQuotientsThatStayInRangeAreNoFailure) {
  struct Case {
    const char* what;
    const Variant& v;
    std::string data;
  };
  const Case cases[] = {
      // dy / dx passes the largest float; the member is vertical to the last bit.
      {"plane, a member leaning by 1e-38", plane_variant(),
       "T\nm\nkN\n3\n3\n1 0 0\n2 1e-38 4\n3 3 0\n1 1 2\n2 2 3\n3 1 3\n2\n1 1 1 0\n3 0 1 0\n"
       "1\n0.001 2e8\n3\n1 2 3\n1\n1\n2 5 -10\n"},
      {"frame, a column leaning by 1e-38", frame::frame_variant(),
       cantilever("1e-38 4", "0.01 1e-4 2e8", "1\n2 10 0 0\n0\n")},
      // Axial stiffnesses of 2.5e19, whose squares pass the largest float,
      // measure the directions of the forced-displacement reactions.
      {"plane, very stiff bars under a forced displacement", plane_variant(),
       plane("100 1e18", "2\n1\n2 0 1e-9\n")},
  };
  for (const Case& c : cases) {
    RunResult r = analyse(c.v, c.data);
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.errors;
    const std::string report = read_file("r.res");
    EXPECT_NE(report.find("FIN DEL PROGRAMA"), std::string::npos) << c.what;
    EXPECT_EQ(report.find("NaN"), std::string::npos) << c.what;
    EXPECT_EQ(report.find("Inf"), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace truss
