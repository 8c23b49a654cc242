// Load cases and combinations: each further case against a run of a file
// holding only its loads (every printed character), each case and each
// combination against an independent exact solution, every envelope entry
// against the tables it is taken from, and the refusals of the blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "deriz/frame_variant.h"
#include "draw/drawing.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/exact_frame.h"
#include "testing/exact_truss.h"
#include "testing/report_tables.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

using frame::ExactFrame;
using frame::frame_variant;

std::string without_cr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Text without its trailing blank lines and blanks.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  return text;
}

// The text between `from` and `to` (or the closing lines), trimmed.
std::string between(const std::string& part, const std::string& from, const std::string& to) {
  const std::size_t start = part.find(from);
  if (start == std::string::npos) return "";
  std::size_t end = part.find(to, start);
  end = std::min(end, part.find("   ***** FIN", start));
  return trimmed(part.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

std::string tables_of(const std::string& part) {
  return between(part, "     DESPLAZAMIENTOS RESULTANTES", "\x01");
}

// The load records' part of a data file written by the exact solvers'
// writers: what follows the same file without loads, less its load lines.
std::string loads_block(const std::string& loaded, const std::string& unloaded, int load_lines) {
  std::size_t end = unloaded.size() - 1;
  for (int k = 0; k < load_lines; ++k) end = unloaded.rfind('\n', end - 1);
  return loaded.substr(end + 1);
}

struct Combination {
  std::string title;
  std::vector<std::pair<int, double>> terms;
};

std::string combinations_block(const std::vector<Combination>& combinations) {
  std::ostringstream out;
  out << "COMBINACIONES " << combinations.size() << "\n";
  for (const Combination& c : combinations) {
    out << c.title << "\n" << c.terms.size() << "\n";
    for (const auto& [number, factor] : c.terms) out << number << "  " << factor << "\n";
  }
  return out.str();
}

class LoadCases : public RunFixture {
 protected:
  // The result file of a run of `data`, without its CRs.
  std::string report(const Variant& v, const std::string& data, int status = 0) {
    write_file("d.dat", data);
    const RunResult r = run(v, "a\nd.dat\na\nr.res\n");
    EXPECT_EQ(r.status, status) << r.errors;
    return exists("r.res") ? without_cr(read_file("r.res")) : "";
  }
  RunResult refused(const Variant& v, const std::string& data) {
    write_file("d.dat", data);
    return run(v, "a\nd.dat\na\nr.res\n");
  }

  // Each part of `report` past case 1 that is a case shows what a run of
  // the file of that case alone shows: its load echo and its tables.
  void expect_separate_runs(const Variant& v, const std::string& whole,
                            const std::vector<std::string>& alone, const char* echo_start) {
    const std::vector<std::string> parts = report_parts(whole);
    ASSERT_GE(parts.size(), alone.size());
    for (std::size_t k = 0; k < alone.size(); ++k) {
      SCOPED_TRACE("case " + std::to_string(k + 1));
      const std::string own = report(v, alone[k]);
      EXPECT_EQ(tables_of(parts[k]), tables_of(own));
      if (k > 0) {
        EXPECT_EQ(between(parts[k], echo_start, "     DESPLAZAMIENTOS"),
                  between(own, echo_start, "     MEDIO ANCHO"));
      }
    }
  }
};

// The Warren truss under each of the four actions.
std::vector<ExactTruss> warren_cases() {
  std::vector<ExactTruss> cases;
  for (int load_type = 1; load_type <= 4; ++load_type) cases.push_back(warren_truss(load_type));
  return cases;
}

std::string truss_block(const ExactTruss& t, const std::string& title) {
  ExactTruss unloaded = t;
  unloaded.loads.clear();
  return loads_block(t.data_file(title), unloaded.data_file(title), t.space ? 1 : 2);
}

// The file of case 1 and the blocks of the further cases and combinations.
std::string truss_file(const std::vector<ExactTruss>& cases,
                       const std::vector<Combination>& combinations) {
  std::string data = cases[0].data_file("Caso primero");
  if (cases.size() > 1) data += "CASOS " + std::to_string(cases.size() - 1) + "\n";
  for (std::size_t k = 1; k < cases.size(); ++k) {
    data += "Caso número " + std::to_string(k + 1) + "\n" + truss_block(cases[k], "");
  }
  if (!combinations.empty()) data += combinations_block(combinations);
  return data;
}

// Every printed value of `printed` within `tolerance` of the exact ones
// (`factors` times each case's solution).
void expect_truss_near(const PrintedResults& printed, const std::vector<ExactTruss>& cases,
                       const std::vector<std::pair<int, double>>& factors, double tolerance) {
  const ExactTruss& t = cases[0];
  const int d = t.space ? 3 : 2;
  ExactSolution sum = solve_exactly(t);
  for (auto& row : sum.displacements) row = {0, 0, 0};
  for (auto& row : sum.reactions) row = {0, 0, 0};
  for (double& n : sum.axial) n = 0;
  for (const auto& [number, factor] : factors) {
    const ExactSolution s = solve_exactly(cases[static_cast<std::size_t>(number - 1)]);
    for (std::size_t n = 0; n < t.nodes.size(); ++n) {
      for (int j = 0; j < 3; ++j) {
        sum.displacements[n][j] += factor * s.displacements[n][j];
        sum.reactions[n][j] += factor * s.reactions[n][j];
      }
    }
    for (std::size_t e = 0; e < sum.axial.size(); ++e) sum.axial[e] += factor * s.axial[e];
  }
  ASSERT_EQ(printed.displacements.size(), t.nodes.size());
  for (std::size_t n = 0; n < t.nodes.size(); ++n) {
    for (int j = 0; j < d; ++j) {
      EXPECT_NEAR(printed.displacements[n][j], sum.displacements[n][j], 5e-4 + tolerance)
          << "node " << n + 1 << " component " << j;
    }
  }
  for (const auto& [node, values] : printed.reactions) {
    for (int j = 0; j < d; ++j) {
      EXPECT_NEAR(values[j], sum.reactions[static_cast<std::size_t>(node - 1)][j], 5e-4 + tolerance)
          << "reaction at node " << node << " component " << j;
    }
  }
  ASSERT_EQ(printed.axial.size(), sum.axial.size());
  for (std::size_t e = 0; e < sum.axial.size(); ++e) {
    EXPECT_NEAR(printed.axial[e], sum.axial[e], 5e-5 + tolerance) << "member " << e + 1;
  }
}

TEST_F(LoadCases, EveryPlaneActionIsTheRunOfItsOwnFileAndCombinationsTheFactoredSums) {
  const std::vector<ExactTruss> cases = warren_cases();
  const std::vector<Combination> combinations = {
      {"1.2 D + 1.6 asiento", {{1, 1.2}, {2, 1.6}}},
      {"Todos, la temperatura dos veces", {{1, 1.0}, {3, 0.5}, {2, -1.0}, {4, 1.0}, {3, 0.5}}},
  };
  const std::string whole = report(plane_variant(), truss_file(cases, combinations));
  std::vector<std::string> alone;
  for (const ExactTruss& t : cases) alone.push_back(t.data_file("Caso primero"));
  expect_separate_runs(plane_variant(), whole, alone, "     Tipo de Carga");

  const std::vector<std::string> parts = report_parts(whole);
  ASSERT_EQ(parts.size(), 1 + 3 + 2 + 1u);
  EXPECT_NE(parts[1].find("     CASO DE CARGA   2: Caso número 2\n"), std::string::npos);
  EXPECT_NE(parts[4].find("     COMBINACIÓN   1: 1.2 D + 1.6 asiento\n"), std::string::npos);
  // A case named twice adds its factors.
  EXPECT_NE(parts[5].find("\n        3        1.0000\n"), std::string::npos) << parts[5];
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k + 1));
    expect_truss_near(read_report(parts[k], false), cases, {{static_cast<int>(k + 1), 1.0}},
                      2e-4 * 250);
  }
  for (std::size_t c = 0; c < combinations.size(); ++c) {
    SCOPED_TRACE("combination " + std::to_string(c + 1));
    expect_truss_near(read_report(parts[4 + c], false), cases, combinations[c].terms, 1e-9);
  }
  // The closing lines once, at the very end.
  EXPECT_EQ(whole.find("***** FIN DEL PROGRAMA *****"),
            whole.rfind("***** FIN DEL PROGRAMA *****"));
  EXPECT_EQ(trimmed(whole).substr(trimmed(whole).size() - 28), "***** FIN DEL PROGRAMA *****");
}

