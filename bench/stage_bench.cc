// Times each analysis stage on girders from a few panels to the largest that fits the work array.
//
// The stages run on the tables as the input sections leave them, one stage
// per benchmark, each from a copy of the work array as the stage before it
// left it. `--largest=PANELS` runs the girders on to that size, each in a
// work array of the words it needs; `--shuffled` names the nodes at random,
// so that the equations are numbered in the narrow-band order (the
// "numbering" stage finds it). After the runs the growth exponent of each stage's time against
// the member count (against N*B^2 for the solver) is printed: the slope of
// a least-squares line through log time over log size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/case_loads.h"
#include "analysis/numbering.h"
#include "analysis/results.h"
#include "analysis/solver.h"
#include "analysis/stiffness.h"
#include "analysis/supports_loads.h"
#include "channels/channel_numbers.h"
#include "channels/console.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "deriz/member_loads.h"
#include "model/partition.h"
#include "model/variant.h"
#include "model/work_array.h"
#include "plantr/plane_variant.h"

namespace {

using truss::Word;

constexpr float kSupport = 1.0e16f;  // the stiffness the programs give a support

// The options: girders past the usual work array, and shuffled nodes.
std::int32_t g_largest = 0;
bool g_shuffled = false;

// What acts on the girder: settlements are forced displacements of every
// support but the first.
enum class Actions { kNodal, kTemperature, kSettlements, kMemberLoads };

struct Case {
  const char* name;
  const truss::Variant& (*variant)();
  Actions actions;
};

const Case kCases[] = {
    {"plane_nodal", truss::plane_variant, Actions::kNodal},
    {"plane_temperature", truss::plane_variant, Actions::kTemperature},
    {"plane_settlements", truss::plane_variant, Actions::kSettlements},
    {"frame_member_loads", frame::frame_variant, Actions::kMemberLoads},
};

// A Warren girder of `panels` panels, nodes numbered across it bottom and
// top in turn, its tables laid out in the work array as the driver does.
struct Girder {
  const truss::Variant* v;
  std::int32_t nodes, elements, equations, load_records, member_loads, load_type, half_band = 0;
  truss::Partition at{};
  std::unique_ptr<truss::WorkArray> work;

  Word* table(std::int64_t start) { return work->at(start); }

