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
#include "outputs/frame_member.h"
#include "plantr/plane_element.h"
#include "spactr/space_element.h"
#include "testing/example_records.h"

namespace draw {
namespace {

// Collects, in drawing order, pointers to the shapes that hold a T and carry exactly this tag. The
// tests find everything through tags: several shapes may share one, such as the texts of a
// diagram, and shapes of different kinds are told apart by T. The pointers lead into the page, so
// the scene has to outlive them.
template <typename T>
std::vector<const T*> all(const Page& page, const std::string& tag) {
  std::vector<const T*> found;
  for (const auto& shape : page.shapes) {
    const T* s = std::get_if<T>(&shape);
    if (s && s->tag == tag) found.push_back(s);
  }
  return found;
}

// For tags that must occur once. It throws with the tag and the number found, so a missing shape
// and a duplicate both fail the test instead of letting it go on with the wrong shape.
template <typename T>
const T& one(const Page& page, const std::string& tag) {
  const auto found = all<T>(page, tag);
  if (found.size() != 1) throw std::runtime_error(tag + ": " + std::to_string(found.size()));
  return *found.front();
}

// The texts of one tag (a wrapped title, a line of the title block) as one.
std::string joined(const Page& page, const std::string& tag) {
  std::string text;
  for (const Text* t : all<Text>(page, tag)) text += (text.empty() ? "" : " ") + t->text;
  return text;
}

// Returns a reference into the scene, so callers keep the scene in a variable of their own.
const Page& page_named(const Scene& scene, const std::string& name) {
  for (const auto& page : scene.pages) {
    if (page.name == name) return page;
  }
  throw std::runtime_error("no page " + name);
}

// The angle as the reader sees it, counterclockwise from the right. Page y grows downward, hence
// the minus sign: from (0, 0) to (1, -1) is 45 degrees.
double page_angle(Point a, Point b) {
  return std::atan2(-(b.y - a.y), b.x - a.x) * 180.0 / std::numbers::pi;
}

// An empty record of `program`, in metres and kilonewtons.
truss::SolvedStructure record(const char* program, const char* title) {
  truss::SolvedStructure s;
  s.program = program;
  s.title = title;
  s.length_unit = "m";
  s.force_unit = "kN";
  return s;
}

// A triangle of three bars: 1-2 along x, 2-3 and 3-1.
truss::SolvedStructure triangle() {
  auto s = record("PLANTR", "Triángulo");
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
  // Without this, the two colour checks above would also pass if both constants were the same.
  EXPECT_NE(kTension, kCompression);
  // Width follows the size of the force and not its sign: 10, then 4, then almost 0.
  EXPECT_GT(tension.width, compression.width);
  EXPECT_GT(compression.width, idle.width);
  const auto& value = one<Text>(page, "axial 1");
  EXPECT_EQ(value.text, "10");
  EXPECT_EQ(value.colour, kTension);
  EXPECT_EQ(one<Text>(page, "axial 2").text, "-4");
  // Written along the member: member 2 falls from node 3 to node 2.
  const auto& along = one<Text>(page, "axial 2");
  // Text may run along the member in either direction, so angles are compared modulo 180. Member 2
  // goes from (4, 0) to (2, 3), at about 123.7 degrees; text at -56.3 lies on the same line and
  // the remainder is 0.
  EXPECT_NEAR(
      std::remainder(along.angle_degrees - page_angle(compression.points[0], compression.points[1]),
                     180.0),
      0.0, 1e-9);
  // Between -90 and 90 degrees the text is never upside down.
  EXPECT_LT(std::abs(along.angle_degrees), 90.0);
}

TEST(StructureScene, SupportsAreTurnedByTheirInclination) {
  const Scene scene = build_scene(triangle());
  const Page& page = scene.pages.at(0);
  // The pin at 0 degrees sits level; the roller at 30 degrees is turned 30.
  const auto& pin = one<Line>(page, "apoyo 1 base");
  const auto& roller = one<Line>(page, "apoyo 2 base");
  // A base line has no direction, so its angle counts modulo 180: 210 and 30 are the same slope.
  auto level = [](double angle) { return std::remainder(angle, 180.0); };
  EXPECT_NEAR(level(page_angle(pin.points[0], pin.points[1])), 0.0, 1e-9);
  EXPECT_NEAR(level(page_angle(roller.points[0], roller.points[1])), 30.0, 1e-9);
  // The circles under the base tell a roller from a pin, which has none.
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
  // The arrow shows the sign; the value is the size alone.
  EXPECT_EQ(one<Text>(page, "carga 3 valor").text, "10 kN");
  const auto& reaction = one<Arrow>(page, "reacción 1");
  EXPECT_GT(reaction.from.y, reaction.to.y);  // pushing up
  EXPECT_EQ(one<Text>(page, "reacción 1 valor").text, "5 kN");
  EXPECT_EQ(reaction.colour, kReaction);
  EXPECT_NE(joined(page, "rótulo cargas").find("sin signo: el sentido lo da la flecha"),
            std::string::npos);
}

TEST(StructureScene, ArrowsPointingLeftOrDownCarryNoMinus) {
  auto s = triangle();
  s.nodal_loads = {{3, {-6.0, -10.0, 0.0}}};
  s.reactions = {{1, {6.0, 5.0, 0}}, {2, {0.0, -9.281, 0}}};
  const Page page = build_scene(s).pages.at(0);
  for (const Arrow* arrow : all<Arrow>(page, "carga 3")) {
    EXPECT_TRUE(arrow->to.x < arrow->from.x - 1.0 || arrow->to.y > arrow->from.y + 1.0);
  }
  const auto& down = one<Arrow>(page, "reacción 2");
  EXPECT_GT(down.to.y, down.from.y);
  std::multiset<std::string> values;
  for (const auto& tag : {"carga 3 valor", "reacción 2 valor"}) {
    for (const Text* t : all<Text>(page, tag)) values.insert(t->text);
  }
  EXPECT_EQ(values, (std::multiset<std::string>{"6 kN", "10 kN", "9.281 kN"}));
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
  const std::string legend = joined(page, "rótulo deformada");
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

TEST(StructureScene, MagnificationIsARoundNumber) {
  // Five percent of 10 is 0.5. Divided by 0.01 it is 50, already a round number and kept; by 0.004
  // it is 125, lowered to 100; by 2 it is 0.25, lowered to 0.2. With no displacement, or one that
  // is not a number, the factor is 0.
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
  EXPECT_EQ(one<Text>(forced, "desplazamiento impuesto 2 valor").text, "Δ = 0.5 m");
  EXPECT_EQ(joined(forced, "rótulo cargas").rfind("Desplazamientos impuestos en verde", 0), 0u);
  s.load_type = 3;
  s.nodal_loads.clear();
  s.member_actions = {{2, 1.2e-5, 30.0}};
  const Scene temperature = build_scene(s);
  EXPECT_EQ(one<Text>(temperature.pages.at(0), "acción en elemento 2").text,
            "ΔT = 30 (α = 1.200e-05)");
  EXPECT_EQ(joined(temperature.pages.at(0), "rótulo cargas")
                .rfind("Cambios de temperatura en verde, con su signo; reacciones en morado, sin "
                       "signo",
                       0),
            0u);
  s.load_type = 4;
  s.member_actions = {{1, 0.25, 0.0}};
  const Scene length_error = build_scene(s);
  EXPECT_EQ(one<Text>(length_error.pages.at(0), "acción en elemento 1").text, "ΔL = 0.25 m");
}

// Whether `unit` follows a number in `text` ("1.155 mm").
bool has_size(const std::string& text, const std::string& unit) {
  for (std::size_t at = text.find(" " + unit); at != std::string::npos;
       at = text.find(" " + unit, at + 1)) {
    const std::size_t end = at + 1 + unit.size();
    if (at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
        (end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end])))) {
      return true;
    }
  }
  return false;
}