// What a case's actions did to its members stays out of the cases after
// it: nodal loads after a warmed case, length errors after nodal loads,
// each case the run of its own file.
TEST_F(LoadCases, EachCaseIsItsOwnRunWhateverTheCasesBeforeIt) {
  const std::vector<ExactTruss> cases = {warren_truss(1), warren_truss(3), warren_truss(1),
                                         warren_truss(4), warren_truss(1)};
  std::vector<std::string> alone;
  for (const ExactTruss& t : cases) alone.push_back(t.data_file("Caso primero"));
  expect_separate_runs(plane_variant(), report(plane_variant(), truss_file(cases, {})), alone,
                       "     Tipo de Carga");
}

// A tripod with a brace, on three pins.
ExactTruss tower() {
  ExactTruss t;
  t.space = true;
  t.nodes = {{0, 0, 0}, {4, 0, 0}, {2, 3.5, 0}, {2, 1.2, 5}, {2, 1.2, 8}};
  t.members = {{1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5}};
  t.supports = {{1, {1, 1, 1}}, {2, {1, 1, 1}}, {3, {1, 1, 1}}};
  t.sections = {{0.003, 2.0e8}};
  t.section_of = std::vector<int>(t.members.size(), 1);
  return t;
}

TEST_F(LoadCases, SpaceCasesAreTheRunsOfTheirOwnFiles) {
  std::vector<ExactTruss> cases(3, tower());
  cases[0].loads = {{5, 0, 0, -100}};
  cases[1].loads = {{5, 20, 0, 0}, {4, 10, 0, 0}};
  cases[2].loads = {{5, 0, -15, 0}, {5, 0, 0, -30}};
  const std::vector<Combination> combinations = {{"D + W", {{1, 1.0}, {2, 1.0}}},
                                                 {"0.9 D - W + S", {{1, 0.9}, {2, -1}, {3, 1}}}};
  const std::string whole = report(space_variant(), truss_file(cases, combinations));
  std::vector<std::string> alone;
  for (const ExactTruss& t : cases) alone.push_back(t.data_file("Caso primero"));
  expect_separate_runs(space_variant(), whole, alone, "     Fuerzas aplicadas");
  const std::vector<std::string> parts = report_parts(whole);
  ASSERT_EQ(parts.size(), 1 + 2 + 2 + 1u);
  for (std::size_t c = 0; c < combinations.size(); ++c) {
    SCOPED_TRACE("combination " + std::to_string(c + 1));
    expect_truss_near(read_report(parts[3 + c], true), cases, combinations[c].terms, 1e-9);
  }
}

