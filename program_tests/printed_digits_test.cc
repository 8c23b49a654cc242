// Every printed number of the results against the exact answer: each field
// must be the exact value rounded as the field rounds, and a value that is
// zero must print as the format prints zero. The exact answers come from the
// independent solvers (for the data as read, in single precision) and from
// statics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "check/printed_precision.h"
#include "deriz/frame_variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/exact_frame.h"
#include "testing/exact_truss.h"
#include "testing/report_tables.h"
#include "testing/run_fixture.h"
#include "testing/truss_data.h"

namespace truss {
namespace {

// The value fields of the three tables, a row per node, supported node or
// member (a frame member's two lines are one row), without the row numbers.
struct PrintedFields {
  std::vector<std::vector<std::string>> displacements, reactions, members;
};

PrintedFields printed_fields(const std::string& report, const ReportMarkers& markers) {
  PrintedFields out;
  for_each_table_row(report, markers, [&](ReportTable table, const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (fields.empty()) return;
    auto& rows = table == ReportTable::kDisplacements ? out.displacements
                 : table == ReportTable::kReactions   ? out.reactions
                                                      : out.members;
    if (fields[0].find('.') == std::string::npos) {
      fields.erase(fields.begin());  // a row number opens a row
      rows.push_back(fields);
    } else if (!rows.empty()) {
      rows.back().insert(rows.back().end(), fields.begin(), fields.end());
    }
  });
  return out;
}

const ReportMarkers kTrussMarkers{"Desplazamientos nodales:", "Fuerzas en l", "Nodo", "Elemento"};

// Whether `field` prints `exact` rounded to its field: within half a unit
// of its last digit (the exact solvers' own rounding aside, a hundred
// thousand times below it), and a zero, positive or negative, as zero
// without a sign. `scale` is the table's largest value: what lies below
// its 1e-10 is a zero that the exact solver rounded.
void expect_rounded(const std::string& field, double exact, double scale, const std::string& what) {
  const double printed = std::strtod(field.c_str(), nullptr);
  if (std::fabs(exact) <= 1e-10 * scale) {
    EXPECT_EQ(printed, 0.0) << what << ": " << field << " for " << exact;
    EXPECT_NE(field.front(), '-') << what << ": " << field << " is a zero with a sign";
    return;
  }
  const double half = 0.5 * last_digit_unit(field);
  EXPECT_LE(std::fabs(printed - exact), half + 1e-5 * half + 1e-13 * scale)
      << what << ": " << field << " for " << exact;
}

template <typename Rows>
double largest(const Rows& rows, std::size_t columns) {
  double m = 0.0;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < columns; ++c) m = std::max(m, std::fabs(row[c]));
  }
  return m;
}

// Each row of `printed` against the exact rows, column by column.
void expect_table(const std::vector<std::vector<std::string>>& printed,
                  const std::vector<std::vector<double>>& exact, const std::string& what) {
  ASSERT_EQ(printed.size(), exact.size()) << what;
  const double scale = largest(exact, exact.empty() ? 0 : exact[0].size());
  for (std::size_t r = 0; r < exact.size(); ++r) {
    ASSERT_EQ(printed[r].size(), exact[r].size()) << what << " row " << r + 1;
    for (std::size_t c = 0; c < exact[r].size(); ++c) {
      expect_rounded(printed[r][c], exact[r][c], scale,
                     what + " row " + std::to_string(r + 1) + " column " + std::to_string(c + 1));
    }
  }
}

class PrintedDigits : public RunFixture {
 protected:
  // The report of `data` by `v`, run without the dialogue.
  std::string report(const Variant& v, const std::string& data) {
    write_file("d.dat", data);
    const RunResult r = run(v, "", {"--lote", "d.dat", "r.res"});
    EXPECT_EQ(r.status, 0) << r.errors;
    console_ = r.errors;
    return read_file("r.res");
  }

