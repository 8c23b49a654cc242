// The moment envelope and its page.
#include "draw/moment_envelope.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "draw/labels.h"
#include "draw/structure_scene.h"
#include "draw/view.h"
#include "outputs/frame_member.h"
#include "outputs/load_set_choice.h"

namespace draw {
namespace {

using truss::FrameMember;
using truss::SolvedStructure;

// Where the page draws, as the structure's other pages do.
constexpr Box kDrawing{140.0, 115.0, 702.0, 395.0};
constexpr Box kBlock{40.0, 470.0, 802.0, 585.0};
// Height on the page of the moment of largest size in the whole structure; every other moment is
// drawn in proportion to it.
constexpr double kTallest = 45.0;  // points of the largest moment
constexpr Colour kLargest{0.05, 0.25, 0.85};
constexpr Colour kSmallest{0.85, 0.10, 0.10};

// A section: its place and whether it takes the moment past a jump there.
struct Place {
  double x;
  bool after;
  // Orders by place, and at one place the side before a jump ahead of the side after it, so that
  // the outline steps across the jump in the member's direction.
  bool operator<(const Place& other) const {
    return x != other.x ? x < other.x : (!after && other.after);
  }
  bool operator==(const Place&) const = default;
};

// The side after a jump at x is read at the next double above x. The target is length + 1 rather
// than length, so that the step still goes upward when x is the member's end.
double moment_at(const FrameMember& member, const Place& p) {
  return truss::bending_moment(member, p.after ? std::nextafter(p.x, member.length + 1.0) : p.x);
}

}  // namespace

MomentEnvelope moment_envelope(const SolvedStructure& record) {
  MomentEnvelope envelope;
  if (record.cases.empty() && record.combinations.empty()) return envelope;
  envelope.over_combinations = !record.combinations.empty();
  // Every case as a structure of its own, case 1 the record itself.
  std::vector<SolvedStructure> cases = {record};
  // Kept in step with `cases`: index k holds case k + 1, which the lookup of a combination's terms
  // by number relies on.
  std::vector<std::string> case_labels = {"caso 1"};
  for (const SolvedStructure::LoadSet& set : record.cases) {
    cases.push_back(truss::with_load_set(record, set));
    case_labels.push_back(set.label);
  }
  for (std::size_t e = 0; e < record.members.size(); ++e) {
    std::vector<FrameMember> of_cases;
    for (const SolvedStructure& c : cases) {
      of_cases.push_back(truss::frame_member(c, e, c.displacements, true));
    }
    // The member under each set whose extremes the envelope takes: a
    // combination's is its cases' end forces and loads times their factors,
    // so that its own largest moment (where its shear is zero) is a section.
    std::vector<FrameMember> members;
    std::vector<std::string> labels;
    if (envelope.over_combinations) {
      for (const SolvedStructure::LoadSet& set : record.combinations) {
        // The copy keeps the member's geometry, which all cases share. What depends on loading is
        // cleared, so that case 1 counts only through a term of its own.
        FrameMember sum = of_cases.front();
        sum.forces = {};
        sum.motion = {};
        sum.loads.clear();
        for (const auto& [number, factor] : set.terms) {
          // A term whose number names no case adds nothing. The test for below 1 comes before the
          // cast, which would turn a negative number into a huge index.
          if (number < 1 || static_cast<std::size_t>(number) > of_cases.size()) continue;
          const FrameMember& term = of_cases[static_cast<std::size_t>(number - 1)];
          // With case 2 equal to -1/2 of case 1, factors 1 and 2 give 1 + 2 · (-1/2) = 0 for each
          // end force.
          for (std::size_t k = 0; k < sum.forces.size(); ++k) {
            sum.forces[k] += factor * term.forces[k];
            sum.motion[k] += factor * term.motion[k];
          }
          // Taken by value: the case's own loads must stay unscaled for the next combination. Only
          // the intensities are multiplied, and loads of several cases at one place stay separate
          // entries.
          for (truss::LoadAlong load : term.loads) {
            load.value *= factor;
            load.end_value *= factor;
            sum.loads.push_back(load);
          }
        }
        members.push_back(std::move(sum));
        labels.push_back(set.label);
      }
    } else {
      // The cases of this member are not read again, so they can be moved; the labels are copied
      // because the next member needs them too.
      members = std::move(of_cases);
      labels = case_labels;
    }
    // There is at least one set here: a combination when there are any, else the record's own
    // case.
    const double length = members.front().length;
    std::vector<Place> places;
    constexpr int kPieces = 48;
    // 49 evenly spaced places, both ends included; a member of length 6 gets one every 0.125. They
    // give the curve its shape, while the exact peaks and jumps are added below.
    for (int k = 0; k <= kPieces; ++k) places.push_back({length * k / kPieces, false});
    for (const FrameMember& m : members) {
      // The peaks and jumps of every set become places for all sets, so each section compares the
      // sets at the same x.
      for (double x : truss::moment_extremes(m)) places.push_back({x, false});
      for (double x : truss::jumps(m, true)) {
        places.push_back({x, false});
        places.push_back({x, true});
      }
    }
    // Sorting must come first, since unique drops only neighbours that are equal. Places found by
    // several sets merge only when x is exactly the same; one that differs by rounding stays as a
    // section of its own.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    // One entry per member, in the record's order, so that index e means the same member in both.
    // The reference holds until the next member is appended.
    std::vector<MomentEnvelope::Section>& sections = envelope.members.emplace_back();
    for (const Place& p : places) {
      MomentEnvelope::Section s{p.x, 0.0, 0.0, {}, {}};
      // The first set that gives an extreme, as the report's envelopes name it.
      for (std::size_t k = 0; k < members.size(); ++k) {
        const double value = moment_at(members[k], p);
        // The first set seeds both extremes instead of zero: moments of -3 and -8 give a largest
        // of -3, not 0.
        if (k == 0 || value > s.largest) {
          s.largest = value;
          s.largest_by = labels[k];
        }
        if (k == 0 || value < s.smallest) {
          s.smallest = value;
          s.smallest_by = labels[k];
        }
      }
      sections.push_back(std::move(s));
    }
  }
  return envelope;
}

namespace {

// Builds one page from one record. It keeps a reference to the record, which must outlive it, and
// build() moves the page out, so it is called once. The envelope is computed before anything is
// drawn.
class EnvelopePage {
 public:
  explicit EnvelopePage(const SolvedStructure& s)
      : s_(s), envelope_(moment_envelope(s)), view_(fit_view(s, kDrawing)) {
    placer_.block(kBlock);
  }

