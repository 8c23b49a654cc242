// Runs of structures whose node numbers are shuffled: the equations in a
// narrow-band order, everything the user reads in the user's numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/exact_frame.h"
#include "testing/exact_truss.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

// A new name for each of `nodes` node numbers, at random.
std::vector<int> shuffled_names(std::size_t nodes, unsigned seed) {
  std::vector<int> name(nodes);
  std::iota(name.begin(), name.end(), 1);
  std::shuffle(name.begin(), name.end(), std::mt19937(seed));
  return name;
}

// Node n of a structure laid out in order called name[n - 1].
template <typename Structure>
void rename_nodes(Structure& s, const std::vector<int>& name) {
  auto old_nodes = s.nodes;
  for (std::size_t n = 0; n < name.size(); ++n) {
    s.nodes[static_cast<std::size_t>(name[n] - 1)] = old_nodes[n];
  }
  for (auto& m : s.members) {
    for (int& end : m) end = name[static_cast<std::size_t>(end - 1)];
  }
  for (auto& support : s.supports) support.node = name[static_cast<std::size_t>(support.node - 1)];
}

// The nodal load records' node numbers renamed too.
void rename_loads(std::vector<std::array<double, 4>>& loads, const std::vector<int>& name) {
  for (auto& load : loads) load[0] = name[static_cast<std::size_t>(load[0]) - 1];
}

// A square tower of `levels` levels, anchored at its foot, pushed sideways
// at every level.
ExactTruss space_tower(int levels) {
  ExactTruss t;
  t.space = true;
  const double corner[4][2] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  for (int l = 0; l < levels; ++l) {
    for (const auto& c : corner) t.nodes.push_back({c[0], c[1], 3.0 * l});
  }
  for (int l = 0; l < levels; ++l) {
    const int a = 4 * l + 1;
    for (int k = 0; k < 4; ++k) t.members.push_back({a + k, a + (k + 1) % 4});
    if (l + 1 == levels) break;
    for (int k = 0; k < 4; ++k) {
      t.members.push_back({a + k, a + 4 + k});
      t.members.push_back({a + k, a + 4 + (k + 1) % 4});
    }
  }
  for (int k = 1; k <= 4; ++k) t.supports.push_back({k, {1, 1, 1}});
  t.sections = {{0.002, 2.0e8}};
  t.section_of.assign(t.members.size(), 1);
  for (int l = 1; l < levels; ++l) t.loads.push_back({4.0 * l + 1, 5.0, 1.0 * l, -2.0});
  return t;
}

// A Warren frame of `panels` panels, fixed at one end, on a roller at the
// other, under nodal loads.
frame::ExactFrame warren_frame(int panels) {
  frame::ExactFrame f;
  const ExactTruss t = warren_girder(panels);
  for (const auto& n : t.nodes) f.nodes.push_back({n[0], n[1]});
  f.members = t.members;
  f.supports = {{1, {1, 1, 1}}, {2 * panels + 1, {0, 1, 0}}};
  f.sections = {{0.01, 1e-4, 2.0e8}};
  f.section_of.assign(f.members.size(), 1);
  for (int p = 1; p < panels; ++p) f.nodal_loads.push_back({2.0 * p + 1, 1.0, -10.0 * p, 0.5});
  return f;
}

// The report without its half-bandwidth line, and that line.
std::pair<std::string, std::string> without_band_line(const std::string& report) {
  const std::size_t at = report.find("MEDIO ANCHO DE BANDA");
  if (at == std::string::npos) return {report, ""};
  const std::size_t end = report.find('\n', at);
  return {report.substr(0, at) + report.substr(end), report.substr(at, end - at - 1)};
}

// CSV tables alike: the same header and row numbers, values within 1e-9
// of the table's largest.
void expect_same_values(const std::string& a, const std::string& b, const char* table) {
  auto values = [](const std::string& text, std::string& header) {
    std::istringstream lines(text);
    std::getline(lines, header);
    std::vector<double> v;
    for (std::string line; std::getline(lines, line);) {
      std::replace(line.begin(), line.end(), ',', ' ');
      std::istringstream fields(line);
      for (double x; fields >> x;) v.push_back(x);
    }
    return v;
  };
  std::string header_a, header_b;
  const std::vector<double> va = values(a, header_a), vb = values(b, header_b);
  EXPECT_EQ(header_a, header_b) << table;
  ASSERT_EQ(va.size(), vb.size()) << table;
  double largest = 0;
  for (const double x : va) largest = std::max(largest, std::fabs(x));
  for (std::size_t k = 0; k < va.size(); ++k) {
    EXPECT_NEAR(va[k], vb[k], 1e-9 * largest) << table << ", value " << k;
  }
}