TEST(StructureScene, AMechanismDrawsItsModeUnderTheWarning) {
  auto s = triangle();
  s.mechanism = true;
  // As the console writes it: broken where its width ends.
  s.warnings = {"Los resultados se calcularon en doble precisión.",
                "AVISO: la estructura es inestable (es un mecanismo): puede\n"
                "moverse sin deformarse y los resultados no tienen sentido.\n"
                "Se mueven sin rigidez estos nodos, en estas direcciones\n"
                "   Nodo    3, x"};
  s.mechanism_mode = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
  s.displacements.clear();
  s.member_forces.clear();
  s.reactions.clear();
  const Scene scene = build_scene(s);
  ASSERT_EQ(scene.pages.size(), 1u);
  const Page& page = scene.pages[0];
  // The sentence whole, wrapped within the page.
  const auto title = all<Text>(page, "título");
  EXPECT_GE(title.size(), 2u);
  for (const Text* line : title) EXPECT_LT(text_width(line->text, line->size, true), 762.0);
  EXPECT_EQ(joined(page, "título"),
            "AVISO: la estructura es inestable (es un mecanismo): puede moverse sin deformarse y "
            "los resultados no tienen sentido.");
  const auto& moved = one<Line>(page, "deformada 2");
  const Point n3 = one<Circle>(page, "nodo 3").centre;
  EXPECT_GT(moved.points[1].x, n3.x);
  EXPECT_NEAR(moved.points[1].y, n3.y, 1e-9);
  EXPECT_EQ(joined(page, "rótulo flechas").rfind("Flechas de las cargas en los nodos: 1 cm = ", 0),
            0u);
  // A mode has a shape, not a size.
  const std::string legend = joined(page, "rótulo deformada");
  EXPECT_NE(legend.find("Modo del mecanismo"), std::string::npos) << legend;
  EXPECT_NE(legend.find("nodo 3"), std::string::npos) << legend;
  EXPECT_FALSE(has_size(legend, s.length_unit)) << legend;
  EXPECT_EQ(legend.find("aumentada"), std::string::npos) << legend;
}