// A portal frame under dead load on its beam and live load (a point load
// on the beam and wind at the top).
std::vector<ExactFrame> portal_cases() {
  ExactFrame f;
  f.nodes = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
  f.members = {{1, 2}, {2, 3}, {4, 3}};
  f.supports = {{1, {1, 1, 1}}, {4, {1, 1, 0}}};
  f.sections = {{0.012, 1.6e-4, 2.0e8}, {0.015, 3.2e-4, 2.0e8}};
  f.section_of = {1, 2, 1};
  std::vector<ExactFrame> cases(2, f);
  cases[0].member_loads = {{2, 1, -24, 0}};
  cases[1].nodal_loads = {{2, 15, 0, 0}, {3, 0, 0, 5}};
  cases[1].member_loads = {{2, 2, -40, 2}, {1, 1, 3, 0}};
  return cases;
}

std::string frame_file(const std::vector<ExactFrame>& cases,
                       const std::vector<Combination>& combinations) {
  std::string data = cases[0].data_file("Marco");
  data += "casos " + std::to_string(cases.size() - 1) + "\n";
  for (std::size_t k = 1; k < cases.size(); ++k) {
    ExactFrame unloaded = cases[k];
    unloaded.nodal_loads.clear();
    unloaded.member_loads.clear();
    unloaded.settlements.clear();
    unloaded.temperatures.clear();
    data += "Carga viva\n" + loads_block(cases[k].data_file(""), unloaded.data_file(""), 2);
  }
  return combinations.empty() ? data : data + combinations_block(combinations);
}

// Every value of a frame's printed tables against `terms` (case, factor)
// times each case's exact solution, to the five significant digits printed.
void expect_frame_near(const std::string& part, const std::vector<ExactFrame>& cases,
                       const std::vector<std::pair<int, double>>& terms) {
  const frame::PrintedFrame p = frame::read_frame_report(part);
  frame::FrameSolution sum = frame::solve_frame(cases[0]);
  for (auto& row : sum.displacements) row = {0, 0, 0};
  for (auto& row : sum.end_forces) row = {0, 0, 0, 0, 0, 0};
  for (auto& row : sum.reactions) row = {0, 0, 0};
  for (const auto& [number, factor] : terms) {
    const frame::FrameSolution s = frame::solve_frame(cases[static_cast<std::size_t>(number - 1)]);
    for (std::size_t n = 0; n < sum.displacements.size(); ++n) {
      for (std::size_t j = 0; j < 3; ++j) {
        sum.displacements[n][j] += factor * s.displacements[n][j];
        sum.reactions[n][j] += factor * s.reactions[n][j];
      }
    }
    for (std::size_t e = 0; e < sum.end_forces.size(); ++e) {
      for (std::size_t j = 0; j < 6; ++j) sum.end_forces[e][j] += factor * s.end_forces[e][j];
    }
  }
  // Five significant digits: half a unit of the fifth.
  auto expect_printed = [](double printed, double exact, const std::string& what) {
    EXPECT_NEAR(printed, exact, 5e-5 * std::fabs(exact) * 1.0000001 + 1e-12) << what;
  };
  ASSERT_EQ(p.displacements.size(), sum.displacements.size());
  for (std::size_t n = 0; n < sum.displacements.size(); ++n) {
    for (std::size_t j = 0; j < 3; ++j) {
      if (std::fabs(sum.displacements[n][j]) > 1e-12) {
        expect_printed(p.displacements[n][j], sum.displacements[n][j],
                       "node " + std::to_string(n + 1) + " " + std::to_string(j));
      }
    }
  }
  for (const auto& [node, values] : p.reactions) {
    for (std::size_t j = 0; j < 3; ++j) {
      expect_printed(values[j], sum.reactions[static_cast<std::size_t>(node - 1)][j],
                     "reaction " + std::to_string(node) + " " + std::to_string(j));
    }
  }
  ASSERT_EQ(p.end_forces.size(), sum.end_forces.size());
  for (std::size_t e = 0; e < sum.end_forces.size(); ++e) {
    for (std::size_t j = 0; j < 6; ++j) {
      expect_printed(p.end_forces[e][j], sum.end_forces[e][j],
                     "member " + std::to_string(e + 1) + " " + std::to_string(j));
    }
  }
}

TEST_F(LoadCases, FrameCasesWithTheirOwnMemberLoadsAndTheirCombinations) {
  const std::vector<ExactFrame> cases = portal_cases();
  const std::vector<Combination> combinations = {{"1.2 D + 1.6 L", {{1, 1.2}, {2, 1.6}}},
                                                 {"1.4 D", {{1, 1.4}}}};
  const std::string whole = report(frame_variant(), frame_file(cases, combinations));
  std::vector<std::string> alone;
  for (const ExactFrame& f : cases) alone.push_back(f.data_file("Marco"));
  expect_separate_runs(frame_variant(), whole, alone, "     Cargas aplicadas");
  const std::vector<std::string> parts = report_parts(whole);
  ASSERT_EQ(parts.size(), 1 + 1 + 2 + 1u);
  for (std::size_t c = 0; c < combinations.size(); ++c) {
    SCOPED_TRACE("combination " + std::to_string(c + 1));
    expect_frame_near(parts[2 + c], cases, combinations[c].terms);
  }
}

