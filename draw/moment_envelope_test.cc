// The moment envelope: at every section the extremes of the cases' or the
// combinations' own moments, named by the set that gives them, and the
// page that draws them.
#include "draw/moment_envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "draw/structure_scene.h"
#include "outputs/frame_member.h"
#include "outputs/load_set_choice.h"
#include "testing/example_records.h"

namespace draw {
namespace {

using truss::SolvedStructure;

// The example frame with a second case: its loads and results times -1/2,
// so that each section's extremes are case 1's moment and half of it
// with the other sign.
SolvedStructure with_half_reversed_case() {
  SolvedStructure s = frame_example();
  SolvedStructure::LoadSet second{2, "Mitad al revés", "caso 2", {}, {}};
  SolvedStructure& r = second.record;
  r.nodal_loads = s.nodal_loads;
  for (auto& load : r.nodal_loads) {
    for (double& v : load.value) v *= -0.5;
  }
  r.member_loads = s.member_loads;
  for (auto& load : r.member_loads) load.value *= -0.5;
  r.displacements = s.displacements;
  for (auto& row : r.displacements) {
    for (double& v : row) v *= -0.5;
  }
  r.reactions = s.reactions;
  for (auto& reaction : r.reactions) {
    for (double& v : reaction.value) v *= -0.5;
  }
  r.member_forces = s.member_forces;
  for (auto& forces : r.member_forces) {
    for (double& v : forces) v *= -0.5;
  }
  s.cases.push_back(second);
  return s;
}

// Case 1's own moment at x along member e.
double case_one_moment(std::size_t e, double x) {
  const SolvedStructure s = frame_example();
  return truss::bending_moment(truss::frame_member(s, e, s.displacements, true), x);
}

TEST(MomentEnvelope, EachSectionTakesTheExtremesOfTheCasesOrOfTheCombinations) {
  SolvedStructure s = with_half_reversed_case();
  struct Expected {
    const char* what;
    std::vector<std::pair<std::int32_t, double>> first_terms, second_terms;
    // The two sets' moments against case 1's, and their labels.
    double first, second;
    const char* first_label;
    const char* second_label;
  };
  const Expected expected[] = {
      {"los casos", {}, {}, 1.0, -0.5, "caso 1", "caso 2"},
      // 1 + 2 (case 2) is nothing; - (case 2) is half of case 1.
      {"las combinaciones", {{1, 1.0}, {2, 2.0}}, {{2, -1.0}}, 0.0, 0.5, "comb. 1", "comb. 2"},
  };
  for (const Expected& x : expected) {
    SCOPED_TRACE(x.what);
    s.combinations.clear();
    if (!x.first_terms.empty()) {
      s.combinations.push_back({1, "A", "comb. 1", x.first_terms, {}});
      s.combinations.push_back({2, "B", "comb. 2", x.second_terms, {}});
    }
    const MomentEnvelope envelope = moment_envelope(s);
    EXPECT_EQ(envelope.over_combinations, !x.first_terms.empty());
    ASSERT_EQ(envelope.members.size(), s.members.size());
    for (std::size_t e = 0; e < s.members.size(); ++e) {
      const auto& sections = envelope.members[e];
      ASSERT_GE(sections.size(), 49u);
      const double length = truss::frame_member(s, e, s.displacements, true).length;
      EXPECT_EQ(sections.front().x, 0.0);
      EXPECT_DOUBLE_EQ(sections.back().x, length);
      // The beam's largest moment (under its uniform load) is a section.
      if (e == 1) {
        const double at =
            truss::largest_moment(truss::frame_member(s, e, s.displacements, true))[1];
        EXPECT_TRUE(std::any_of(sections.begin(), sections.end(),
                                [&](const auto& section) { return section.x == at; }));
      }
      for (const auto& section : sections) {
        const double m = case_one_moment(e, section.x);
        const double a = x.first * m, b = x.second * m;
        const double tolerance = 1e-9 * (1.0 + std::abs(m));
        EXPECT_NEAR(section.largest, std::max(a, b), tolerance) << e << " " << section.x;
        EXPECT_NEAR(section.smallest, std::min(a, b), tolerance) << e << " " << section.x;
        if (std::abs(a - b) > tolerance) {
          EXPECT_EQ(section.largest_by, a > b ? x.first_label : x.second_label);
          EXPECT_EQ(section.smallest_by, a > b ? x.second_label : x.first_label);
        }
      }
    }
  }
  s.cases.clear();
  s.combinations.clear();
  EXPECT_TRUE(moment_envelope(s).members.empty());
}

// A combination of cases whose beam moments peak at other places peaks
// between them: the envelope has that peak as a section, no sampling
// short of it (against a dense sampling of the sum of the cases' moments).
TEST(MomentEnvelope, ACombinationsOwnPeakIsASection) {
  SolvedStructure s = frame_example();
  SolvedStructure::LoadSet point{2, "Puntual", "caso 2", {}, {}};
  point.record = s;
  // On the beam, 30 downward at 1.5 from its start, held at both ends.
  point.record.member_loads = {{2, 2, -30.0, 1.5}};
  point.record.member_forces[1] = {
      0.0, 30.0 * 4.5 * 4.5 * (3 * 1.5 + 4.5) / 216.0, 30.0 * 1.5 * 4.5 * 4.5 / 36.0, 0.0, 0.0,
      0.0};
  s.cases.push_back(point);
  s.combinations.push_back({1, "D + P", "comb. 1", {{1, 1.0}, {2, 1.0}}, {}});
  const MomentEnvelope envelope = moment_envelope(s);
  const SolvedStructure second = truss::with_load_set(s, s.cases[0]);
  const truss::FrameMember one = truss::frame_member(s, 1, s.displacements, true);
  const truss::FrameMember two = truss::frame_member(second, 1, second.displacements, true);
  double peak = 0.0;
  for (int k = 0; k <= 60000; ++k) {
    const double x = one.length * k / 60000.0;
    peak = std::max(peak, truss::bending_moment(one, x) + truss::bending_moment(two, x));
  }
  double largest = -1e300;
  for (const auto& section : envelope.members[1]) largest = std::max(largest, section.largest);
  EXPECT_NEAR(largest, peak, 1e-6 * peak);
  EXPECT_GE(largest, peak - 1e-12 * peak);
}

TEST(MomentEnvelope, ThePageDrawsBothDiagramsOfEveryMemberWithTheirLargestValues) {
  const SolvedStructure s = with_half_reversed_case();
  const MomentEnvelope envelope = moment_envelope(s);
  const Page page = moment_envelope_page(s);
  EXPECT_EQ(page.name, "Envolvente de momentos");
  for (std::size_t e = 0; e < s.members.size(); ++e) {
    for (const bool largest : {true, false}) {
      const std::string which = largest ? "máximo" : "mínimo";
      const std::string tag = "envolvente " + std::to_string(e + 1) + " " + which;
      SCOPED_TRACE(tag);
      const auto& sections = envelope.members[e];
      auto value = [&](const MomentEnvelope::Section& x) {
        return largest ? x.largest : x.smallest;
      };
      const auto extreme = std::max_element(
          sections.begin(), sections.end(),
          [&](const auto& a, const auto& b) { return std::abs(value(a)) < std::abs(value(b)); });
      int lines = 0, values = 0;
      for (const Shape& shape : page.shapes) {
        if (const auto* line = std::get_if<Line>(&shape); line != nullptr && line->tag == tag) {
          ++lines;
          // From the start node, through every section, to the end node.
          EXPECT_EQ(line->points.size(), sections.size() + 2);
        }
        if (const auto* text = std::get_if<Text>(&shape);
            text != nullptr && text->tag == tag + " valor") {
          ++values;
          EXPECT_EQ(text->text, format_value(value(*extreme)));
        }
      }
      EXPECT_EQ(lines, 1);
      EXPECT_EQ(values, 1);
    }
  }
}

}  // namespace
}  // namespace draw