  // The order matters: headings and members are blocked before any value looks for a place, and
  // the legend comes last because it reports how many values found none.
  Page build() {
    page_.name = "Envolvente de momentos";
    const std::string over =
        envelope_.over_combinations ? "sobre las combinaciones" : "sobre los casos de carga";
    heading(page_.name + " " + over + " (" + s_.force_unit + "·" + s_.length_unit + ")");
    double largest = 0.0;
    for (const auto& sections : envelope_.members) {
      for (const auto& section : sections) {
        largest = std::max({largest, std::abs(section.largest), std::abs(section.smallest)});
      }
    }
    // One scale for all members, so that their diagrams compare: a largest size of 90 gives 0.5
    // points per unit, and a moment of 36 stands 18 points off its member. With no moment anywhere
    // the scale is 0 and the diagrams lie on the members.
    const double scale = largest > 0.0 ? kTallest / largest : 0.0;
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      // All members are blocked before the first value is placed, so a value keeps off every
      // member and not just its own.
      placer_.block_line(end_of(e, true), end_of(e, false), 1.5);
    }
    for (std::size_t e = 0; e < envelope_.members.size(); ++e) {
      outline(e, scale, true);
      outline(e, scale, false);
    }
    // Values go in after all outlines, and earlier members have first choice of the free places;
    // within a member the largest moment's value goes before the smallest's.
    for (std::size_t e = 0; e < envelope_.members.size(); ++e) {
      extreme(e, scale, true);
      extreme(e, scale, false);
    }
    for (std::size_t e = 0; e < s_.members.size(); ++e) {
      add(Line{{end_of(e, true), end_of(e, false)},
               1.5,
               kBlack,
               false,
               "elemento " + std::to_string(e + 1)});
    }
    for (std::size_t n = 0; n < s_.nodes.size(); ++n) {
      add(Circle{view_.to_page(s_.nodes[n].position), 2.0, true, kWhite, 0.8, kBlack,
                 "nodo " + std::to_string(n + 1)});
    }
    legend(over);
    return std::move(page_);
  }