// A further case may be only a settlement or only a temperature: each is
// the run of its own file (echo and tables) and the exact solution, a
// settled support showing its settlement and taking the support's true
// force, case 1's settlement its own alone; a combination sums them, each
// settlement times its factor.
TEST_F(LoadCases, AFrameCaseMayBeOnlyASettlementOrOnlyATemperature) {
  std::vector<ExactFrame> cases = portal_cases();
  cases[0].settlements = {{1, 0, -0.003, 0}};
  cases[1] = cases[0];
  cases[1].member_loads.clear();
  cases[1].settlements = {{4, 0, -0.012, 0}, {1, 0.004, 0, 0.002}};
  cases.push_back(cases[1]);
  cases[2].settlements.clear();
  cases[2].temperatures = {{2, 1.2e-5, 25, 15, 0.4}, {1, 1.2e-5, -10, 0, 0.3}};
  const std::vector<Combination> combinations = {{"D + S + 1.5 T", {{1, 1}, {2, 1}, {3, 1.5}}},
                                                 {"0.5 S - T", {{2, 0.5}, {3, -1}}}};
  // A title that starts with a block's word, after a case's settlements,
  // is the next case's title.
  std::string data = frame_file(cases, combinations);
  const std::size_t third = data.rfind("Carga viva\n");
  data.replace(third, 10, "Temperaturas de verano");
  const std::string whole = report(frame_variant(), data);
  EXPECT_NE(whole.find("CASO DE CARGA   3: Temperaturas de verano\n"), std::string::npos);
  std::vector<std::string> alone;
  for (const ExactFrame& f : cases) alone.push_back(f.data_file("Marco"));
  expect_separate_runs(frame_variant(), whole, alone, "     Cargas aplicadas");
  const std::vector<std::string> parts = report_parts(whole);
  ASSERT_EQ(parts.size(), 1 + 2 + 2 + 1u);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k + 1));
    expect_frame_near(parts[k], cases, {{static_cast<int>(k) + 1, 1.0}});
  }
  for (std::size_t c = 0; c < combinations.size(); ++c) {
    SCOPED_TRACE("combination " + std::to_string(c + 1));
    expect_frame_near(parts[3 + c], cases, combinations[c].terms);
  }
}

// A frame's hinges are of the structure: every further case has them, as
// the run of that case's file alone with the same block does; its
// temperatures are loads of case 1 alone; and a combination's largest
// moments are those of its factored loads.
TEST_F(LoadCases, AFramesHingesHoldInEveryCaseAndItsTemperaturesInCaseOne) {
  const std::string structure =
      "Portal\nm\nkN\n4\n3\n1 0 0\n2 0 4\n3 6 4\n4 6 0\n1 1 2\n2 2 3\n3 4 3\n"
      "2\n1 1 1 1 0\n4 0 1 0 0\n1\n0.01 1e-4 2e8\n3\n1 2 3\n";
  const std::string hinges = "ARTICULACIONES 1\n1 1\n";
  const std::string warmed = hinges + "TEMPERATURAS 1\n2 1.2e-5 10 15 0.3\n";
  const std::string dead = "1\n2 10 0 0\n2\n2 1 -5 0\n2 2 -20 1.5\n";
  const std::string live = "1\n3 0 -7 0\n4\n2 1 -8 0\n1 2 4 1.0\n2 3 -10 -20 1 2\n1 6 7 1.5\n";
  const std::string sum =
      "2\n2 10 0 0\n3 0 -14 0\n6\n2 1 -5 0\n2 2 -20 1.5\n"
      "2 1 -16 0\n1 2 8 1.0\n2 3 -20 -40 1 2\n1 6 14 1.5\n";
  const std::vector<std::string> parts =
      report_parts(report(frame_variant(), structure + dead + warmed + "CASOS 1\nViva\n" + live +
                                               "COMBINACIONES 1\nD + 2 L\n2\n1 1\n2 2\n"));
  ASSERT_EQ(parts.size(), 1 + 1 + 1 + 1u);
  const std::string alone[] = {dead + warmed, live + hinges, sum + warmed};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE("part " + std::to_string(k + 1));
    EXPECT_EQ(tables_of(parts[k]), tables_of(report(frame_variant(), structure + alone[k])));
  }
}

// A joint where every member is hinged turns freely: held for case 1,
// which loads nothing there, a further case's moment on it is a mechanism
// of that case, told as one (no reaction of a support the joint has not).
TEST_F(LoadCases, AMomentOnAHingedJointInAFurtherCaseIsAMechanism) {
  write_file("d.dat",
             "Portal\nm\nkN\n4\n3\n1 0 0\n2 0 4\n3 6 4\n4 6 0\n1 1 2\n2 2 3\n3 4 3\n"
             "2\n1 1 1 1 0\n4 1 1 1 0\n1\n0.01 1e-4 2e8\n3\n1 2 3\n1\n2 10 0 0\n0\n"
             "ARTICULACIONES 2\n1 2\n2 1\nCASOS 1\nMomento\n1\n2 0 0 5\n0\n");
  const RunResult r = run(frame_variant(), "", {"--lote", "d.dat", "r.res"});
  EXPECT_EQ(r.status, 2) << r.errors;
  EXPECT_NE(r.errors.find("Nodo    2, giro"), std::string::npos) << r.errors;
  const std::string text = read_file("r.res");
  EXPECT_NE(text.find("CASO DE CARGA   2"), std::string::npos);
  EXPECT_EQ(text.find("COMBINACI"), std::string::npos);
}