class Numbering : public RunFixture {
 protected:
  struct Runs {
    RunResult renumbered, kept;
    std::string renumbered_report, kept_report;
  };
  // Runs d.dat with and without the option that keeps the file's numbering.
  Runs both_ways(const Variant& v) {
    Runs r;
    r.renumbered = run(v, "", {"--lote", "--json", "a.json", "--csv", "a", "d.dat", "a.res"});
    r.kept = run(v, "",
                 {"--lote", "--sin-renumerar", "--palabras", "200000", "--json", "b.json", "--csv",
                  "b", "d.dat", "b.res"});
    EXPECT_EQ(r.renumbered.status, 0) << r.renumbered.errors;
    EXPECT_EQ(r.kept.status, 0) << r.kept.errors;
    r.renumbered_report = read_file("a.res");
    r.kept_report = read_file("b.res");
    return r;
  }

  // Both reports alike but for the half-bandwidth, which the console names.
  void expect_same_but_the_band(const Runs& r, int narrow, int file_band) {
    const auto [renumbered, band] = without_band_line(r.renumbered_report);
    const auto [kept, kept_band] = without_band_line(r.kept_report);
    EXPECT_TRUE(renumbered == kept) << "the reports differ beyond the half-bandwidth";
    // The tables beside the report hold every digit of a double: the
    // same rows, each value as near as the two orders of elimination leave.
    for (const char* table : {"-desplazamientos.csv", "-reacciones.csv", "-fuerzas.csv"}) {
      expect_same_values(read_file(std::string("a") + table), read_file(std::string("b") + table),
                         table);
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "MEDIO ANCHO DE BANDA : %3d", narrow);
    EXPECT_EQ(band, expected);
    std::snprintf(expected, sizeof expected, "MEDIO ANCHO DE BANDA : %3d", file_band);
    EXPECT_EQ(kept_band, expected);
    const std::string note = "\n    Nodos renumerados: medio ancho de banda " +
                             std::to_string(narrow) + " (la numeración del archivo daría " +
                             std::to_string(file_band) + ").\n";
    EXPECT_EQ(r.renumbered.errors.substr(0, note.size()), note);
    EXPECT_EQ(r.renumbered.errors.substr(note.size()), r.kept.errors);
    EXPECT_EQ(r.kept.errors.find("renumerados"), std::string::npos);
  }
};

TEST_F(Numbering, ShuffledTrussesPrintWhatTheirOwnNumberingPrints) {
  struct Case {
    const char* name;
    ExactTruss truss;
    int narrow;
  };
  const Case cases[] = {{"plane girder", warren_girder(40), 6},
                        {"space tower", space_tower(16), 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExactTruss t = c.truss;
    const std::vector<int> name = shuffled_names(t.nodes.size(), 11);
    rename_nodes(t, name);
    rename_loads(t.loads, name);
    int widest = 0;
    for (const auto& m : t.members) widest = std::max(widest, std::abs(m[0] - m[1]));
    const int d = t.space ? 3 : 2;
    write_file("d.dat", t.data_file("Barajada"));
    const Runs r = both_ways(t.space ? space_variant() : plane_variant());
    expect_same_but_the_band(r, c.narrow, d * (widest + 1));

    // Every printed number within half a unit of its last digit.
    const ExactSolution exact = solve_exactly(t);
    const PrintedResults printed = read_report(r.renumbered_report, t.space);
    ASSERT_EQ(printed.displacements.size(), t.nodes.size());
    for (std::size_t n = 0; n < t.nodes.size(); ++n) {
      for (int j = 0; j < d; ++j) {
        EXPECT_NEAR(printed.displacements[n][j], exact.displacements[n][j], 5.001e-4)
            << "node " << n + 1;
      }
    }
    for (const auto& [node, values] : printed.reactions) {
      for (int j = 0; j < d; ++j) {
        EXPECT_NEAR(values[j], exact.reactions[static_cast<std::size_t>(node - 1)][j], 5.001e-4)
            << "node " << node;
      }
    }
    ASSERT_EQ(printed.axial.size(), t.members.size());
    for (std::size_t e = 0; e < t.members.size(); ++e) {
      EXPECT_NEAR(printed.axial[e], exact.axial[e], 5.001e-5) << "member " << e + 1;
    }
  }
}

TEST_F(Numbering, AShuffledFramePrintsWhatItsOwnNumberingPrints) {
  frame::ExactFrame f = warren_frame(30);
  const std::vector<int> name = shuffled_names(f.nodes.size(), 5);
  rename_nodes(f, name);
  rename_loads(f.nodal_loads, name);
  int widest = 0;
  for (const auto& m : f.members) widest = std::max(widest, std::abs(m[0] - m[1]));
  write_file("d.dat", f.data_file("Marco barajado"));
  const Runs r = both_ways(frame::frame_variant());
  expect_same_but_the_band(r, 9, 3 * (widest + 1));
}

TEST_F(Numbering, AWellNumberedFileKeepsItsNumberingWithoutANote) {
  write_file("d.dat", warren_girder(40).data_file("En orden"));
  const Runs r = both_ways(plane_variant());
  EXPECT_EQ(r.renumbered_report, r.kept_report);
  EXPECT_EQ(r.renumbered.errors.find("renumerados"), std::string::npos);
  EXPECT_NE(r.renumbered_report.find("MEDIO ANCHO DE BANDA :   6"), std::string::npos);
}

// The words a refusal asks for, or -1.
long long asked_words(const std::string& errors) {
  const std::string key = "pídalas con --palabras ";
  const std::size_t at = errors.find(key);
  return at == std::string::npos ? -1 : std::stoll(errors.substr(at + key.size()));
}

TEST_F(Numbering, ARefusalAsksOnceForTheWordsOfTheWholeProblem) {
  struct Case {
    const char* name;
    const Variant& v;
    std::string data;
  };
  ExactTruss girder = warren_girder(50);
  const std::vector<int> name = shuffled_names(girder.nodes.size(), 3);
  rename_nodes(girder, name);
  rename_loads(girder.loads, name);
  frame::ExactFrame frame = warren_frame(50);
  frame.member_loads = {{3, 1, -2.0, 0}, {7, 1, -2.0, 0}};
  const Case cases[] = {
      {"shuffled girder", plane_variant(), girder.data_file("Barajada")},
      {"tower", space_variant(), space_tower(16).data_file("Torre")},
      {"frame with member loads", frame::frame_variant(), frame.data_file("Marco")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("d.dat", c.data);
    for (const bool keep : {false, true}) {
      std::vector<std::string> words = {"--lote", "--palabras", "300", "d.dat", "r.res"};
      if (keep) words.insert(words.begin(), "--sin-renumerar");
      const RunResult refused = run(c.v, "", words);
      EXPECT_EQ(refused.status, 1);
      const long long asked = asked_words(refused.errors);
      ASSERT_GT(asked, 300) << refused.errors;
      // The number named runs; one word less is refused for the same number.
      words[words.size() - 3] = std::to_string(asked);
      const RunResult retried = run(c.v, "", words);
      EXPECT_EQ(retried.status, 0) << retried.errors;
      words[words.size() - 3] = std::to_string(asked - 1);
      EXPECT_EQ(asked_words(run(c.v, "", words).errors), asked);
    }
  }
}

TEST_F(Numbering, AFileThatFailsFurtherOnIsRefusedForWhatWasRead) {
  std::string data = warren_girder(50).data_file("Corta");
  data.resize(data.size() / 2);  // ends among the members
  write_file("d.dat", data);
  const RunResult refused = run(plane_variant(), "", {"--lote", "--palabras", "300", "d.dat"});
  EXPECT_EQ(refused.status, 1);
  const long long asked = asked_words(refused.errors);
  ASSERT_GT(asked, 300) << refused.errors;
  const RunResult retried =
      run(plane_variant(), "", {"--lote", "--palabras", std::to_string(asked), "d.dat"});
  EXPECT_EQ(retried.status, 1);
  EXPECT_EQ(asked_words(retried.errors), -1) << "the fault is named, not the memory";
}

// The per-node rows of the JSON's mechanism mode.
std::vector<std::array<double, 2>> mechanism_mode(const std::string& json) {
  std::vector<std::array<double, 2>> mode;
  std::istringstream lines(json.substr(json.find("\"modo_del_mecanismo\"")));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line) && line.find(']') != line.find_first_not_of(' ')) {
    std::array<double, 2> row{};
    if (std::sscanf(line.c_str(), " [%lf, %lf]", &row[0], &row[1]) != 2) break;
    mode.push_back(row);
  }
  return mode;
}