  // The report of the truss `t` (read as single precision) against its
  // exact solution, every printed field; returns the fields.
  PrintedFields expect_exact(const ExactTruss& given, const std::string& what) {
    const ExactTruss t = as_read(given);
    const ExactSolution exact = solve_exactly(t);
    const PrintedFields p = printed_fields(
        report(t.space ? space_variant() : plane_variant(), t.data_file(what)), kTrussMarkers);
    const std::size_t d = t.space ? 3 : 2;
    std::vector<std::vector<double>> displacements, reactions, axial;
    for (std::size_t n = 0; n < t.nodes.size(); ++n) {
      displacements.emplace_back(exact.displacements[n].begin(),
                                 exact.displacements[n].begin() + d);
      if (exact.supported[n]) {
        reactions.emplace_back(exact.reactions[n].begin(), exact.reactions[n].begin() + d);
      }
    }
    for (const double n : exact.axial) axial.push_back({n});
    expect_table(p.displacements, displacements, what + ", desplazamientos");
    expect_table(p.reactions, reactions, what + ", reacciones");
    expect_table(p.members, axial, what + ", fuerzas");
    return p;
  }

  ExactTruss example(const std::string& name, bool space) const {
    return read_truss_data(read_file(std::string(EXAMPLES_DIR) + "/" + name), space);
  }

  std::string console_;
};

TEST_F(PrintedDigits, EveryShippedTrussExampleToItsLastDigit) {
  const struct {
    const char* file;
    bool space;
  } examples[] = {{"PLANTR.DAT", false}, {"119.DAT", false},   {"EJ201.DAT", false},
                  {"EJ202.DAT", false},  {"EJ203.DAT", false}, {"EJ204.DAT", false},
                  {"EJ205.DAT", false},  {"SPACTR.DAT", true}, {"EJ206.DAT", true},
                  {"EJ207.DAT", true}};
  for (const auto& e : examples) expect_exact(example(e.file, e.space), e.file);
}

// The digits the single-precision report got wrong, by statics or by the
// exact solution: each is now the exact one, and the console says the
// report comes from double precision.
TEST_F(PrintedDigits, DigitsSinglePrecisionGotWrong) {
  const struct {
    const char* file;
    std::size_t member;
    const char* force;
  } cases[] = {
      {"PLANTR.DAT", 9, "-244.0000"},  // statics: the middle of the top chord
      {"EJ201.DAT", 1, "30.0000"},     // statics: the end panel of the Howe truss
      {"EJ201.DAT", 12, "-14.1421"},   // and its two equal diagonals
      {"EJ201.DAT", 13, "-14.1421"},   //
      {"EJ205.DAT", 1, "36.6117"},     // the exact solution of the long diagonal
  };
  for (const auto& c : cases) {
    const PrintedFields p = expect_exact(example(c.file, false), c.file);
    ASSERT_GE(p.members.size(), c.member);
    EXPECT_EQ(p.members[c.member - 1][0], c.force) << c.file << " member " << c.member;
    EXPECT_EQ(console_.rfind("\n    Los resultados se calcularon en doble precisión.\n", 0), 0u)
        << c.file << console_;
  }
}