 private:
  const SolvedStructure& s_;
  MomentEnvelope envelope_;
  View view_;
  LabelPlacer placer_;
  Page page_;
  // Counted here because a value is tried in two rounds, and only one that fails both is missing
  // from the page.
  int left_out_ = 0;  // values that found no place

  void add(Shape shape) { page_.shapes.push_back(std::move(shape)); }

  Point end_of(std::size_t e, bool start) const {
    // Node numbers in the record start at 1.
    const std::int32_t node = start ? s_.members[e].start : s_.members[e].end;
    return view_.to_page(s_.nodes[static_cast<std::size_t>(node - 1)].position);
  }

  // The page point of a moment at x along member e: drawn on the side of
  // the fibre in tension, as the moment diagram is.
  Point drawn(std::size_t e, double x, double moment, double scale) const {
    const Point a = end_of(e, true);
    const Point b = end_of(e, false);
    // The last section lies at the member's end, so its x serves as the length and x / length runs
    // from 0 to 1.
    const double length = envelope_.members[e].empty() ? 0.0 : envelope_.members[e].back().x;
    const double t = length > 0.0 ? x / length : 0.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double size = std::hypot(dx, dy);
    // The member's local y on the page (the page's y runs down).
    const Point local_y = size > 0.0 ? Point{dy / size, -dx / size} : Point{0.0, -1.0};
    // A positive moment compresses the fibre on the local y side, so it is drawn on the opposite
    // side. For a member from (100, 200) to (300, 200), local y points up the page; a moment of 90
    // at 0.5 points per unit gives out = -45 and a point at y = 245, below the member.
    const double out = -scale * moment;
    return {a.x + t * dx + out * local_y.x, a.y + t * dy + out * local_y.y};
  }

  static std::string which(bool largest) { return largest ? "máximo" : "mínimo"; }

  // The line leaves the start node, visits every section and returns to the end node, so a moment
  // at an end shows as an edge square to the member. The two sections at a jump give such an edge
  // too.
  void outline(std::size_t e, double scale, bool largest) {
    Line line{{end_of(e, true)},
              1.2,
              largest ? kLargest : kSmallest,
              !largest,
              "envolvente " + std::to_string(e + 1) + " " + which(largest)};
    for (const auto& section : envelope_.members[e]) {
      line.points.push_back(
          drawn(e, section.x, largest ? section.largest : section.smallest, scale));
    }
    line.points.push_back(end_of(e, false));
    add(std::move(line));
  }

  // The value of largest size of one of the member's two diagrams, with
  // its sign, where it is.
  void extreme(std::size_t e, double scale, bool largest) {
    const auto& sections = envelope_.members[e];
    if (sections.empty()) return;
    auto value = [&](const MomentEnvelope::Section& s) { return largest ? s.largest : s.smallest; };
    // Chosen by size but written with its sign: between 5 and -12 it takes -12, even on the
    // diagram of largest moments. Of equal sizes the one nearest the start stays.
    const MomentEnvelope::Section* at = &sections.front();
    for (const auto& section : sections) {
      if (std::abs(value(section)) > std::abs(value(*at))) at = &section;
    }
    // A diagram that is zero throughout gets no value, and this does not count as one left out.
    if (value(*at) == 0.0) return;
    const Point tip = drawn(e, at->x, value(*at), scale);
    const Point base = drawn(e, at->x, 0.0, scale);
    double dx = tip.x - base.x, dy = tip.y - base.y;
    const double size = std::hypot(dx, dy);
    if (size > 0.0) {
      dx /= size;
      dy /= size;
    } else {
      // The tip can fall on the member itself when the moment is too small to move it; the value
      // then goes up the page for the largest and down for the smallest.
      dy = largest ? -1.0 : 1.0;
    }
    // Out from the diagram's edge first, then anywhere around its tip, then
    // farther off with a leader line.
    std::vector<Point> places;
    // At each distance, straight out first, then 16 points to the right and to the left on the
    // page, whatever the member's slope. For a tip at (200, 245) pointing down, the first three
    // are (200, 255), (216, 255) and (184, 255).
    for (double k : {10.0, 18.0, 28.0}) {
      places.push_back({tip.x + k * dx, tip.y + k * dy});
      places.push_back({tip.x + k * dx + 16.0, tip.y + k * dy});
      places.push_back({tip.x + k * dx - 16.0, tip.y + k * dy});
    }
    constexpr double kPi = 3.14159265358979323846;
    // Twelve points 30 degrees apart, from the right of the tip and clockwise as seen, since the
    // page's y runs down.
    auto ring = [&](double radius) {
      std::vector<Point> points;
      for (int k = 0; k < 12; ++k) {
        points.push_back(
            {tip.x + radius * std::cos(kPi * k / 6.0), tip.y + radius * std::sin(kPi * k / 6.0)});
      }
      return points;
    };
    for (double radius : {14.0, 24.0}) {
      for (const Point& q : ring(radius)) places.push_back(q);
    }
    Text text{tip,
              format_value(value(*at)),
              8.0,
              Anchor::kMiddle,
              largest ? kLargest : kSmallest,
              0.0,
              false,
              "envolvente " + std::to_string(e + 1) + " " + which(largest) + " valor"};
    // The outlines are not blocked, so a value may land on a diagram; its white ground keeps it
    // legible there.
    text.backed = true;
    // Passes a copy, as the text is needed again if this fails, and false, so that the placer does
    // not count a value that may still find room on a leader.
    if (auto placed = placer_.place(text, places, false)) {
      add(std::move(*placed));
      return;
    }
    std::vector<Point> farther;
    for (double radius : {40.0, 60.0, 85.0}) {
      for (const Point& q : ring(radius)) farther.push_back(q);
    }
    if (auto led = placer_.place_led(std::move(text), tip, farther)) {
      // The leader is added first because it reads the colour and tag of the text that the next
      // line moves away.
      add(Line{{tip, led->end}, 0.5, led->text.colour, false, led->text.tag + " guía"});
      add(std::move(led->text));
      return;
    }
    ++left_out_;
  }

