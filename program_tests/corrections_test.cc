// Keyboard corrections that make a table shorter give the report of the
// session that typed the short table at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

class Corrections : public RunFixture {};

// A table typed first the long way, then, after "s", the way it is kept;
// `then` comes after it is accepted.
struct Table {
  std::string longer, kept, then = "";
};

struct Session {
  const char* what;
  const Variant& v;
  std::string head;  // up to the first table that is corrected
  std::vector<Table> tables;
};

// What is typed for the tables, each corrected or typed once as kept.
std::string typed(const Session& s, bool corrected) {
  std::string text = s.head;
  for (const Table& t : s.tables)
    text += (corrected ? t.longer + "s\n" : "") + t.kept + "n\n" + t.then;
  return text;
}

// A triangle on a pin and a roller.
const std::string kPlaneHead = "t\na\nr.res\nT\nm\nkN\n3\n3\n0 0\n4 0\n2 2\nn\n1 3\n3 2\n1 2\nn\n";
const std::string kPlaneSupports = "2\n1 1 1 0\n2 0 1 0\n";
const std::string kPlaneSections = "1\n0.001 2e8\n3\n1 2 3\n";
const std::string kFrameHead =
    "t\na\nr.res\nT\nm\nkN\n4\n3\n0 0\n0 4\n6 4\n6 0\nn\n1 2\n2 3\n4 3\nn\n"
    "2\n1 1 1 1 0\n4 0 1 0 30\nn\n";
const std::string kPlaneAccepted = kPlaneHead + kPlaneSupports + "n\n" + kPlaneSections + "n\n";

TEST_F(Corrections, AShorterSecondEntryLeavesNothingBehind) {
  const Session sessions[] = {
      {"plane, supports, sections and nodal loads",
       plane_variant(),
       kPlaneHead,
       {{"3\n1 1 1 0\n2 0 1 0\n3 1 0 0\n", kPlaneSupports},
        {"2\n0.002 2e8\n1\n1\n0.003 1e8\n2\n2 3\n", kPlaneSections, "1\n"},
        {"3\n3 0 -10\n2 5 0\n3 1 1\n", "1\n3 0 -10\n"}}},
      {"plane, forced displacements",
       plane_variant(),
       kPlaneAccepted + "2\n",
       {{"3\n2 0 -0.01\n1 0.5 0.5\n1 1 1\n", "1\n2 0 0\n"}}},
      {"plane, temperature changes",
       plane_variant(),
       kPlaneAccepted + "3\n",
       {{"3\n1 1e-5 30\n2 1e-5 -40\n3 2e-5 50\n", "1\n3 1.2e-5 25\n"}}},
      {"plane, length errors",
       plane_variant(),
       kPlaneAccepted + "4\n",
       {{"2\n1 0.01\n2 -0.02\n", "1\n2 0.005\n"}}},
      {"space, sections and nodal loads",
       space_variant(),
       "t\na\nr.res\nT\nm\nkN\n4\n3\n3 0 0\n-1.5 2.6 0\n-1.5 -2.6 0\n0 0 4\nn\n"
       "1 4\n2 4\n3 4\nn\n3\n1 1 1 1\n2 1 1 1\n3 1 1 1\nn\n",
       {{"2\n0.004 2.1e8\n2\n1 2\n0.002 1e8\n1\n3\n", "1\n0.002 2.1e8\n3\n1 2 3\n"},
        {"3\n4 0 0 -50\n4 7 8 9\n4 1 2 3\n", "1\n4 0 0 -50\n"}}},
      // The member load lands where the second nodal load stood, its moment
      // under the distance that the "/" leaves alone.
      {"frame, sections and nodal loads",
       frame::frame_variant(),
       kFrameHead,
       {{"2\n0.012 1.6e-4 2e8\n2\n1 3\n0.015 3.2e-4 1e8\n1\n2\n",
         "1\n0.012 1.6e-4 2e8\n3\n1 2 3\n"},
        {"3\n2 15 0 0\n3 1 2 7\n2 0 0 5\n", "1\n2 15 0 0\n", "1\n2 1 -24 /\nn\n"}}},
      {"frame, member loads",
       frame::frame_variant(),
       kFrameHead + "1\n0.012 1.6e-4 2e8\n3\n1 2 3\nn\n1\n2 15 0 0\nn\n",
       {{"3\n2 2 -30 2.5\n1 1 -3 0\n3 1 4 0\n", "1\n2 1 -24 0\n"}}},
  };
  for (const Session& s : sessions) {
    RunResult direct = run(s.v, typed(s, false));
    ASSERT_EQ(direct.status, 0) << s.what << "\n" << direct.errors;
    const std::string expected = read_file("r.res");
    ASSERT_NE(expected.find("FIN DEL PROGRAMA"), std::string::npos) << s.what;
    RunResult corrected = run(s.v, typed(s, true));
    ASSERT_EQ(corrected.status, 0) << s.what << "\n" << corrected.errors;
    EXPECT_EQ(read_file("r.res"), expected) << s.what;
  }
}

}  // namespace
}  // namespace truss