TEST_F(PrintedDigits, LoadsWhoseDigitsASingleDoesNotHold) {
  // The two triangles under 123456.789 at the foot of the hanger: the
  // load as read is 123456.7890625, which the hanger carries and the two
  // supports share (statics).
  ExactTruss triangles = example("119.DAT", false);
  triangles.loads = {{2, 0, -123456.789, 0}};
  const PrintedFields p = expect_exact(triangles, "119.DAT, 123456.789");
  ASSERT_EQ(p.members.size(), 5u);
  EXPECT_EQ(p.members[3][0], "123456.7891");
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_EQ(p.reactions[0][1], "61728.395");
  EXPECT_EQ(p.reactions[1][1], "61728.395");

  // The tower under 40 000 kN at its top.
  ExactTruss tower = example("SPACTR.DAT", true);
  tower.loads[0][3] = -40000;
  expect_exact(tower, "SPACTR.DAT, 40000 kN");

  // A settlement of the middle support of a Warren truss given as two
  // records, which add.
  ExactTruss warren = example("PLANTR.DAT", false);
  warren.supports.push_back({7, {0, 1, 0}, 0.0});
  warren.load_type = 2;
  warren.loads = {{7, 0, -6, 0}, {7, 0, -4, 0}};
  expect_exact(warren, "PLANTR.DAT, asentamiento en dos registros");

  // A forced displacement that single precision does not hold (0.6 mm):
  // the check takes it as read, not as its product with the support
  // stiffness divided back.
  ExactTruss panel;
  panel.nodes = {{0, 0, 0}, {6, 0, 0}, {0, 8, 0}, {6, 8, 0}};
  panel.members = {{4, 3}, {2, 4}, {4, 1}, {3, 1}, {1, 2}};
  panel.supports = {{1, {1, 1, 0}, 0.0}, {2, {0, 1, 0}, 0.0}, {4, {1, 0, 0}, 0.0}};
  panel.sections = {{1000, 200}};
  panel.section_of = {1, 1, 1, 1, 1};
  panel.load_type = 2;
  panel.loads = {{4, 0.6, 0, 0}};
  expect_exact(panel, "cuadro con un desplazamiento forzado de 0.6");
}