  truss::ProblemTables problem() {
    return {table(at.equation_numbers),
            table(at.coordinates),
            table(at.connectivity),
            table(at.element_sections),
            table(at.section_properties),
            table(at.restraint_codes),
            table(at.loads),
            table(at.member_loads),
            nodes,
            elements,
            load_type,
            load_records,
            member_loads};
  }
};

// The equations in the order the driver takes.
void number(Girder& g) {
  truss::choose_numbering(g.table(g.at.equation_numbers), g.table(g.at.connectivity), g.nodes,
                          g.elements, g.v->ndof(), false);
}

// Whether a girder of `panels` fits the work array under `c`.
truss::PartitionCounts counts_of(const Case& c, std::int32_t panels) {
  const truss::Variant& v = c.variant();
  const std::int64_t nodes = 2 * panels + 1;
  const std::int64_t elements = 4 * panels - 1;
  const std::int64_t top_nodes = panels;
  const std::int64_t supports = panels / 8 + 1 + (panels % 8 != 0 ? 1 : 0);
  const std::int64_t load_records = c.actions == Actions::kTemperature   ? elements
                                    : c.actions == Actions::kSettlements ? supports
                                                                         : top_nodes;
  return {.nodes = nodes,
          .elements = elements,
          .equations = v.ndof() * nodes,
          .sections = 1,
          .load_records = load_records,
          .member_loads = c.actions == Actions::kMemberLoads ? elements : 0,
          .half_band = 3 * v.ndof()};
}

std::unique_ptr<Girder> lay_out(const Case& c, std::int32_t panels) {
  auto g = std::make_unique<Girder>();
  const truss::Variant& v = c.variant();
  const truss::PartitionCounts n = counts_of(c, panels);
  g->v = &v;
  g->nodes = static_cast<std::int32_t>(n.nodes);
  g->elements = static_cast<std::int32_t>(n.elements);
  g->equations = static_cast<std::int32_t>(n.equations);
  g->load_records = static_cast<std::int32_t>(n.load_records);
  g->member_loads = static_cast<std::int32_t>(n.member_loads);
  g->load_type = !v.has_load_types                    ? 0
                 : c.actions == Actions::kTemperature ? 3
                 : c.actions == Actions::kSettlements ? 2
                                                      : 1;
  g->at = truss::partition(v, n);
  g->work =
      std::make_unique<truss::WorkArray>(std::max<std::int64_t>(truss::kWorkWords, g->at.end - 1));
  const int d = v.ndof();
  // The user's name of node i of the girder laid out in order.
  std::vector<std::int32_t> named(static_cast<std::size_t>(g->nodes));
  std::iota(named.begin(), named.end(), 1);
  if (g_shuffled) std::shuffle(named.begin(), named.end(), std::mt19937(7));
  auto name = [&](std::int32_t i) { return named[static_cast<std::size_t>(i - 1)]; };

  truss::RealTable xyz(g->table(g->at.coordinates), g->nodes);
  truss::RealTable codes(g->table(g->at.restraint_codes), g->nodes);
  truss::number_equations(g->table(g->at.equation_numbers), g->nodes, d, {});
  for (std::int32_t i = 1; i <= g->nodes; ++i) {
    // Node 2k+1 is bottom node k (x = 3k), node 2k+2 the top node above
    // the middle of panel k.
    const bool bottom = i % 2 == 1;
    xyz(name(i), 1) = 1.5f * static_cast<float>(i - 1);
    xyz(name(i), 2) = bottom ? 0.0f : 2.0f;
  }
  // Pinned at the start, on rollers at every eighth bottom node and the end.
  for (std::int32_t i = 1; i <= g->nodes; i += 2) {
    const std::int32_t k = (i - 1) / 2;
    if (k == 0) codes(name(i), 1) = kSupport;
    if (k % 8 == 0 || i == g->nodes) codes(name(i), 2) = kSupport;
  }
  truss::IntTable ends(g->table(g->at.connectivity), g->elements);
  std::int32_t l = 0;
  for (std::int32_t k = 0; k < panels; ++k) {
    const std::int32_t b = 2 * k + 1;  // bottom node of the panel's start
    ends(++l, 1) = name(b), ends(l, 2) = name(b + 2);
    ends(++l, 1) = name(b), ends(l, 2) = name(b + 1);
    ends(++l, 1) = name(b + 1), ends(l, 2) = name(b + 2);
    if (k + 1 < panels) ends(++l, 1) = name(b + 1), ends(l, 2) = name(b + 3);
  }
  truss::IntVector section_of(g->table(g->at.element_sections));
  for (std::int32_t m = 1; m <= g->elements; ++m) section_of(m) = 1;
  Word* section = g->table(g->at.section_properties);
  section[0].r = 0.004f;  // area
  if (v.section_properties == 3) {
    section[1].r = 8.0e-5f;  // moment of inertia
    section[2].r = 2.0e8f;   // modulus
  } else {
    section[1].r = 2.0e8f;
  }
  Word* loads = g->table(g->at.loads);
  for (std::int32_t r = 0; r < g->load_records; ++r) {
    Word* row = loads + static_cast<std::ptrdiff_t>(r) * v.load_row_words;
    if (c.actions == Actions::kSettlements) {
      // Support r sinks 5 mm (times the support's stiffness, as read).
      const std::int32_t node = std::min(16 * r + 1, g->nodes);
      row[0].r = static_cast<float>(name(node));
      row[2].r = r == 0 ? 0.0f : -0.005f * kSupport;
    } else if (c.actions == Actions::kTemperature) {
      row[0].r = static_cast<float>(r + 1);
      row[1].r = 1.2e-5f;
      row[2].r = r % 2 == 0 ? 30.0f : -10.0f;
    } else {
      row[0].r = static_cast<float>(name(2 * r + 2));
      row[2].r = -10.0f;
    }
  }
  Word* along = g->table(g->at.member_loads);
  for (std::int32_t r = 0; r < g->member_loads; ++r) {
    Word* row = along + static_cast<std::ptrdiff_t>(r) * frame::kMemberLoadWords;
    row[0].r = static_cast<float>(r + 1);
    row[1].r = static_cast<float>(frame::kUniformLoad);
    row[2].r = -2.0f;
  }
  number(*g);
  return g;
}

// The largest girder of the case that fits the work array.
std::int32_t largest_panels(const Case& c) {
  if (g_largest > 0) return g_largest;
  std::int32_t panels = 1;
  while (truss::partition(c.variant(), counts_of(c, panels + 1)).end - 1 <= truss::kWorkWords) {
    ++panels;
  }
  return panels;
}

// The state before each stage: copies of the work array taken as the
// stages run in the driver's order.
struct Prepared {
  std::unique_ptr<Girder> girder;
  truss::WorkArray before_rigeb, before_resort, before_solve, solved;
  truss::ReportValues values;
};

void assemble(Girder& g) {
  truss::rewind(truss::kScratchUnit);
  g.half_band = 0;
  truss::RIGEB(g.table(g.at.equation_numbers), g.table(g.at.coordinates),
               g.table(g.at.connectivity), g.table(g.at.element_sections),
               g.table(g.at.section_properties), g.table(g.at.loads), g.table(g.at.load_vector),
               g.table(g.at.band), g.nodes, g.equations, 1, g.elements, g.half_band, g.load_type,
               g.load_records, g.table(g.at.member_loads), g.member_loads);
}

void add_supports_and_loads(Girder& g) {
  truss::RESORT(g.table(g.at.restraint_codes), g.table(g.at.equation_numbers), g.table(g.at.band),
                g.equations, g.half_band, g.nodes);
  if (g.load_type == 0 || g.load_type == 1 || g.load_type == 2) {
    truss::CARGAS(g.table(g.at.equation_numbers), g.table(g.at.loads), g.table(g.at.load_vector),
                  g.equations, g.nodes, g.load_records);
  }
}

Word* row_extents(Girder& g) {
  return g.table(g.at.band) + static_cast<std::ptrdiff_t>(g.equations) * g.half_band;
}

void solve(Girder& g) {
  truss::TRIA(g.equations, g.half_band, g.table(g.at.band), row_extents(g));
  truss::BACKS(g.equations, g.half_band, g.table(g.at.band), row_extents(g),
               g.table(g.at.load_vector));
}

truss::ReportValues results(Girder& g) {
  return truss::single_results(
      g.table(g.at.equation_numbers), g.table(g.at.coordinates), g.table(g.at.load_vector), g.nodes,
      g.elements, g.table(g.at.restraint_codes), g.table(g.at.loads), g.load_type, g.load_records);
}

std::string g_report_path;

std::map<std::string, std::unique_ptr<Prepared>> g_runs;

Prepared& run_of(const Case& c, std::int32_t panels) {
  const std::string key = std::string(c.name) + "/" + std::to_string(panels);
  if (!g_runs.contains(key)) g_runs.clear();  // one girder's copies held at a time
  auto& run = g_runs[key];
  if (run) return *run;
  run = std::make_unique<Prepared>();
  run->girder = lay_out(c, panels);
  Girder& g = *run->girder;
  run->before_rigeb = *g.work;
  assemble(g);
  run->before_resort = *g.work;
  add_supports_and_loads(g);
  run->before_solve = *g.work;
  solve(g);
  run->solved = *g.work;
  run->values = results(g);
  return *run;
}

// One stage and how it is timed.
struct Stage {
  const char* name;
  bool solver;  // grows with N*B^2
  void (*time)(benchmark::State& state, Prepared& run);
};

void restore(benchmark::State& state, Girder& g, const truss::WorkArray& copy) {
  state.PauseTiming();
  *g.work = copy;
  state.ResumeTiming();
}

const Stage kStages[] = {
    {"lengths", false,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       for (auto _ : state) {
         truss::check_member_lengths(g.table(g.at.coordinates), g.table(g.at.connectivity), g.nodes,
                                     g.elements);
       }
     }},
    {"numbering", false,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       for (auto _ : state) number(g);
     }},
    {"band_width", false,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       for (auto _ : state) {
         benchmark::DoNotOptimize(
             truss::connectivity_half_bandwidth(g.table(g.at.connectivity), g.elements));
       }
     }},
    {"assembly", false,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       // Assembly adds into the band and load vector: again and again
       // costs the same, so the state is set once.
       *g.work = run.before_rigeb;
       for (auto _ : state) assemble(g);
     }},
    {"supports_loads", false,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       *g.work = run.before_resort;
       for (auto _ : state) add_supports_and_loads(g);
     }},
    {"solver", true,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       for (auto _ : state) {
         restore(state, g, run.before_solve);
         solve(g);
       }
     }},
    {"member_forces", false,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       *g.work = run.solved;
       for (auto _ : state) benchmark::DoNotOptimize(results(g));
     }},
    {"double_check", false,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       *g.work = run.before_rigeb;
       for (auto _ : state) {
         truss::DoubleCheck check(g.problem());
         truss::ReportValues values = run.values;
         check.choose_results(values);
         benchmark::DoNotOptimize(values);
       }
     }},
    // What each further load case costs once the band is factored: its
    // load vector, a back-substitution, its member forces and the double
    // check's solve and choice (the girder's own loads stand for the case).
    {"further_case", false,
     [](benchmark::State& state, Prepared& run) {
       Girder& g = *run.girder;
       *g.work = run.solved;
       truss::DoubleCheck check(g.problem());
       const truss::CaseLoads loads{g.table(g.at.loads), g.load_type, g.load_records,
                                    g.table(g.at.member_loads), g.member_loads};
       for (auto _ : state) {
         const std::vector<float> fixed_ends = truss::case_load_vector(
             g.table(g.at.equation_numbers), g.table(g.at.coordinates), g.table(g.at.connectivity),
             g.table(g.at.element_sections), g.table(g.at.section_properties), g.nodes, g.equations,
             g.elements, loads, g.table(g.at.load_vector));
         truss::BACKS(g.equations, g.half_band, g.table(g.at.band), row_extents(g),
                      g.table(g.at.load_vector));
         truss::ReportValues values = truss::single_results(
             g.table(g.at.equation_numbers), g.table(g.at.coordinates), g.table(g.at.load_vector),
             g.nodes, g.elements, g.table(g.at.restraint_codes), g.table(g.at.loads), g.load_type,
             g.load_records, fixed_ends.data());
         check.solve_case(g.problem());
         check.choose_results(values);
         benchmark::DoNotOptimize(values);
       }
     }},
    {"report", false,
     [](benchmark::State& state, Prepared& run) {
       for (auto _ : state) {
         state.PauseTiming();
         truss::open_output(truss::kOutputUnit, g_report_path);
         state.ResumeTiming();
         truss::write_results(run.values);
         state.PauseTiming();
         truss::close(truss::kOutputUnit);
         state.ResumeTiming();
       }
     }},
};