// An envelope row: number, component, then value and governing set pairs.
struct EnvelopeRow {
  int number;
  std::string component;
  std::vector<std::pair<double, std::string>> entries;
};

std::map<std::string, std::vector<EnvelopeRow>> envelope_tables(const std::string& part) {
  std::map<std::string, std::vector<EnvelopeRow>> tables;
  std::string table;
  std::istringstream lines(part);
  for (std::string line; std::getline(lines, line);) {
    for (const char* name : {"Desplazamientos", "Reacciones", "Fuerzas"}) {
      if (line.find(name) != std::string::npos) table = name;
    }
    std::istringstream words(line);
    EnvelopeRow row;
    if (table.empty() || !(words >> row.number >> row.component)) continue;
    std::vector<std::string> rest;
    for (std::string word; words >> word;) rest.push_back(word);
    std::size_t k = 0;
    if (!rest.empty() && (rest[0] == "i" || rest[0] == "j")) row.component += " " + rest[k++];
    for (; k + 3 <= rest.size(); k += 3) {
      row.entries.push_back(
          {std::strtod(rest[k].c_str(), nullptr), rest[k + 1] + " " + rest[k + 2]});
    }
    tables[table].push_back(row);
  }
  return tables;
}

TEST_F(LoadCases, EveryEnvelopeEntryIsTheExtremeOfItsTablesAndNamesTheFirstThatGivesIt) {
  const std::vector<ExactTruss> cases = warren_cases();
  const std::vector<Combination> combinations = {
      {"A", {{1, 1.0}, {2, 1.0}}}, {"B", {{1, -1.0}, {3, 2.0}}}, {"C", {{4, 1.0}}}};
  for (const bool with_combinations : {true, false}) {
    SCOPED_TRACE(with_combinations ? "over the combinations" : "over the cases");
    const std::string whole =
        report(plane_variant(),
               truss_file(cases, with_combinations ? combinations : std::vector<Combination>{}));
    const std::vector<std::string> parts = report_parts(whole);
    const std::size_t first = with_combinations ? 4 : 0;
    const std::size_t sets = with_combinations ? 3 : 4;
    ASSERT_EQ(parts.size(), first + sets + 1);
    EXPECT_NE(parts.back().find(with_combinations ? "ENVOLVENTES SOBRE LAS COMBINACIONES"
                                                  : "ENVOLVENTES SOBRE LOS CASOS DE CARGA"),
              std::string::npos);
    std::vector<PrintedResults> printed;
    std::vector<std::string> names;
    for (std::size_t s = 0; s < sets; ++s) {
      printed.push_back(read_report(parts[first + s], false));
      names.push_back((with_combinations ? "comb. " : "caso ") + std::to_string(s + 1));
    }
    auto tables = envelope_tables(parts.back());
    // The value of every set for a row, and the entries the row must show.
    auto expect_row = [&](const EnvelopeRow& row, const std::vector<double>& values,
                          bool magnitude) {
      const std::string where = std::to_string(row.number) + " " + row.component;
      ASSERT_EQ(row.entries.size(), magnitude ? 3u : 2u) << where;
      const auto largest = std::max_element(values.begin(), values.end());
      const auto smallest = std::min_element(values.begin(), values.end());
      EXPECT_EQ(row.entries[0].first, *largest) << where;
      EXPECT_EQ(row.entries[1].first, *smallest) << where;
      // Printed values that tie may come from doubles that do not: the set
      // named prints the extreme.
      auto named = [&](const std::string& name) {
        return values[static_cast<std::size_t>(std::find(names.begin(), names.end(), name) -
                                               names.begin())];
      };
      EXPECT_EQ(named(row.entries[0].second), *largest) << where;
      EXPECT_EQ(named(row.entries[1].second), *smallest) << where;
      if (magnitude) {
        double most = 0;
        for (const double v : values) most = std::max(most, std::fabs(v));
        EXPECT_EQ(std::fabs(row.entries[2].first), most) << where;
        EXPECT_EQ(named(row.entries[2].second), row.entries[2].first) << where;
      }
    };
    ASSERT_EQ(tables["Desplazamientos"].size(), 2 * cases[0].nodes.size());
    for (const EnvelopeRow& row : tables["Desplazamientos"]) {
      const std::size_t j = row.component == "x" ? 0 : 1;
      std::vector<double> values;
      for (const auto& p : printed) {
        values.push_back(p.displacements[static_cast<std::size_t>(row.number - 1)][j]);
      }
      expect_row(row, values, true);
    }
    ASSERT_EQ(tables["Reacciones"].size(), 2 * printed[0].reactions.size());
    for (std::size_t r = 0; r < tables["Reacciones"].size(); ++r) {
      const EnvelopeRow& row = tables["Reacciones"][r];
      EXPECT_EQ(row.number, printed[0].reactions[r / 2].first);
      std::vector<double> values;
      for (const auto& p : printed) values.push_back(p.reactions[r / 2].second[r % 2]);
      expect_row(row, values, false);
    }
    ASSERT_EQ(tables["Fuerzas"].size(), cases[0].members.size());
    for (const EnvelopeRow& row : tables["Fuerzas"]) {
      std::vector<double> values;
      for (const auto& p : printed)
        values.push_back(p.axial[static_cast<std::size_t>(row.number - 1)]);
      expect_row(row, values, false);
    }
  }
}