TEST_F(PrintedDigits, SmallValuesBesideLargeOnesKeepTheirDigits) {
  // A Warren truss of 300 panels of 1000 mm, 800 mm deep, on a pin and a
  // roller, 10 kN at each top node: its sag runs to hundreds of metres,
  // while by statics the first bottom chord carries R·500/800 = 937.5 and
  // stretches 937.5·1000/(2000·200) = 2.34375 mm, and the pin takes no
  // horizontal force. The error of the largest displacements is no bound
  // on those of the smallest. The bottom chord of panel i carries the
  // moment under top node i over the depth, (1500·(1000·i + 500) -
  // 10·1000·i·(i + 1)/2)/800: a solve in double precision loses their
  // last digits, which a step of refinement gets back.
  const int panels = 300;
  ExactTruss t;
  for (int i = 0; i <= panels; ++i) {
    t.nodes.push_back({1000.0 * i, 0, 0});
    if (i < panels) t.nodes.push_back({1000.0 * i + 500, 800, 0});
  }
  auto bottom = [](int i) { return 2 * i + 1; };
  auto top = [](int i) { return 2 * i + 2; };
  for (int i = 0; i < panels; ++i) {
    t.members.push_back({bottom(i), bottom(i + 1)});
    t.members.push_back({bottom(i), top(i)});
    t.members.push_back({top(i), bottom(i + 1)});
    if (i + 1 < panels) t.members.push_back({top(i), top(i + 1)});
  }
  t.supports = {{bottom(0), {1, 1, 0}}, {bottom(panels), {0, 1, 0}}};
  // One section, given as several: a section lists at most 200 members.
  for (std::size_t e = 0; e < t.members.size(); ++e) {
    if (e % 200 == 0) t.sections.push_back({2000, 200});
    t.section_of.push_back(static_cast<int>(t.sections.size()));
  }
  for (int i = 0; i < panels; ++i) t.loads.push_back({double(top(i)), 0, -10, 0});
  write_file("d.dat", t.data_file("Armadura esbelta"));
  const RunResult r =
      run(plane_variant(), "", {"--palabras", "200000", "--lote", "d.dat", "r.res"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const PrintedFields p = printed_fields(read_file("r.res"), kTrussMarkers);
  ASSERT_GE(p.displacements.size(), 3u);
  EXPECT_EQ(p.displacements[2][0], "2.344");  // node 3, the end of the first chord
  ASSERT_EQ(p.members.size(), t.members.size());
  for (int i = 0; i < panels; i += 37) {
    const double chord = (1500.0 * (1000 * i + 500) - 10.0 * 1000 * i * (i + 1) / 2) / 800;
    expect_rounded(p.members[static_cast<std::size_t>(4 * i)][0], chord, 1e6,
                   "cordón inferior del tablero " + std::to_string(i));
  }
  EXPECT_EQ(p.members[0][0], "937.5000");
  EXPECT_EQ(p.members[4][0], "2800.0000");
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_EQ(p.reactions[0][0], ".000");
  EXPECT_EQ(p.reactions[0][1], "1500.000");
}

TEST_F(PrintedDigits, ALoadStraightIntoASupportLeavesZerosEverywhereElse) {
  // 60 kN down on the roller of the two triangles: no member works and
  // nothing moves. The report prints zeros, and the tables beside it hold
  // them as zeros, not the rounding of single precision.
  ExactTruss t = example("119.DAT", false);
  t.loads = {{3, 0, -60, 0}};
  expect_exact(t, "119.DAT, carga en el rodillo");
  const RunResult r = run(plane_variant(), "", {"--csv", "c", "d.dat", "r.res"});
  ASSERT_EQ(r.status, 0) << r.errors;
  for (const char* table : {"c-fuerzas.csv", "c-desplazamientos.csv"}) {
    std::istringstream lines(read_file(table));
    std::string line;
    std::getline(lines, line);  // the headings
    while (std::getline(lines, line)) {
      std::istringstream cells(line);
      std::string cell;
      std::getline(cells, cell, ',');  // the node or member
      while (std::getline(cells, cell, ',')) EXPECT_EQ(cell, "0") << table << ": " << line;
    }
  }
}

// A frame against the exact frame solver, every printed field; the data as
// read in single precision.
class PrintedFrameDigits : public PrintedDigits {
 protected:
  PrintedFields expect_exact(frame::ExactFrame f, const std::string& what) {
    auto single = [](double& x) { x = static_cast<float>(x); };
    for (auto& n : f.nodes) std::for_each(n.begin(), n.end(), single);
    for (auto& s : f.sections) std::for_each(s.begin(), s.end(), single);
    for (auto& l : f.nodal_loads) std::for_each(l.begin(), l.end(), single);
    for (auto& l : f.member_loads) std::for_each(l.begin(), l.end(), single);
    const frame::FrameSolution exact = frame::solve_frame(f);
    const PrintedFields p = printed_fields(report(frame::frame_variant(), f.data_file(what)),
                                           frame::kFrameReportMarkers);
    std::vector<std::vector<double>> displacements, reactions, forces;
    for (std::size_t n = 0; n < f.nodes.size(); ++n) {
      displacements.emplace_back(exact.displacements[n].begin(), exact.displacements[n].end());
      if (exact.supported[n]) {
        reactions.emplace_back(exact.reactions[n].begin(), exact.reactions[n].end());
      }
    }
    for (const auto& e : exact.end_forces) forces.emplace_back(e.begin(), e.end());
    expect_table(p.displacements, displacements, what + ", desplazamientos");
    expect_table(p.reactions, reactions, what + ", reacciones");
    expect_table(p.members, forces, what + ", fuerzas");
    return p;
  }
};

// The rounding that a double solution leaves where a moment or a rotation
// is zero prints as zero: at pins, at a roller, at the middle support of
// a symmetric beam.
TEST_F(PrintedFrameDigits, ZerosOfStaticsPrintAsZero) {
  // A portal on two pins under a lateral load and a beam load.
  frame::ExactFrame portal;
  portal.nodes = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
  portal.members = {{1, 2}, {2, 3}, {4, 3}};
  portal.supports = {{1, {1, 1, 0}}, {4, {1, 1, 0}}};
  portal.sections = {{0.012, 1.6e-4, 2.0e8}};
  portal.section_of = {1, 1, 1};
  portal.nodal_loads = {{2, 15, 0, 0}};
  portal.member_loads = {{2, 1, -24, 0}};
  const PrintedFields p = expect_exact(portal, "portal articulado");
  ASSERT_EQ(p.members.size(), 3u);
  EXPECT_EQ(p.members[0][2], ".00000E+00");  // member 1 at its pin
  EXPECT_EQ(p.members[2][2], ".00000E+00");  // member 3 at its pin
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_EQ(p.reactions[0][2], ".00000E+00");

  // Two equal spans under equal uniform loads: no rotation at the middle.
  frame::ExactFrame beam;
  beam.nodes = {{0, 0}, {5, 0}, {10, 0}};
  beam.members = {{1, 2}, {2, 3}};
  beam.supports = {{1, {1, 1, 0}}, {2, {0, 1, 0}}, {3, {0, 1, 0}}};
  beam.sections = {{0.01, 1.0e-4, 2.0e8}};
  beam.section_of = {1, 1};
  beam.member_loads = {{1, 1, -10, 0}, {2, 1, -10, 0}};
  const PrintedFields q = expect_exact(beam, "viga de dos claros");
  ASSERT_EQ(q.displacements.size(), 3u);
  EXPECT_EQ(q.displacements[1][2], ".00000E+00");
  // wL²/8 over the middle support: 31.25 kN·m.
  EXPECT_EQ(q.members[0][5], "-.31250E+02");
}

// The same where a reaction line is a spring's and where a joint's rotation
// is held without a support: the bounds have the lines the results have.
TEST_F(PrintedFrameDigits, ZerosBesideSpringsAndJointsOfHingedMembers) {
  // A beam on a pin and a spring, with an unloaded bracket at its far end.
  frame::ExactFrame sprung;
  sprung.nodes = {{0, 0}, {6, 0}, {10, 0}};
  sprung.members = {{1, 2}, {3, 2}};
  sprung.supports = {{1, {1, 1, 0}}};
  sprung.springs = {{2, 0, 1500, 1500}};
  sprung.sections = {{0.0078125, 1.0 / 8192, 2.0e8}};
  sprung.section_of = {1, 1};
  sprung.member_loads = {{1, 1, -6, 0}};
  const PrintedFields p = expect_exact(sprung, "viga sobre un resorte");
  ASSERT_EQ(p.members.size(), 2u);
  for (const std::string& field : p.members[1]) EXPECT_EQ(field, ".00000E+00");

  // A member hinged at a joint no other member reaches, beside a loaded one.
  frame::ExactFrame hinged;
  hinged.nodes = {{0, 0}, {0, 4}, {3, 4}};
  hinged.members = {{1, 2}, {1, 3}};
  hinged.supports = {{1, {1, 1, 1}}, {3, {1, 1, 0}}};
  hinged.sections = {{0.0078125, 1.0 / 8192, 2.0e8}};
  hinged.section_of = {1, 1};
  hinged.member_loads = {{2, 1, -4, 0}};
  hinged.releases = {{1, 2}};
  const PrintedFields q = expect_exact(hinged, "elemento articulado en su punta");
  ASSERT_EQ(q.members.size(), 2u);
  for (const std::string& field : q.members[0]) EXPECT_EQ(field, ".00000E+00");
  EXPECT_EQ(q.members[1][5], ".00000E+00");  // at the pin
}

// An axial load on an inclined cantilever bends nothing: the rounding of
// its direction, which the solve carries into the soft bending of the
// member, is within the bounds and prints as zero.
TEST_F(PrintedFrameDigits, AnAxialLoadOnAnInclinedCantileverBendsNothing) {
  frame::ExactFrame bar;
  bar.nodes = {{0, 0}, {8, 6}, {0, 4}};
  bar.members = {{1, 2}, {1, 3}};
  bar.supports = {{1, {1, 1, 1}}, {3, {0, 1, 0}}};
  bar.sections = {{0.0078125, 1.0 / 8192, 2.0e8}};
  bar.section_of = {1, 1};
  bar.member_loads = {{1, 4, 5, 0, 0, 0}};
  const PrintedFields p = expect_exact(bar, "voladizo inclinado, carga axial");
  ASSERT_EQ(p.reactions.size(), 2u);
  EXPECT_EQ(p.reactions[0][2], ".00000E+00");
  ASSERT_EQ(p.members.size(), 2u);
  EXPECT_EQ(p.members[0][2], ".00000E+00");
}

// A settled support turns an inclined member rigidly: its far end moves by
// the settlement and the turn, to every digit (the member ends' settlement
// turned to the member's axes in double, not rounded there in single).
TEST_F(PrintedFrameDigits, ASettledSupportMovesAnInclinedMemberRigidly) {
  frame::ExactFrame frame;
  frame.nodes = {{0, 0}, {6, 8}, {3, 12}, {0, 4}, {8, 10}};
  frame.members = {{1, 2}, {2, 3}, {1, 4}, {4, 5}};
  frame.supports = {{1, {1, 1, 0}}, {4, {1, 1, 1}}};
  frame.sections = {{0.015625, 1.0 / 4096, 2.0e8}};
  frame.section_of = {1, 1, 1, 1};
  frame.settlements = {{4, -0.015625, -0.015625, 0.015625}};
  const PrintedFields p = expect_exact(frame, "asentamiento con giro");
  ASSERT_EQ(p.displacements.size(), 5u);
  // -1/64 - 6/64 and -1/64 + 8/64, each half-way at five digits.
  EXPECT_EQ(p.displacements[4][0], "-.10938E+00");
  EXPECT_EQ(p.displacements[4][1], ".10938E+00");
}

// A member hinged at both ends is a two-force bar: a temperature
// difference along it, or a settlement of its support, bends nothing and
// leaves no shear, exactly.
TEST_F(PrintedFrameDigits, ATwoForceBarOnASettledSupportBendsNothing) {
  frame::ExactFrame bars;
  bars.nodes = {{0, 0}, {-8, 6}, {-8, 12}};
  bars.members = {{2, 1}, {3, 2}};
  bars.supports = {{1, {1, 1, 0}}, {3, {1, 1, 0}}};
  bars.sections = {{0.012, 1.6e-4, 2.0e8}};
  bars.section_of = {1, 1};
  bars.releases = {{1, 3}, {2, 3}};
  bars.temperatures = {{1, 1.52587890625e-5, 16, 17, 0.5}};
  bars.settlements = {{1, 0.015625, 0.015625, 0}};
  const PrintedFields p = expect_exact(bars, "barras articuladas con temperatura");
  ASSERT_EQ(p.members.size(), 2u);
  for (const std::size_t shear : {1u, 4u}) EXPECT_EQ(p.members[0][shear], ".00000E+00");
}

// Loads in global axes on an inclined member turn by the member's own
// direction in double precision, not by its cosines in single precision.
TEST_F(PrintedFrameDigits, LoadsInGlobalAxesOnARafter) {
  for (const std::array<double, 6>& load :
       {std::array<double, 6>{1, 7, -1, -3, 0, 0}, std::array<double, 6>{1, 8, -3, 0, 0, 0}}) {
    frame::ExactFrame rafter;
    rafter.nodes = {{0, 0}, {8, 6}, {0, 4}};
    rafter.members = {{1, 2}, {1, 3}};
    rafter.supports = {{1, {1, 1, 1}}, {3, {0, 1, 0}}};
    rafter.sections = {{0.0078125, 1.0 / 8192, 2.0e8}};
    rafter.section_of = {1, 1};
    rafter.member_loads = {load};
    const PrintedFields p = expect_exact(rafter, "cabio, carga de tipo " + std::to_string(load[1]));
    ASSERT_EQ(p.reactions.size(), 2u);
    EXPECT_EQ(p.reactions[0][0], load[1] == 7 ? ".10000E+02" : ".00000E+00");
  }
}

}  // namespace
}  // namespace truss