TEST(StructureScene, TheDeformedShapesLegendReadsAsSpanish) {
  // The triangle is 4 long: its largest displacement sets the factor.
  const struct {
    double displacement;
    const char* words;
  } cases[] = {{0.2,
                "Deformada (línea discontinua) sin aumentar ni reducir: el desplazamiento "
                "mayor, 0.2 m en el nodo 3, se dibuja como 0.2 m."},
               {1.0,
                "reducida 5 veces: el desplazamiento mayor, 1 m en el nodo 3, se dibuja "
                "como 0.2 m."},
               {0.1,
                "aumentada 2 veces: el desplazamiento mayor, 0.1 m en el nodo 3, se "
                "dibuja como 0.2 m."}};
  for (const auto& c : cases) {
    auto s = triangle();
    s.displacements = {{0, 0, 0}, {0, 0, 0}, {0, -c.displacement, 0}};
    const std::string legend = joined(build_scene(s).pages.at(0), "rótulo deformada");
    EXPECT_NE(legend.find(c.words), std::string::npos) << legend;
  }
}

TEST(StructureScene, AFrameMechanismSwaysWithoutDiagrams) {
  auto s = frame_example();
  s.mechanism = true;
  s.warnings = {"Mecanismo"};
  // Nodes 2 and 3, the ends of the girder, move by the same amount while the feet of the columns
  // stay.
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
  // Every point is checked, not just the ends: a sag from the girder's load would show between
  // them.
  for (const Point& p : girder.points) EXPECT_NEAR(p.y, n2.y, 1e-9);
}