TEST_F(LoadCases, FrameEnvelopesShowEachEndForceOfEveryMember) {
  const std::vector<ExactFrame> cases = portal_cases();
  const std::string whole =
      report(frame_variant(), frame_file(cases, {{"D + L", {{1, 1.0}, {2, 1.0}}}}));
  auto tables = envelope_tables(report_parts(whole).back());
  ASSERT_EQ(tables["Fuerzas"].size(), 6 * cases[0].members.size());
  const char* const names[] = {"N i", "V i", "M i", "N j", "V j", "M j"};
  const frame::PrintedFrame p = frame::read_frame_report(report_parts(whole)[2]);
  for (std::size_t k = 0; k < tables["Fuerzas"].size(); ++k) {
    const EnvelopeRow& row = tables["Fuerzas"][k];
    EXPECT_EQ(row.component, names[k % 6]);
    // One combination: it gives both extremes.
    const double value = p.end_forces[k / 6][k % 6];
    ASSERT_EQ(row.entries.size(), 2u);
    EXPECT_EQ(row.entries[0], std::make_pair(value, std::string("comb. 1")));
    EXPECT_EQ(row.entries[1], std::make_pair(value, std::string("comb. 1")));
  }
  ASSERT_EQ(tables["Desplazamientos"].size(), 3 * cases[0].nodes.size());
  EXPECT_EQ(tables["Desplazamientos"][2].component, "giro");
}

// A case's title is the first 80 characters of its line, as the run's is.
TEST_F(LoadCases, ATitleIsTheFirstEightyCharactersOfItsLine) {
  const std::string title =
      "Cargas de viento sobre el cordón superior, según la norma, ráfaga de 3 s";
  ASSERT_EQ(title.size(), 72u + 3);  // 72 characters, three of them of two bytes
  const std::string whole =
      report(plane_variant(), warren_truss(1).data_file("Caso primero") + "CASOS 1\n" + title +
                                  "12345678 lo que sigue no es del título\n1\n1\n2 5 0\n");
  EXPECT_NE(whole.find("     CASO DE CARGA   2: " + title + "12345678\n"), std::string::npos)
      << report_parts(whole)[1].substr(0, 200);
}

TEST_F(LoadCases, FilesWithoutBlocksAndBlankLinesAfterTheLoadsRunAsBefore) {
  const ExactTruss t = warren_cases()[0];
  const std::string plain = report(plane_variant(), t.data_file("Sin casos"));
  EXPECT_EQ(report(plane_variant(), t.data_file("Sin casos") + "\n  \n\n"), plain);
  EXPECT_EQ(plain.find("CASO DE CARGA"), std::string::npos);
  EXPECT_EQ(plain.find("ENVOLVENTES"), std::string::npos);
}

// Each refused file: the blocks after the sound case 1, the words of the
// message and the line it names.
struct Refusal {
  std::string blocks;
  std::string what;
  int line;  // from the first line of the blocks
  // The title of the case whose record is refused, which the message names.
  std::string in_case = {};
};