TEST_F(Numbering, AShuffledMechanismTurnsAboutItsPinInTheUsersNumbering) {
  // Held by one pin only, the renumbered girder can turn about it: each
  // node moves at right angles to its arm from the pin, as far as it is long.
  ExactTruss t = warren_girder(40);
  t.supports = {{1, {1, 1, 0}}};
  const std::vector<int> name = shuffled_names(t.nodes.size(), 2);
  rename_nodes(t, name);
  rename_loads(t.loads, name);
  write_file("d.dat", t.data_file("Sin rodillo"));
  const RunResult r = run(plane_variant(), "", {"--lote", "--json", "r.json", "d.dat", "r.res"});
  EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
  EXPECT_EQ(r.errors.find("\n    Nodos renumerados:"), 0u) << r.errors;
  const std::vector<std::array<double, 2>> mode = mechanism_mode(read_file("r.json"));
  ASSERT_EQ(mode.size(), t.nodes.size());
  const auto& pin = t.nodes[static_cast<std::size_t>(name[0] - 1)];
  double longest = 0;
  for (const auto& n : t.nodes)
    longest = std::max(longest, std::hypot(n[0] - pin[0], n[1] - pin[1]));
  // The sign of a mode is its own: taken from the far end's motion.
  const auto& far = t.nodes[static_cast<std::size_t>(name[2 * 40] - 1)];
  const double sign =
      mode[static_cast<std::size_t>(name[2 * 40] - 1)][1] * (far[0] - pin[0]) > 0 ? 1 : -1;
  for (std::size_t n = 0; n < t.nodes.size(); ++n) {
    const double dx = t.nodes[n][0] - pin[0], dy = t.nodes[n][1] - pin[1];
    EXPECT_NEAR(mode[n][0], -sign * dy / longest, 1e-6) << "node " << n + 1;
    EXPECT_NEAR(mode[n][1], sign * dx / longest, 1e-6) << "node " << n + 1;
  }
}

}  // namespace
}  // namespace truss