// A beam of two spans hinged at the middle on a pin and a roller: its
// mode turns the spans about their ends, each as a whole, whatever the
// rotation of the joint at the hinge.
TEST(StructureScene, AHingedMechanismsSpansMoveStraight) {
  auto s = record("DERIZ", "Tres articulaciones en línea");
  s.components = frame::kFrameComponents;
  s.nodes = {{{0, 0, 0}, {true, true, false}, 0.0},
             {{3, 0, 0}, {}, 0.0},
             {{6, 0, 0}, {false, true, false}, 0.0}};
  s.sections = {{0.01, 2e8, 1e-4}};
  s.members = {{1, 2, 1}, {2, 3, 1}};
  s.releases = {{1, 2}};
  s.mechanism = true;
  s.warnings = {"Mecanismo"};
  s.mechanism_mode = {{0, 0, -1.0 / 3}, {0, -1, 1.0 / 3}, {0, 0, 1.0 / 3}};
  const Scene scene = build_scene(s);
  const Point n1 = one<Circle>(scene.pages[0], "nodo 1").centre;
  for (const char* tag : {"deformada 1", "deformada 2"}) {
    const auto& span = one<Line>(scene.pages[0], tag);
    ASSERT_GT(span.points.size(), 2u) << tag;
    const Point a = span.points.front(), b = span.points.back();
    for (const Point& p : span.points) {
      EXPECT_NEAR((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), 0.0, 1e-6) << tag;
    }
  }
  // The hinge goes down, which is down the page.
  EXPECT_GT(one<Line>(scene.pages[0], "deformada 1").points.back().y, n1.y + 1.0);
}

// A beam held at both ends under a uniform load.
truss::SolvedStructure fixed_beam() {
  auto s = record("DERIZ", "Viga empotrada");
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
  EXPECT_EQ(values, (std::multiset<std::string>{"36", "36", "18"}));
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
  EXPECT_EQ(values, (std::multiset<std::string>{"36", "36"}));
  // The deformed shape of the loaded span bends though its ends hold.
  const auto& bent = one<Line>(scene.pages[0], "deformada 1");
  EXPECT_GT(bent.points[12].y, bent.points[0].y + 1.0);
  EXPECT_NE(joined(scene.pages[0], "rótulo deformada").find("elemento 1"), std::string::npos);
}