TEST_F(LoadCases, BadBlocksAreRefusedWithTheirLineAndCase) {
  auto expect_refused = [&](const Variant& v, const std::string& sound,
                            const std::vector<Refusal>& refusals) {
    const int base = static_cast<int>(std::count(sound.begin(), sound.end(), '\n'));
    for (const Refusal& c : refusals) {
      SCOPED_TRACE(c.blocks);
      const RunResult r = refused(v, sound + c.blocks);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.errors.rfind("? Datos no válidos: ", 0), 0u) << r.errors;
      EXPECT_NE(r.errors.find(c.what), std::string::npos) << r.errors;
      EXPECT_NE(r.errors.find("Línea " + std::to_string(base + c.line) + " del archivo d.dat"),
                std::string::npos)
          << r.errors;
      if (!c.in_case.empty()) {
        EXPECT_NE(r.errors.find("\n  En el caso de carga 2 (" + c.in_case + ")\n"),
                  std::string::npos)
            << r.errors;
      }
      EXPECT_FALSE(exists("r.res"));
    }
  };
  expect_refused(
      plane_variant(), warren_cases()[0].data_file("Caso primero"),
      {
          {"CASOS 0\n", "el número de CASOS es 0 y debe ser 1 o mayor", 1},
          {"CASOS dos\n",
           "la línea CASOS debe llevar su número de registros (CASOS 2), y lleva \"dos\"", 1},
          {"Cargas de viento\n",
           "se esperaba CASOS o COMBINACIONES y la línea dice \"CARGAS de viento\"", 1},
          {"CASOS 1\nViento\n1\n1\n40 5 0\n", "Nodo 40 fuera de rango; debe estar entre 1 y 13", 5,
           "Viento"},
          {"CASOS 1\nViento\n7\n", "el tipo de carga 7 fuera de rango; debe estar entre 1 y 4", 3,
           "Viento"},
          {"CASOS 1\nAsiento\n2\n1\n2 0 -0.01\n", "el nodo 2 no tiene apoyo en y", 5, "Asiento"},
          {"CASOS 2\nViento\n1\n1\n2 5 0\n",
           "el archivo termina donde se esperaba el título del caso "
           "de carga 3",
           5},
          {"CASOS 2\nViento\n1\n1\n2 5 0\nCOMBINACIONES 1\nD\n1\n1 1\n",
           "se esperaba el título del caso de carga 3 y la línea dice \"COMBINACIONES 1\": el número "
           "del bloque anterior promete más de lo que sigue",
           6},
          {"COMBINACIONES 1\nD\n1\n2 1.0\n",
           "un término de la combinación 1 nombra el caso 2, que no existe: hay 1 caso", 4},
          {"COMBINACIONES 1\nD\n0\n",
           "el número de términos de la combinación 1 es 0 y debe ser 1 o mayor", 3},
          {"COMBINACIONES 1\nD\n1\n1 uno\n",
           "un término de la combinación 1 debe dar el número de un caso y su factor, y dice \"1 "
           "uno\"",
           4},
          {"COMBINACIONES 1\nD\n1\n1 1.0\nCASOS 1\n",
           "se esperaba el fin del archivo: cada bloque va una vez, CASOS antes de COMBINACIONES, y la "
           "línea dice \"CASOS 1\"",
           5},
      });
  // A frame's case with its own settlements and temperatures, refused as
  // the blocks before the cases are, and the structure's blocks in a case.
  expect_refused(
      frame_variant(), portal_cases()[0].data_file("Marco"),
      {
          {"CASOS 1\nAsiento\n0\n0\nASENTAMIENTOS 1\n4 0 0 0.01\n",
           "el nodo 4 no tiene apoyo de giro (código 0)", 6, "Asiento"},
          {"CASOS 1\nCalor\n0\n0\ntemperaturas 1\n2 1.2e-5 10 15 0\n",
           "el peralte del elemento 2 es 0 y debe ser mayor que 0", 6, "Calor"},
          {"CASOS 1\nAmbos\n0\n0\nTEMPERATURAS 1\n2 1.2e-5 10 0 0.3\nASENTAMIENTOS 1\n4 0 -0.01 "
           "0\n",
           "el bloque ASENTAMIENTOS viene después de TEMPERATURAS y debe ir antes", 7, "Ambos"},
          {"CASOS 1\nDos\n0\n0\nASENTAMIENTOS 1\n4 0 -0.01 0\nasentamientos 1\n1 0 -0.01 0\n",
           "el bloque ASENTAMIENTOS viene después de ASENTAMIENTOS", 7, "Dos"},
          {"CASOS 1\nResorte\n0\n0\nRESORTES 1\n4 100 0 0\n",
           "el bloque RESORTES es de la estructura y va antes de CASOS", 5, "Resorte"},
      });
}

// The console says once, at the end of the cases, which cases were
// reported from the double-precision results: those whose runs of their
// own files say so; all of them, as a run of one case says it.
TEST_F(LoadCases, TheConsoleSaysOnceWhichCasesWereInDoublePrecision) {
  std::vector<ExactFrame> cases = portal_cases();
  cases.push_back(cases[0]);
  cases[2].member_loads.clear();  // no loads: the single precision's zeros print alike
  cases.push_back(cases[2]);
  cases[3].settlements = {{4, 0, -0.01, 0}};
  const std::string note = "se calcularon en doble precisión.";
  auto screen_of = [&](const std::string& data) {
    write_file("d.dat", data);
    const RunResult r = run(frame_variant(), "a\nd.dat\na\nr.res\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    return r.screen;
  };
  std::vector<ExactFrame> in_double;
  std::vector<int> numbers;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    if (screen_of(cases[k].data_file("Marco")).find(note) == std::string::npos) continue;
    in_double.push_back(cases[k]);
    numbers.push_back(static_cast<int>(k) + 1);
  }
  ASSERT_EQ(numbers, (std::vector<int>{1, 2, 4}));
  auto notes = [&](const std::string& screen) {
    std::vector<std::string> lines;
    for (std::size_t at = screen.find(note); at != std::string::npos;
         at = screen.find(note, at + 1)) {
      const std::size_t start = screen.rfind('\n', at) + 1;
      lines.push_back(screen.substr(start, screen.find('\n', at) - start));
    }
    return lines;
  };
  EXPECT_EQ(notes(screen_of(frame_file(cases, {{"D + L", {{1, 1}, {2, 1}}}}))),
            (std::vector<std::string>{
                "    Los resultados de los casos 1, 2 y 4 se calcularon en doble precisión."}));
  EXPECT_EQ(notes(screen_of(frame_file({cases[0], cases[2]}, {}))),
            (std::vector<std::string>{
                "    Los resultados del caso 1 se calcularon en doble precisión."}));
  EXPECT_EQ(notes(screen_of(frame_file(in_double, {}))),
            (std::vector<std::string>{"    Los resultados se calcularon en doble precisión."}));
}

