// The scene of a solved structure, checked shape by shape on hand-made
// records and on the shipped examples.
#include "draw/structure_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>

#include "deriz/frame_stiffness.h"
#include "draw/labels.h"
#include "draw/view.h"
#include "plantr/plane_element.h"
#include "testing/example_records.h"

namespace draw {
namespace {

template <typename T>
std::vector<const T*> all(const Page& page, const std::string& tag) {
  std::vector<const T*> found;
  for (const auto& shape : page.shapes) {
    const T* s = std::get_if<T>(&shape);
    if (s && s->tag == tag) found.push_back(s);
  }
  return found;
}

template <typename T>
const T& one(const Page& page, const std::string& tag) {
  const auto found = all<T>(page, tag);
  if (found.size() != 1) throw std::runtime_error(tag + ": " + std::to_string(found.size()));
  return *found.front();
}

const Page& page_named(const Scene& scene, const std::string& name) {
  for (const auto& page : scene.pages) {
    if (page.name == name) return page;
  }
  throw std::runtime_error("no page " + name);
}

double page_angle(Point a, Point b) {
  return std::atan2(-(b.y - a.y), b.x - a.x) * 180.0 / std::numbers::pi;
}

// A triangle of three bars: 1-2 along x, 2-3 and 3-1.
truss::SolvedStructure triangle() {
  truss::SolvedStructure s;
  s.program = "PLANTR";
  s.title = "Triángulo";
  s.length_unit = "m";
  s.force_unit = "kN";
  s.components = truss::kPlaneComponents;
  s.nodes = {{{0, 0, 0}, {true, true, false}, 0.0},
             {{4, 0, 0}, {false, true, false}, 30.0},
             {{2, 3, 0}, {}, 0.0}};
  s.sections = {{1, 1, std::nullopt}};
  s.members = {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}};
  s.nodal_loads = {{3, {0.0, -10.0, 0.0}}};
  s.displacements = {{0, 0, 0}, {0.002, -0.001, 0}, {0.001, -0.004, 0}};
  s.reactions = {{1, {0.0, 5.0, 0}}, {2, {0.0, 5.0, 0}}};
  s.member_forces = {{10, 0, 0, 0, 0, 0}, {-4, 0, 0, 0, 0, 0}, {1e-6, 0, 0, 0, 0, 0}};
  return s;
}

TEST(StructureScene, TrussMembersShowTheirAxialForce) {
  const Scene scene = build_scene(triangle());
  const Page& page = scene.pages.at(0);
  const auto& tension = one<Line>(page, "elemento 1");
  const auto& compression = one<Line>(page, "elemento 2");
  const auto& idle = one<Line>(page, "elemento 3");
  EXPECT_EQ(tension.colour, kTension);
  EXPECT_EQ(compression.colour, kCompression);
  EXPECT_EQ(idle.colour, kGrey);
  EXPECT_NE(kTension, kCompression);
  EXPECT_GT(tension.width, compression.width);
  EXPECT_GT(compression.width, idle.width);
  const auto& value = one<Text>(page, "axial 1");
  EXPECT_EQ(value.text, "10");
  EXPECT_EQ(value.colour, kTension);
  EXPECT_EQ(one<Text>(page, "axial 2").text, "-4");
  // Written along the member: member 2 falls from node 3 to node 2.
  const auto& along = one<Text>(page, "axial 2");
  EXPECT_NEAR(
      std::remainder(along.angle_degrees - page_angle(compression.points[0], compression.points[1]),
                     180.0),
      0.0, 1e-9);
  EXPECT_LT(std::abs(along.angle_degrees), 90.0);
}

TEST(StructureScene, SupportsAreTurnedByTheirInclination) {
  const Scene scene = build_scene(triangle());
  const Page& page = scene.pages.at(0);
  // The pin at 0 degrees sits level; the roller at 30 degrees is turned 30.
  const auto& pin = one<Line>(page, "apoyo 1 base");
  const auto& roller = one<Line>(page, "apoyo 2 base");
  auto level = [](double angle) { return std::remainder(angle, 180.0); };
  EXPECT_NEAR(level(page_angle(pin.points[0], pin.points[1])), 0.0, 1e-9);
  EXPECT_NEAR(level(page_angle(roller.points[0], roller.points[1])), 30.0, 1e-9);
  EXPECT_EQ(all<Circle>(page, "apoyo 2 rodillo").size(), 2u);
  EXPECT_EQ(all<Circle>(page, "apoyo 1 rodillo").size(), 0u);
  // The roller's triangle stands below its node, on the far side of the
  // members, its apex at the node.
  const auto& symbol = one<Polygon>(page, "apoyo 2");
  const Point node = one<Circle>(page, "nodo 2").centre;
  EXPECT_NEAR(symbol.points[0].x, node.x, 1e-9);
  EXPECT_GT(symbol.points[1].y, node.y);
  EXPECT_TRUE(all<Polygon>(page, "apoyo 3").empty());
}

TEST(StructureScene, LoadsAndReactionsAreArrowsWithValues) {
  const Scene scene = build_scene(triangle());
  const Page& page = scene.pages.at(0);
  const auto& load = one<Arrow>(page, "carga 3");
  const Point node = one<Circle>(page, "nodo 3").centre;
  EXPECT_NEAR(load.to.x, node.x, 1e-9);  // downward onto the node
  EXPECT_LT(load.to.y, node.y);
  EXPECT_LT(load.from.y, load.to.y);
  EXPECT_EQ(one<Text>(page, "carga 3 valor").text, "-10 kN");
  const auto& reaction = one<Arrow>(page, "reacción 1");
  EXPECT_GT(reaction.from.y, reaction.to.y);  // pushing up
  EXPECT_EQ(one<Text>(page, "reacción 1 valor").text, "5 kN");
  EXPECT_EQ(reaction.colour, kReaction);
}

TEST(StructureScene, MagnificationPutsTheLargestDisplacementWhereTheLegendSays) {
  const auto s = triangle();
  const Scene scene = build_scene(s);
  const Page& page = scene.pages.at(0);
  const double factor = magnification(0.001 * std::hypot(1.0, 4.0), 4.0);
  // Node 3 moves the most; size 4, so the drawn displacement is a few
  // percent of it.
  EXPECT_GE(factor * 0.001 * std::hypot(1.0, 4.0), 0.02 * 4.0);
  EXPECT_LE(factor * 0.001 * std::hypot(1.0, 4.0), 0.05 * 4.0);
  const std::string legend = one<Text>(page, "rótulo deformada").text;
  EXPECT_NE(legend.find("aumentada " + format_value(factor) + " veces"), std::string::npos)
      << legend;
  EXPECT_NE(legend.find("nodo 3"), std::string::npos) << legend;
  // The dashed member 2-3 ends where node 3 moved by factor times its
  // displacement, at the drawing's scale.
  const Point n1 = one<Circle>(page, "nodo 1").centre;
  const Point n2 = one<Circle>(page, "nodo 2").centre;
  const double scale = (n2.x - n1.x) / 4.0;
  const Point n3 = one<Circle>(page, "nodo 3").centre;
  const auto& deformed = one<Line>(page, "deformada 2");
  EXPECT_TRUE(deformed.dashed);
  EXPECT_NEAR(deformed.points[1].x, n3.x + scale * factor * 0.001, 1e-9);
  EXPECT_NEAR(deformed.points[1].y, n3.y + scale * factor * 0.004, 1e-9);
}

TEST(StructureScene, TheLegendSaysTheMagnificationInSpanishAtAnyFactor) {
  // Node 3 moves the most; the structure's size is 4.
  const struct {
    double x, y;
    const char* says;
  } cases[] = {{0.001, -0.004, "(línea discontinua) aumentada 20 veces: "},
               {0.03, -0.12, "(línea discontinua) sin aumentar: "},
               {0.15, -0.6, "(línea discontinua) multiplicada por 0.2: "}};
  for (const auto& c : cases) {
    auto s = triangle();
    s.displacements[2] = {c.x, c.y, 0};
    const std::string legend = one<Text>(build_scene(s).pages.at(0), "rótulo deformada").text;
    EXPECT_NE(legend.find(c.says), std::string::npos) << legend;
  }
}

TEST(StructureScene, MagnificationIsARoundNumber) {
  const struct {
    double largest, size, factor;
  } cases[] = {{0.01, 10.0, 50.0},
               {0.004, 10.0, 100.0},
               {2.0, 10.0, 0.2},
               {0.0, 10.0, 0.0},
               {std::nan(""), 10.0, 0.0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(magnification(c.largest, c.size), c.factor) << c.largest;
  }
}

TEST(StructureScene, ForcedDisplacementsAndMemberActionsAreMarked) {
  auto s = triangle();
  s.load_type = 2;
  s.nodal_loads = {{2, {0.0, -0.5, 0.0}}};
  const Scene scene = build_scene(s);
  const Page& forced = scene.pages.at(0);
  EXPECT_EQ(one<Text>(forced, "desplazamiento impuesto 2 valor").text, "Δ = -0.5 m");
  s.load_type = 3;
  s.nodal_loads.clear();
  s.member_actions = {{2, 1.2e-5, 30.0}};
  const Scene temperature = build_scene(s);
  EXPECT_EQ(one<Text>(temperature.pages.at(0), "acción en elemento 2").text,
            "ΔT = 30 (α = 1.200e-05)");
  s.load_type = 4;
  s.member_actions = {{1, 0.25, 0.0}};
  const Scene length_error = build_scene(s);
  EXPECT_EQ(one<Text>(length_error.pages.at(0), "acción en elemento 1").text, "ΔL = 0.25 m");
}

TEST(StructureScene, AMechanismDrawsItsModeUnderTheWarning) {
  auto s = triangle();
  s.mechanism = true;
  s.warnings = {"La estructura es inestable: mecanismo en el nodo 3\nmás texto"};
  s.mechanism_mode = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
  s.displacements.clear();
  s.member_forces.clear();
  s.reactions.clear();
  const Scene scene = build_scene(s);
  ASSERT_EQ(scene.pages.size(), 1u);
  const Page& page = scene.pages[0];
  EXPECT_EQ(one<Text>(page, "título").text, "La estructura es inestable: mecanismo en el nodo 3");
  const auto& moved = one<Line>(page, "deformada 2");
  const Point n3 = one<Circle>(page, "nodo 3").centre;
  EXPECT_GT(moved.points[1].x, n3.x);
  EXPECT_NEAR(moved.points[1].y, n3.y, 1e-9);
  EXPECT_NE(one<Text>(page, "rótulo deformada").text.find("Modo del mecanismo"), std::string::npos);
}

TEST(StructureScene, AFrameMechanismSwaysWithoutDiagrams) {
  auto s = frame_example();
  s.mechanism = true;
  s.warnings = {"Mecanismo"};
  s.mechanism_mode = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  s.member_forces.clear();
  s.reactions.clear();
  const Scene scene = build_scene(s);
  ASSERT_EQ(scene.pages.size(), 1u);
  // The girder moves sideways whole, and is not bent by its load.
  const auto& girder = one<Line>(scene.pages[0], "deformada 2");
  const Point n2 = one<Circle>(scene.pages[0], "nodo 2").centre;
  const double shift = girder.points.front().x - n2.x;
  EXPECT_GT(shift, 0.0);
  for (const Point& p : girder.points) EXPECT_NEAR(p.y, n2.y, 1e-9);
}

// A beam held at both ends under a uniform load.
truss::SolvedStructure fixed_beam() {
  truss::SolvedStructure s;
  s.program = "DERIZ";
  s.title = "Viga empotrada";
  s.length_unit = "m";
  s.force_unit = "kN";
  s.components = frame::kFrameComponents;
  s.nodes = {{{0, 0, 0}, {true, true, true}, 0.0}, {{6, 0, 0}, {true, true, true}, 0.0}};
  s.sections = {{0.01, 2e8, 1e-4}};
  s.members = {{1, 2, 1}};
  s.member_loads = {{1, 1, -12.0, 0.0}};
  s.displacements = {{0, 0, 0}, {0, 0, 0}};
  s.reactions = {{1, {0, 36, 36}}, {2, {0, 36, -36}}};
  s.member_forces = {{0, 36, 36, 0, 36, -36}};
  return s;
}

TEST(StructureScene, FixedBeamMomentDiagram) {
  const Scene scene = build_scene(fixed_beam());
  ASSERT_EQ(scene.pages.size(), 4u);
  const Page& moment = page_named(scene, "Momento flector");
  std::multiset<std::string> values;
  for (const Text* t : all<Text>(moment, "diagrama 1 valor")) values.insert(t->text);
  // wL²/12 at the ends (hogging), wL²/24 at mid-span.
  EXPECT_EQ(values, (std::multiset<std::string>{"-36", "-36", "18"}));
  // Drawn on the side in tension: below the beam at mid-span, above at the
  // ends, the ends twice as far from it.
  const auto& outline = one<Polygon>(moment, "diagrama 1");
  const double beam_y = one<Circle>(moment, "nodo 1").centre.y;
  const double middle_x =
      (one<Circle>(moment, "nodo 1").centre.x + one<Circle>(moment, "nodo 2").centre.x) / 2.0;
  double at_middle = 0.0;
  for (const Point& p : outline.points) {
    if (std::abs(p.x - middle_x) < 1e-9) at_middle = p.y - beam_y;
  }
  EXPECT_GT(at_middle, 0.0);
  EXPECT_NEAR(outline.points[1].y - beam_y, -2.0 * at_middle, 1e-9);

  const Page& shear = page_named(scene, "Fuerza cortante");
  values.clear();
  for (const Text* t : all<Text>(shear, "diagrama 1 valor")) values.insert(t->text);
  EXPECT_EQ(values, (std::multiset<std::string>{"36", "-36"}));
  // The deformed shape of the loaded span bends though its ends hold.
  const auto& bent = one<Line>(scene.pages[0], "deformada 1");
  EXPECT_GT(bent.points[12].y, bent.points[0].y + 1.0);
  EXPECT_NE(one<Text>(scene.pages[0], "rótulo deformada").text.find("elemento 1"),
            std::string::npos);
}

TEST(StructureScene, FixedEndsAndMemberLoadsOfTheFrameExample) {
  const Scene scene = build_scene(frame_example());
  const Page& page = scene.pages.at(0);
  // Fixed ends under the columns: a level base, no triangle.
  const auto& base = one<Line>(page, "apoyo 1 base");
  EXPECT_NEAR(base.points[0].y, base.points[1].y, 1e-9);
  EXPECT_GT(base.points[0].y, one<Circle>(page, "nodo 1").centre.y - 1e-9);
  EXPECT_TRUE(all<Polygon>(page, "apoyo 1").empty());
  EXPECT_EQ(one<Text>(page, "carga en elemento 2 valor").text, "-24 kN/m");
  EXPECT_EQ(one<Text>(page, "reacción 4 momento valor").text, "38.09 kN·m");
  // The girder's load of -24 points down onto it, from a line above.
  const auto arrows = all<Arrow>(page, "carga en elemento 2");
  EXPECT_EQ(arrows.size(), 9u);
  const double girder_y = one<Circle>(page, "nodo 2").centre.y;
  for (const Arrow* arrow : arrows) {
    EXPECT_LT(arrow->from.y, arrow->to.y);
    EXPECT_NEAR(arrow->to.y, girder_y, 1e-9);
  }
}

TEST(StructureScene, MomentUnderAPointLoadIsWritten) {
  // Simply supported span of 5 with 10 down at 2: 12 under the load.
  auto s = fixed_beam();
  s.nodes[0].restrained = {true, true, false};
  s.nodes[1].restrained = {false, true, false};
  s.nodes[1].position = {5, 0, 0};
  s.member_loads = {{1, 2, -10.0, 2.0}};
  s.member_forces = {{0, 6, 0, 0, 4, 0}};
  s.reactions = {{1, {0, 6, 0}}, {2, {0, 4, 0}}};
  const Scene scene = build_scene(s);
  std::multiset<std::string> values;
  for (const Text* t : all<Text>(page_named(scene, "Momento flector"), "diagrama 1 valor")) {
    values.insert(t->text);
  }
  EXPECT_EQ(values, (std::multiset<std::string>{"0", "0", "12"}));
  values.clear();
  for (const Text* t : all<Text>(page_named(scene, "Fuerza cortante"), "diagrama 1 valor")) {
    values.insert(t->text);
  }
  // Both sides of the jump under the load, and the ends.
  EXPECT_EQ(values, (std::multiset<std::string>{"6", "6", "-4", "-4"}));
}

TEST(StructureScene, SpaceTrussIsSeenWithNoMemberEndOn) {
  const auto s = space_truss_example();
  const auto axes = axonometric_axes(s);
  EXPECT_GT(least_visible_fraction(s, axes[0], axes[1]), 0.4);
  // Seen from straight above the columns' tops stand over their feet almost.
  EXPECT_LT(least_visible_fraction(s, {1, 0, 0}, {0, 1, 0}), 0.2);
  // Vertical stays vertical on the page.
  const Scene scene = build_scene(s);
  const Page& page = scene.pages.at(0);
  const Point bottom = one<Circle>(page, "nodo 1").centre;
  const Point top = one<Circle>(page, "nodo 9").centre;
  EXPECT_LT(top.y, bottom.y);
}

TEST(StructureScene, ExampleLabelsDoNotOverlap) {
  for (const auto& s : {plane_truss_example(), space_truss_example(), frame_example()}) {
    const Scene scene = build_scene(s);
    for (const Page& page : scene.pages) {
      std::vector<const Text*> texts;
      for (const auto& shape : page.shapes) {
        const Text* t = std::get_if<Text>(&shape);
        if (t && t->tag.rfind("rótulo", 0) != 0) texts.push_back(t);
      }
      for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          EXPECT_FALSE(overlap(text_box(*texts[i]), text_box(*texts[j])))
              << s.program << " " << page.name << ": «" << texts[i]->text << "» (" << texts[i]->tag
              << ") and «" << texts[j]->text << "» (" << texts[j]->tag << ")";
        }
      }
    }
  }
}

TEST(StructureScene, ValuesAreWrittenWithFourDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{65.9976, "66"}, {-0.15658e-2, "-0.001566"}, {1234.6, "1235"},  {12.5, "12.5"},
               {0.0, "0"},      {-2.5e-7, "-2.500e-07"},    {3e6, "3.000e+06"}};
  for (const auto& c : cases) EXPECT_EQ(format_value(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace draw