TEST(StructureScene, FixedEndsAndMemberLoadsOfTheFrameExample) {
  const Scene scene = build_scene(frame_example());
  const Page& page = scene.pages.at(0);
  // Fixed ends under the columns: a level base, no triangle.
  const auto& base = one<Line>(page, "apoyo 1 base");
  EXPECT_NEAR(base.points[0].y, base.points[1].y, 1e-9);
  EXPECT_GT(base.points[0].y, one<Circle>(page, "nodo 1").centre.y - 1e-9);
  EXPECT_TRUE(all<Polygon>(page, "apoyo 1").empty());
  EXPECT_EQ(one<Text>(page, "carga en elemento 2 valor").text, "24 kN/m");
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

// A moment summed along a member to a pinned end leaves the rounding of
// its terms there, which is written as the 0 it is.
TEST(StructureScene, ADiagramWritesItsRoundingAsZero) {
  auto s = fixed_beam();
  s.nodes[0].restrained = {true, true, false};
  s.nodes[1].restrained = {false, true, false};
  s.nodes[1].position = {3.3, 0, 0};
  s.member_loads = {{1, 1, -0.7, 0.0}};
  s.member_forces = {{0, 1.155, 0, 0, 1.155, 0}};
  s.reactions = {{1, {0, 1.155, 0}}, {2, {0, 1.155, 0}}};
  const truss::FrameMember member = truss::frame_member(s, 0, s.displacements, true);
  ASSERT_NE(truss::bending_moment(member, member.length), 0.0);  // the rounding shows
  const Scene scene = build_scene(s);
  for (const Text* t : all<Text>(page_named(scene, "Momento flector"), "diagrama 1 valor")) {
    EXPECT_EQ(t->text.find('e'), std::string::npos) << t->text;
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
  EXPECT_EQ(values, (std::multiset<std::string>{"6", "6", "4", "4"}));
}

// Two spans of 5 under a uniform load of 12: wL²/8 = 37.5 over the middle
// support, 21.09 in each span.
truss::SolvedStructure two_span_beam() {
  auto s = fixed_beam();
  s.title = "Viga continua";
  s.nodes = {{{0, 0, 0}, {true, true, false}, 0.0},
             {{5, 0, 0}, {false, true, false}, 0.0},
             {{10, 0, 0}, {false, true, false}, 0.0}};
  s.members = {{1, 2, 1}, {2, 3, 1}};
  s.member_loads = {{1, 1, -12.0, 0.0}, {2, 1, -12.0, 0.0}};
  s.displacements = {{0, 0, -1e-4}, {0, 0, 0}, {0, 0, 1e-4}};
  s.reactions = {{1, {0, 22.5, 0}}, {2, {0, 75, 0}}, {3, {0, 22.5, 0}}};
  s.member_forces = {{0, 22.5, 0, 0, 37.5, -37.5}, {0, 37.5, 37.5, 0, 22.5, 0}};
  return s;
}

std::multiset<std::string> diagram_values(const Page& page) {
  std::multiset<std::string> values;
  for (const auto& shape : page.shapes) {
    const Text* t = std::get_if<Text>(&shape);
    if (t && t->tag.find(" valor") != std::string::npos) values.insert(t->text);
  }
  return values;
}

TEST(StructureScene, AMomentPassingThroughANodeIsWrittenOnce) {
  const Scene beam = build_scene(two_span_beam());
  // The rollers stand under the beam, at its end too.
  for (const char* node : {"2", "3"}) {
    const double y = one<Circle>(beam.pages[0], std::string("nodo ") + node).centre.y;
    for (const Point& p : one<Polygon>(beam.pages[0], std::string("apoyo ") + node).points) {
      EXPECT_GE(p.y, y - 1e-9) << node;
    }
  }
  const Page& moment = page_named(beam, "Momento flector");
  EXPECT_EQ(diagram_values(moment),
            (std::multiset<std::string>{"0", "21.09", "37.5", "21.09", "0"}));
  EXPECT_NE(joined(moment, "rótulo convención").find("Valores sin signo"), std::string::npos);
  // The shear jumps at the support: both sides are written.
  EXPECT_EQ(diagram_values(page_named(beam, "Fuerza cortante")),
            (std::multiset<std::string>{"22.5", "37.5", "37.5", "22.5"}));
  // At the portal's corners, beam and column share one moment each.
  const auto frame = frame_example();
  std::multiset<std::string> corners;
  for (std::size_t e : {0u, 2u}) {
    const double top = frame.member_forces[e][5];  // the column's top end
    corners.insert(format_magnitude(top));
  }
  const auto values = diagram_values(page_named(build_scene(frame), "Momento flector"));
  for (const std::string& corner : corners) {
    EXPECT_EQ(values.count(corner), 1u) << corner;
  }
}

TEST(StructureScene, SpaceTrussIsSeenWithNoMemberEndOn) {
  const auto s = space_truss_example();
  const auto axes = axonometric_axes(s);
  EXPECT_GT(least_visible_fraction(s, axes[0], axes[1]), 0.4);
  // Seen from straight above the columns' tops stand over their feet almost.
  EXPECT_LT(least_visible_fraction(s, {1, 0, 0}, {0, 1, 0}), 0.2);
  // A tripod's legs all look long from where its x axis is seen end-on:
  // the axes are kept in sight too.
  auto tripod = record("SPACTR", "Trípode");
  tripod.dimensions = 3;
  tripod.nodes = {{{3000, 0, 0}, {}, 0.0},
                  {{-1500, 2600, 0}, {}, 0.0},
                  {{-1500, -2600, 0}, {}, 0.0},
                  {{0, 0, 4000}, {}, 0.0}};
  tripod.members = {{1, 4, 1}, {2, 4, 1}, {3, 4, 1}};
  for (const auto& structure : {s, tripod}) {
    const auto view = axonometric_axes(structure);
    for (const Vector3& axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
      auto dot = [&](const Vector3& along) {
        return axis[0] * along[0] + axis[1] * along[1] + axis[2] * along[2];
      };
      const double seen = std::hypot(dot(view[0]), dot(view[1]));
      EXPECT_GT(seen, 0.4) << structure.title << " " << axis[0] << axis[1] << axis[2];
    }
  }
  // Vertical stays vertical on the page.
  const Scene scene = build_scene(s);
  const Page& page = scene.pages.at(0);
  const Point bottom = one<Circle>(page, "nodo 1").centre;
  const Point top = one<Circle>(page, "nodo 9").centre;
  EXPECT_LT(top.y, bottom.y);
}

// A Howe truss of six panels of 2 by 2: diagonals of 14.14 beside
// verticals and chords, the crowding that put values on member numbers.
truss::SolvedStructure howe_truss() {
  auto s = record("PLANTR", "Armadura Howe");
  for (int k = 0; k <= 6; ++k) s.nodes.push_back({{2.0 * k, 0, 0}, {}, 0.0});  // 1-7
  for (int k = 1; k <= 5; ++k) s.nodes.push_back({{2.0 * k, 2, 0}, {}, 0.0});  // 8-12
  s.nodes[0].restrained = {true, true, false};
  s.nodes[6].restrained = {false, true, false};
  s.sections = {{1, 1, 0}};
  for (int k = 1; k <= 6; ++k) s.members.push_back({k, k + 1, 1});
  for (int k = 8; k <= 11; ++k) s.members.push_back({k, k + 1, 1});
  for (int k = 2; k <= 6; ++k) s.members.push_back({k, k + 6, 1});
  s.members.push_back({1, 8, 1});
  s.members.push_back({12, 7, 1});
  for (int k = 2; k <= 3; ++k) s.members.push_back({k, k + 7, 1});
  for (int k = 5; k <= 6; ++k) s.members.push_back({k, k + 5, 1});
  for (int k = 2; k <= 6; ++k) s.nodal_loads.push_back({k, {0, -10, 0}});
  s.displacements.assign(s.nodes.size(), {0, -0.001, 0});
  s.reactions = {{1, {0, 25, 0}}, {7, {0, 25, 0}}};
  for (std::size_t e = 0; e < s.members.size(); ++e) {
    const double n = e < 6 ? 25.0 : e < 10 ? -30.0 : e < 15 ? 10.0 : (e % 2 ? 14.14 : -35.36);
    s.member_forces.push_back({n, 0, 0, 0, 0, 0});
  }
  return s;
}

// A wall of `columns` by `rows` nodes 2 apart, a diagonal in each square,
// held along its foot and loaded along its top: too dense for numbers.
truss::SolvedStructure lattice(int columns, int rows) {
  auto s = record("PLANTR", "Muro reticulado");
  auto node = [&](int i, int j) { return j * columns + i + 1; };
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) s.nodes.push_back({{2.0 * i, 2.0 * j, 0}, {}, 0.0});
  }
  s.sections = {{1, 1, 0}};
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      if (i + 1 < columns) s.members.push_back({node(i, j), node(i + 1, j), 1});
      if (j + 1 < rows) s.members.push_back({node(i, j), node(i, j + 1), 1});
      if (i + 1 < columns && j + 1 < rows) s.members.push_back({node(i, j), node(i + 1, j + 1), 1});
    }
  }
  for (int i = 0; i < columns; ++i) {
    s.nodes[static_cast<std::size_t>(i)].restrained = {true, true, false};
    s.nodal_loads.push_back({node(i, rows - 1), {5.0, -20.0, 0.0}});
    s.reactions.push_back({node(i, 0), {-5.0, 20.0 + i, 0.0}});
  }
  for (std::size_t n = 0; n < s.nodes.size(); ++n) {
    s.displacements.push_back({1e-4 * s.nodes[n].position[1], -1e-5 * s.nodes[n].position[0], 0});
  }
  for (std::size_t e = 0; e < s.members.size(); ++e) {
    s.member_forces.push_back({std::sin(0.37 * static_cast<double>(e)) * 40.0, 0, 0, 0, 0, 0});
  }
  return s;
}