// The console of the runs: the precision check's notes would fill the
// benchmark's table.
using truss::QuietConsole;

// Collects the times while showing them, then prints each stage's growth.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.benchmark_name();
      const std::string series = name.substr(0, name.rfind('/'));
      points_[series].emplace_back(r.counters.at("size").value, r.GetAdjustedRealTime());
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-40s %8s %8s %9s\n", "stage", "from", "to", "exponent");
    for (const auto& [series, points] : points_) {
      double sx = 0, sy = 0, sxx = 0, sxy = 0;
      for (const auto& [size, time] : points) {
        const double x = std::log(size), y = std::log(time);
        sx += x, sy += y, sxx += x * x, sxy += x * y;
      }
      const double n = static_cast<double>(points.size());
      const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
      std::printf("%-40s %8.0f %8.0f %9.2f\n", series.c_str(), points.front().first,
                  points.back().first, slope);
    }
  }

 private:
  std::map<std::string, std::vector<std::pair<double, double>>> points_;
};

}  // namespace

int main(int argc, char** argv) {
  // Our options first; the rest are Google Benchmark's.
  int kept = 1;
  for (int a = 1; a < argc; ++a) {
    const std::string_view arg = argv[a];
    if (arg.starts_with("--largest=")) {
      g_largest = std::stoi(std::string(arg.substr(10)));
    } else if (arg == "--shuffled") {
      g_shuffled = true;
    } else {
      argv[kept++] = argv[a];
    }
  }
  argc = kept;
  g_report_path = "/tmp/stage_bench_" + std::to_string(::getpid()) + ".res";
  QuietConsole console;
  truss::IoSystem io(console, {});
  truss::IoScope scope(io);
  truss::open_scratch(truss::kScratchUnit);
  for (const Case& c : kCases) {
    const std::int32_t largest = largest_panels(c);
    std::vector<std::int32_t> sizes;
    for (std::int32_t p = 8; p < largest; p *= 2) sizes.push_back(p);
    sizes.push_back(largest);
    for (std::int32_t panels : sizes) {
      for (const Stage& s : kStages) {
        const std::string name = std::string(c.name) + "/" + s.name + "/" + std::to_string(panels);
        benchmark::RegisterBenchmark(name.c_str(), [&c, &s, panels](benchmark::State& state) {
          truss::VariantScope scope(c.variant());
          Prepared& run = run_of(c, panels);
          s.time(state, run);
          const Girder& g = *run.girder;
          const double size = s.solver
                                  ? static_cast<double>(g.equations) * g.half_band * g.half_band
                                  : static_cast<double>(g.elements);
          state.counters["size"] = size;
          state.counters["members"] = g.elements;
        })->Unit(benchmark::kMicrosecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::remove(g_report_path.c_str());
  return 0;
}
