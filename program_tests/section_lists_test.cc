// Members named in the lists of two sections: the later section counts and
// the console says so, once per member.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

const char kWarning[] = "    AVISO: el elemento ";

std::string warning(int member, int before, int last) {
  return kWarning + std::to_string(member) + " figura en las listas de las secciones " +
         std::to_string(before) + " y " + std::to_string(last) + "; queda con la sección " +
         std::to_string(last) + ".\n";
}

class SectionLists : public RunFixture {};

TEST_F(SectionLists, ADataFileNamingAMemberTwiceIsWarnedOncePerMember) {
  write_file("d.dat",
             "Triangulo\nm\nkN\n3\n3\n1 0 0\n2 4 0\n3 2 2\n1 1 3\n2 3 2\n3 1 2\n"
             "2\n1 1 1 0\n2 0 1 0\n"
             "3\n"
             "1 100\n3\n1 2 3\n"
             "2 100\n3\n3 2 2\n"  // member 2 twice in one list: still one move
             "3 100\n1\n3\n"      // member 3 moves a second time
             "1\n1\n3 0 -10\n");
  RunResult r = run(plane_variant(), "a\nd.dat\na\nr.res\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find(warning(2, 1, 2) + warning(3, 2, 3)), std::string::npos) << r.screen;
  EXPECT_EQ(count(r.screen, kWarning), 2u) << r.screen;
  EXPECT_EQ(read_file("r.res").find("AVISO"), std::string::npos);
  // The later section is the one that counts.
  EXPECT_NE(read_file("r.res").find("         3        .30000E+01        .10000E+03\r\n"),
            std::string::npos);
}

TEST_F(SectionLists, AtTheKeyboardEachEntryOfTheListsIsJudgedByItself) {
  const std::string typed =
      "t\np\nT\nm\nkN\n2\n2\n0 0\n1 0\nn\n1 2\n2 1\nn\n"
      "2\n1 1 1 0\n2 0 1 0\nn\n"
      "2\n1 100\n2\n1 2\n2 100\n1\n2\n"  // member 2 in both lists,
      "s\n"                              // entered anew: now member 1 in both
      "2\n1 100\n2\n2 1\n2 100\n1\n1\nn\n"
      "1\n1\n2 1 0\nn\n";
  RunResult r = run(plane_variant(), typed);
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::size_t anew = r.screen.find("Para cambios, introduzca de nuevo");
  ASSERT_NE(anew, std::string::npos);
  EXPECT_LT(r.screen.find(warning(2, 1, 2)), anew) << r.screen;
  // Member 2 kept section 2 from the first entry but the second names it
  // once: only member 1 is pointed out.
  EXPECT_EQ(r.screen.find(kWarning, anew), r.screen.find(warning(1, 1, 2), anew)) << r.screen;
  EXPECT_EQ(count(r.screen.substr(anew), kWarning), 1u) << r.screen;
}

TEST_F(SectionLists, TheFrameProgramWarnsToo) {
  write_file("d.dat",
             "Viga\nm\nkN\n2\n1\n1 0 0\n2 4 0\n1 1 2\n1\n1 1 1 1 0\n"
             "2\n1 1 100\n1\n1\n2 1 100\n1\n1\n0\n0\n");
  RunResult r = run(frame::frame_variant(), "a\nd.dat\na\nr.res\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.screen.find(warning(1, 1, 2)), std::string::npos) << r.screen;
}

}  // namespace
}  // namespace truss