// No label on another, on a member number or on a member, on any page.
void expect_labels_clear(const truss::SolvedStructure& s) {
  const Scene scene = build_scene(s);
  for (const Page& page : scene.pages) {
    std::vector<const Text*> texts;
    std::vector<const Line*> members;
    for (const auto& shape : page.shapes) {
      const Text* t = std::get_if<Text>(&shape);
      if (t && t->tag.rfind("rótulo", 0) != 0) texts.push_back(t);
      const Line* line = std::get_if<Line>(&shape);
      if (line && line->tag.rfind("elemento ", 0) == 0) members.push_back(line);
    }
    // The title block holds its lines, however many the page needs.
    const auto& frame = one<Polygon>(page, "cuadro de rótulo");
    for (const auto& shape : page.shapes) {
      const Text* t = std::get_if<Text>(&shape);
      if (!t || t->tag.rfind("rótulo", 0) != 0) continue;
      const Box box = bounds(text_area(*t));
      EXPECT_TRUE(box.left > frame.points[0].x && box.right < frame.points[1].x &&
                  box.top > frame.points[0].y && box.bottom < frame.points[2].y)
          << s.title << " " << page.name << ": «" << t->text << "» out of the title block";
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const Area area = text_area(*texts[i]);
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(overlap(area, text_area(*texts[j])))
            << s.title << " " << page.name << ": «" << texts[i]->text << "» (" << texts[i]->tag
            << ") and «" << texts[j]->text << "» (" << texts[j]->tag << ")";
      }
      for (const Line* member : members) {
        EXPECT_FALSE(crosses(area, member->points.front(), member->points.back(), 0.0))
            << s.title << " " << page.name << ": «" << texts[i]->text << "» (" << texts[i]->tag
            << ") on " << member->tag;
      }
    }
  }
}