// Every block is read and checked before any result is written: a file
// refused in a later case, a combination or after them shows on the
// screen what any refused record leaves there (the echo of what was read
// before, never a table of results, a case's heading or a console note),
// while the same file without its fault reports every case.
TEST_F(LoadCases, ARefusalAfterCaseOneLeavesNoResultOnTheScreen) {
  const std::string sound =
      warren_cases()[0].data_file("Caso primero") + "CASOS 2\nViento\n1\n1\n2 5 0\nNieve\n1\n1\n";
  const std::string combination = "COMBINACIONES 1\nD + V\n2\n1 1.0\n";
  struct Fault {
    std::string blocks;
    std::string what;
  };
  const Fault faults[] = {
      {"40 0 -3\n" + combination + "2 1.0\n", "Nodo 40 fuera de rango"},
      {"4 0 -3\n" + combination + "4 1.0\n", "nombra el caso 4, que no existe"},
      {"4 0 -3\n" + combination + "2 1.0\nSobra\n", "se esperaba el fin del archivo"},
  };
  write_file("d.dat", sound + "4 0 -3\n" + combination + "2 1.0\n");
  const RunResult whole = run(plane_variant(), "a\nd.dat\np\n");
  ASSERT_EQ(whole.status, 0) << whole.errors;
  EXPECT_NE(whole.screen.find("CASO DE CARGA   3: Nieve"), std::string::npos);
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.blocks);
    write_file("d.dat", sound + f.blocks);
    const RunResult r = run(plane_variant(), "a\nd.dat\np\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find(f.what), std::string::npos) << r.errors;
    EXPECT_NE(r.screen.find("Coordenada"), std::string::npos) << r.screen;
    for (const char* absent :
         {"DESPLAZAMIENTOS", "CASO DE CARGA", "MEDIO ANCHO", "doble precisión"}) {
      EXPECT_EQ(r.screen.find(absent), std::string::npos) << absent << "\n" << r.screen;
    }
  }
  // A frame's case refused in its own settlements, the same way.
  write_file("d.dat", portal_cases()[0].data_file("Marco") +
                          "CASOS 1\nAsiento\n0\n0\nASENTAMIENTOS 1\n4 0 0 0.01\n");
  const RunResult r = run(frame_variant(), "a\nd.dat\np\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("no tiene apoyo de giro"), std::string::npos) << r.errors;
  EXPECT_EQ(r.screen.find("DESPLAZAMIENTOS"), std::string::npos) << r.screen;
}

// --caso picks what the drawing shows: case N as a run of its own file
// under its title draws it, a combination by its title; a PDF has them all.
TEST_F(LoadCases, TheDrawingShowsTheCaseOrCombinationNamed) {
  if (!draw::path_refusal("x.svg").empty()) GTEST_SKIP() << "compilado sin cairo: no hay dibujos";
  const std::vector<ExactTruss> cases = warren_cases();
  write_file("d.dat", truss_file(cases, {{"1.2 D + 1.6 asiento", {{1, 1.2}, {2, 1.6}}}}));
  auto drawing = [&](const std::vector<std::string>& choice) {
    std::vector<std::string> arguments = {"--lote", "--dibujo", "x.svg"};
    arguments.insert(arguments.end(), choice.begin(), choice.end());
    arguments.insert(arguments.end(), {"d.dat", "r.res"});
    const RunResult r = run(plane_variant(), "", arguments);
    EXPECT_EQ(r.status, 0) << r.errors;
    // Cairo numbers its surfaces through the process.
    return std::regex_replace(read_file("x.svg"), std::regex("surface[0-9]+"), "surface");
  };
  const std::string first = drawing({});
  EXPECT_TRUE(drawing({"--caso", "1"}) == first);
  const std::string third = drawing({"--caso", "3"});
  const std::string combination = drawing({"--caso", "1.2 D + 1.6 asiento"});
  EXPECT_FALSE(third == first);
  EXPECT_FALSE(combination == first);
  EXPECT_FALSE(combination == third);
  write_file("d.dat", cases[2].data_file("Caso número 3"));
  EXPECT_TRUE(drawing({}) == third);

  // A PDF has every case and combination after case 1's page.
  auto pdf_pages = [&](const Variant& v) {
    const RunResult r = run(v, "", {"--lote", "--dibujo", "x.pdf", "d.dat", "r.res"});
    EXPECT_EQ(r.status, 0) << r.errors;
    const std::string pdf = read_file("x.pdf");
    const std::regex page("/Type\\s*/Page[^s]");
    return std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                         std::sregex_iterator());
  };
  write_file("d.dat", truss_file(cases, {{"1.2 D + 1.6 asiento", {{1, 1.2}, {2, 1.6}}}}));
  EXPECT_EQ(pdf_pages(plane_variant()), 1 + 3 + 1);
  write_file("d.dat", frame_file(portal_cases(), {{"A", {{1, 1.0}}}, {"B", {{2, 1.0}}}}));
  // The structure and three diagrams of each case and combination, then a
  // frame's moment envelope.
  EXPECT_EQ(pdf_pages(frame_variant()), 4 * (1 + 1 + 2) + 1);
  write_file("d.dat", portal_cases()[0].data_file("Marco"));
  EXPECT_EQ(pdf_pages(frame_variant()), 4);

  write_file("d.dat", truss_file(cases, {}));
  // The refusal follows what the run writes on the console without --caso.
  const std::string notes =
      run(plane_variant(), "", {"--lote", "--dibujo", "x.svg", "d.dat", "r.res"}).errors;
  for (const char* which : {"5", "0", "asiento"}) {
    const RunResult r = run(plane_variant(), "",
                            {"--lote", "--dibujo", "x.svg", "--caso", which, "d.dat", "r.res"});
    EXPECT_EQ(r.status, 1) << which;
    EXPECT_EQ(r.errors, notes + "PLANTR: --caso " + which +
                            ": no hay un caso de ese número ni una combinación de ese título (hay "
                            "4 casos y 0 combinaciones)\n");
  }
  const RunResult r = run(plane_variant(), "", {"--lote", "--caso", "2", "d.dat", "r.res"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, "PLANTR: --caso elige lo que dibuja --dibujo, y falta --dibujo\n");
}

}  // namespace
}  // namespace truss