  void heading(const std::string& text) {
    double y = 22.0;
    for (const std::string& line : wrapped_lines(text, kBlock.right - kBlock.left, 13.0, true)) {
      Text t{{842.0 / 2.0, y}, line, 13.0, Anchor::kMiddle, kBlack, 0.0, true, "título"};
      // Each heading line is blocked as it is written, so the values placed later keep off it.
      placer_.block(bounds(text_area(t)));
      add(std::move(t));
      y += 16.0;
    }
  }

  void legend(const std::string& over) {
    add(Polygon{{{kBlock.left, kBlock.top},
                 {kBlock.right, kBlock.top},
                 {kBlock.right, kBlock.bottom},
                 {kBlock.left, kBlock.bottom}},
                false,
                kWhite,
                0.8,
                kBlack,
                "cuadro de rótulo"});
    double y = kBlock.top + 12.0;
    // Each call goes on below the last one through the shared y, wrapping to the block's width
    // less 10 points at either side. The placer is not asked, since the whole block was closed to
    // labels from the start.
    auto write = [&](const std::string& text, const std::string& tag, const Colour& colour,
                     double size, bool bold) {
      for (const std::string& line :
           wrapped_lines(text, kBlock.right - kBlock.left - 20.0, size, bold)) {
        add(Text{{kBlock.left + 10.0, y}, line, size, Anchor::kStart, colour, 0.0, bold, tag});
        y += size + 3.0;
      }
    };
    write(s_.program + ": " + drawable_text(s_.title), "rótulo título", kBlack, 10.0, true);
    y += 1.0;
    write("Azul, línea continua: el mayor momento de cada sección " + over +
              "; rojo, a trazos: el menor. Cada diagrama escribe su valor de mayor tamaño, con "
              "su signo (positivo cuando comprime la fibra del lado del eje y del elemento); "
              "se dibujan del lado de la fibra en tensión, como el diagrama de momento.",
          "rótulo convención", kBlack, 8.5, false);
    write("Unidades: longitud " + drawable_text(s_.length_unit) + ", fuerza " +
              drawable_text(s_.force_unit) + ".",
          "rótulo escalas", kBlack, 8.5, false);
    if (left_out_ > 0) {
      write(std::to_string(left_out_) +
                (left_out_ == 1 ? " valor no cabía sin tapar otro texto y no se escribió"
                                : " valores no cabían sin tapar otro texto y no se escribieron") +
                "; los extremos en los nodos están en las envolventes del informe.",
            "rótulo omitidos", kBlack, 8.5, false);
    }
  }
};

}  // namespace

// The page is moved out before the temporary builder ends, so the result does not refer to the
// record.
Page moment_envelope_page(const SolvedStructure& record) { return EnvelopePage(record).build(); }

}  // namespace draw