// Every leader line runs from its arrow's tail to the edge of its value's
// box; the number of them.
int checked_leaders(const Page& page) {
  int leaders = 0;
  for (const auto& shape : page.shapes) {
    const Line* leader = std::get_if<Line>(&shape);
    if (!leader || leader->tag.size() < 5 ||
        leader->tag.substr(leader->tag.size() - 5) != " guía") {
      continue;
    }
    ++leaders;
    const std::string owner = leader->tag.substr(0, leader->tag.size() - 5);
    const std::string arrow = owner.substr(0, owner.size() - 6);  // less " valor"
    bool from_a_tail = false;
    for (const Arrow* a : all<Arrow>(page, arrow)) {
      from_a_tail = from_a_tail || (std::abs(a->from.x - leader->points.front().x) < 1e-9 &&
                                    std::abs(a->from.y - leader->points.front().y) < 1e-9);
    }
    EXPECT_TRUE(from_a_tail) << leader->tag;
    bool to_its_text = false;
    for (const Text* t : all<Text>(page, owner)) {
      const Box box = bounds(text_area(*t));
      const Point end = leader->points.back();
      to_its_text = to_its_text || (end.x > box.left - 1.5 && end.x < box.right + 1.5 &&
                                    end.y > box.top - 1.5 && end.y < box.bottom + 1.5);
    }
    EXPECT_TRUE(to_its_text) << leader->tag;
  }
  return leaders;
}

TEST(StructureScene, LabelsSitOnNothingElse) {
  // A dense space wall, with all the title block's notes at once.
  auto space_wall = lattice(40, 30);
  space_wall.program = "SPACTR";
  space_wall.dimensions = 3;
  space_wall.components = truss::kSpaceComponents;
  for (auto& node : space_wall.nodes) node.position[2] = 0.3 * node.position[0];
  for (const auto& s : {plane_truss_example(), space_truss_example(), frame_example(), howe_truss(),
                        two_span_beam(), lattice(50, 40), space_wall}) {
    expect_labels_clear(s);
    for (const Page& page : build_scene(s).pages) checked_leaders(page);
  }
}

TEST(StructureScene, ADenseStructureIsDrawnWholeWithoutItsNumbers) {
  const auto s = lattice(50, 40);
  const Page page = build_scene(s).pages.at(0);
  // The structure and its colours, always.
  int coloured = 0;
  int numbers = 0;
  int arrows = 0;
  int values = 0;
  for (const auto& shape : page.shapes) {
    if (const Line* line = std::get_if<Line>(&shape);
        line && line->tag.rfind("elemento ", 0) == 0) {
      coloured +=
          line->colour == kTension || line->colour == kCompression || line->colour == kGrey ? 1 : 0;
    }
    if (const Text* t = std::get_if<Text>(&shape)) {
      numbers += t->tag.rfind("número de", 0) == 0 || t->tag.rfind("axial", 0) == 0 ? 1 : 0;
      values += t->tag.rfind("carga", 0) == 0 || t->tag.rfind("reacción", 0) == 0 ? 1 : 0;
    }
    if (const Arrow* a = std::get_if<Arrow>(&shape)) {
      arrows += a->tag.rfind("carga", 0) == 0 || a->tag.rfind("reacción", 0) == 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(coloured, static_cast<int>(s.members.size()));
  EXPECT_EQ(numbers, 0);
  EXPECT_TRUE(all<Circle>(page, "nodo 1").empty());
  // The title block names the density past which numbers go, and how many
  // values did not fit.
  const std::string density = joined(page, "rótulo densidad");
  EXPECT_NE(density.find("menos de los 0.85 cm"), std::string::npos) << density;
  EXPECT_GT(values, 0);
  ASSERT_LT(values, arrows);
  EXPECT_EQ(joined(page, "rótulo omitidos").rfind(std::to_string(arrows - values) + " valores", 0),
            0u)
      << joined(page, "rótulo omitidos");
  // A structure that is not dense says nothing of it.
  EXPECT_TRUE(all<Text>(build_scene(howe_truss()).pages.at(0), "rótulo densidad").empty());
}

TEST(StructureScene, ASpaceViewHasItsAxesAndComponentsByAxis) {
  const auto s = space_truss_example();
  const Page page = build_scene(s).pages.at(0);
  const auto& z = one<Arrow>(page, "eje Z");
  EXPECT_LT(z.to.y, z.from.y - 10.0);  // up the page
  EXPECT_NEAR(z.to.x, z.from.x, 1e-9);
  for (const char* name : {"X", "Y", "Z"}) {
    EXPECT_EQ(one<Text>(page, std::string("eje ") + name + " nombre").text, name);
  }
  // Node 4's reactions: each arrow's value names its axis.
  std::set<std::string> written;
  for (const Text* t : all<Text>(page, "reacción 4 valor")) written.insert(t->text);
  for (const Text* t : all<Text>(page, "carga 9 valor")) written.insert(t->text);
  for (const char* expected :
       {"Rx = 2.228 kN", "Ry = 1.962 kN", "Rz = 17.82 kN", "Px = 10 kN", "Pz = 40 kN"}) {
    EXPECT_EQ(written.count(expected), 1u) << expected;
  }
}

TEST(StructureScene, TextsOfAnyBytesAreDrawnAsTheJsonReadsThem) {
  const struct {
    const char* data;
    const char* drawn;
  } cases[] = {{"T\xEDtulo en Latin-1: \xF1"
                "and\xFA",
                "Título en Latin-1: ñandú"},
               {"Título en UTF-8", "Título en UTF-8"},
               {"Con \x1b[2J\x07"
                "control\ty\x85",
                "Con [2Jcontrol y"},
               {"\xC2\x9b"
                "2J",
                "2J"},
               {"Σ \xE2\x82", "Σ â"}};
  for (const auto& c : cases) EXPECT_EQ(drawable_text(c.data), c.drawn) << c.data;
  auto s = triangle();
  s.title = "Tri\xE1ngulo";
  s.force_unit = "k\xA5";
  const Page page = build_scene(s).pages.at(0);
  EXPECT_EQ(joined(page, "título"), "Triángulo");
  EXPECT_EQ(one<Text>(page, "reacción 1 valor").text, "5 k¥");
}

TEST(StructureScene, ValuesAreWrittenWithFourDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{65.9976, "66"}, {-0.15658e-2, "-0.001566"}, {1234.6, "1235"},  {12.5, "12.5"},
               {0.0, "0"},      {-2.5e-7, "-2.500e-07"},    {3e6, "3.000e+06"}};
  for (const auto& c : cases) EXPECT_EQ(format_value(c.value), c.text) << c.value;
  // A size below the threshold is the zero it stands for.
  EXPECT_EQ(format_value(-3e-9, 1e-6), "0");
  EXPECT_EQ(format_magnitude(-3e-9, 1e-6), "0");
  EXPECT_EQ(format_magnitude(-48.43), "48.43");
}

}  // namespace
}  // namespace draw
