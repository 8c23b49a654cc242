// Times TRIA + BACKS against LAPACK's banded Cholesky on the band systems of truss geometries.
//
// Two LAPACKs, loaded side by side at run time so that neither's symbols
// shadow the other's: the reference LAPACK with the reference BLAS, and
// OpenBLAS on one thread. Each benchmark is one geometry at one size. Its
// time column is TRIA + BACKS alone; the counters carry the three times,
// their ratios, the rate against N*B^2, and how far the sets of
// displacements lie apart. A disagreement beyond single precision fails the
// run (exit status 1) as well as the benchmark.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/solver.h"
#include "model/partition.h"
#include "model/variant.h"
#include "model/work_array.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"

namespace {

// LAPACK's Fortran entry points (gfortran passes each character argument's
// length behind the other arguments).
using Spbtrf = void(const char* uplo, const int* n, const int* kd, float* ab, const int* ldab,
                    int* info, std::size_t uplo_length);
using Spbtrs = void(const char* uplo, const int* n, const int* kd, const int* nrhs, const float* ab,
                    const int* ldab, float* b, const int* ldb, int* info, std::size_t uplo_length);
using Dpbtrf = void(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab,
                    int* info, std::size_t uplo_length);
using Dpbtrs = void(const char* uplo, const int* n, const int* kd, const int* nrhs,
                    const double* ab, const int* ldab, double* b, const int* ldb, int* info,
                    std::size_t uplo_length);

// One LAPACK, loaded from its own files.
struct Lapack {
  Spbtrf* spbtrf = nullptr;
  Spbtrs* spbtrs = nullptr;
  Dpbtrf* dpbtrf = nullptr;
  Dpbtrs* dpbtrs = nullptr;
};

void* open_library(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "solver_bench: %s\n", dlerror());
    std::exit(2);
  }
  return library;
}

template <typename F>
F* symbol(void* library, const char* name) {
  void* f = dlsym(library, name);
  if (f == nullptr) {
    std::fprintf(stderr, "solver_bench: no %s: %s\n", name, dlerror());
    std::exit(2);
  }
  return reinterpret_cast<F*>(f);
}

Lapack lapack_of(void* library) {
  return {symbol<Spbtrf>(library, "spbtrf_"), symbol<Spbtrs>(library, "spbtrs_"),
          symbol<Dpbtrf>(library, "dpbtrf_"), symbol<Dpbtrs>(library, "dpbtrs_")};
}

Lapack g_reference;
Lapack g_openblas;

using truss::Word;

constexpr float kSupport = 1.0e16f;      // the penalty the programs add for a support
constexpr float kArea = 4000.0f;         // mm^2
constexpr float kModulus = 200.0f;       // kN/mm^2
constexpr int kMembersPerSection = 200;  // a data file lists at most 200 per section

// Displacements may lie this far apart, relative to the largest one: single
// precision with room for the growth of rounding errors that the penalty
// supports' scaling allows.
constexpr double kAgreement = 1.0e-4;

bool g_disagreement = false;

struct Truss {
  int ndof = 2;
  std::vector<std::array<float, 3>> xyz;    // by node, from 0
  std::vector<std::array<int, 2>> members;  // end nodes, from 1
  std::vector<int> restrained;              // by equation, from 0
  std::vector<float> loads;                 // by equation, from 0
  int load_records = 0;

  int add_node(float x, float y, float z = 0.0f) {
    xyz.push_back({x, y, z});
    restrained.resize(xyz.size() * ndof, 0);
    loads.resize(xyz.size() * ndof, 0.0f);
    return static_cast<int>(xyz.size());
  }
  void fix(int node, int component) { restrained[(node - 1) * ndof + component] = 1; }
  void load(int node, int component, float force) { loads[(node - 1) * ndof + component] += force; }
};

// Long girders are continuous over pinned piers and towers are anchored at
// regular levels, so that the condition of the system stays that of one
// span or one segment: a free chain of thousands of panels is so slender,
// along its length as well as across, that no single-precision solution of
// it means anything, and the two solvers could not be compared.
constexpr int kPanelsPerSpan = 8;
constexpr int kBaysPerAnchorLevel = 4;

// Warren girder of `panels` panels, numbered as the sample data: bottom
// nodes odd, top nodes even; a pin under every pier, a roller at the
// right end.
Truss warren(int panels) {
  Truss t;
  t.ndof = 2;
  for (int k = 0; k <= panels; ++k) {
    t.add_node(4000.0f * k, 0.0f);
    if (k < panels) t.add_node(4000.0f * k + 2000.0f, 3000.0f);
  }
  const int nodes = 2 * panels + 1;
  for (int i = 1; i + 2 <= nodes; ++i) t.members.push_back({i, i + 2});  // chords
  for (int i = 1; i + 1 <= nodes; ++i) t.members.push_back({i, i + 1});  // diagonals
  for (int k = 0; k <= panels; k += kPanelsPerSpan) {
    t.fix(2 * k + 1, 0);
    t.fix(2 * k + 1, 1);
  }
  t.fix(nodes, 1);
  for (int i = 2; i <= nodes; i += 2) {
    t.load(i, 1, -40.0f);
    ++t.load_records;
  }
  return t;
}

// Pratt girder: verticals at every panel point, diagonals falling towards
// mid-span of each span, bottom node 2k+1 under top node 2k+2; supported
// as the Warren girder.
Truss pratt(int panels) {
  Truss t;
  t.ndof = 2;
  for (int k = 0; k <= panels; ++k) {
    t.add_node(3000.0f * k, 0.0f);
    t.add_node(3000.0f * k, 4000.0f);
  }
  for (int k = 0; k < panels; ++k) {
    const int b = 2 * k + 1;  // bottom node at panel point k
    t.members.push_back({b, b + 2});
    t.members.push_back({b + 1, b + 3});
    if (2 * (k % kPanelsPerSpan) < kPanelsPerSpan) {
      t.members.push_back({b + 1, b + 2});
    } else {
      t.members.push_back({b, b + 3});
    }
  }
  for (int k = 0; k <= panels; ++k) t.members.push_back({2 * k + 1, 2 * k + 2});
  for (int k = 0; k <= panels; k += kPanelsPerSpan) {
    t.fix(2 * k + 1, 0);
    t.fix(2 * k + 1, 1);
  }
  t.fix(2 * panels + 1, 1);
  for (int k = 1; k < panels; ++k) {
    t.load(2 * k + 1, 1, -60.0f);
    ++t.load_records;
  }
  return t;
}

// Square lattice tower of `bays` bays: four corner nodes per level, numbered
// level by level; verticals, one diagonal per face and bay, a ring and both
// plan diagonals at every level; the corners of the base and of every
// anchor level are held, the top carries wind and weight.
Truss tower(int bays) {
  Truss t;
  t.ndof = 3;
  const float corner[4][2] = {{2000, 2000}, {-2000, 2000}, {-2000, -2000}, {2000, -2000}};
  for (int level = 0; level <= bays; ++level) {
    for (const auto& c : corner) t.add_node(c[0], c[1], 4000.0f * level);
  }
  for (int level = 0; level <= bays; ++level) {
    const int first = 4 * level + 1;
    for (int m = 0; m < 4; ++m) t.members.push_back({first + m, first + (m + 1) % 4});
    t.members.push_back({first, first + 2});
    t.members.push_back({first + 1, first + 3});
    if (level == bays) break;
    for (int m = 0; m < 4; ++m) {
      t.members.push_back({first + m, first + 4 + m});
      t.members.push_back({first + m, first + 4 + (m + 1) % 4});
    }
  }
  for (int level = 0; level < bays; level += kBaysPerAnchorLevel) {
    for (int m = 1; m <= 4; ++m) {
      for (int c = 0; c < 3; ++c) t.fix(4 * level + m, c);
    }
  }
  for (int m = 1; m <= 4; ++m) {
    const int node = 4 * bays + m;
    t.load(node, 0, 10.0f);
    t.load(node, 2, -40.0f);
    ++t.load_records;
  }
  return t;
}

// The band system as the programs build it: upper half-band by equation,
// leading dimension the equation count, supports as penalties on the
// diagonal. Equation of component c of node i: ndof * (i - 1) + c + 1.
struct BandSystem {
  int n = 0;
  int b = 0;
  std::vector<float> band;
  std::vector<float> loads;
};

BandSystem assemble(const Truss& t) {
  BandSystem s;
  const int d = t.ndof;
  s.n = static_cast<int>(t.xyz.size()) * d;
  int reach = 0;
  for (const auto& m : t.members) reach = std::max(reach, std::abs(m[1] - m[0]));
  s.b = d * (reach + 1);
  s.band.assign(static_cast<std::size_t>(s.n) * s.b, 0.0f);
  for (const auto& m : t.members) {
    const auto& a = t.xyz[m[0] - 1];
    const auto& e = t.xyz[m[1] - 1];
    float squares = 0.0f;
    for (int c = 0; c < d; ++c) squares += (e[c] - a[c]) * (e[c] - a[c]);
    const float length = std::sqrt(squares);
    const float axial = kModulus * kArea / length;
    float cosine[6];
    int equation[6];
    for (int c = 0; c < d; ++c) {
      cosine[c] = cosine[d + c] = (e[c] - a[c]) / length;
      equation[c] = d * (m[0] - 1) + c + 1;
      equation[d + c] = d * (m[1] - 1) + c + 1;
    }
    for (int i = 0; i < 2 * d; ++i) {
      for (int j = i; j < 2 * d; ++j) {
        const float sign = (i < d) == (j < d) ? 1.0f : -1.0f;
        const int p = equation[i];
        const int q = equation[j];
        const int r = std::min(p, q);
        const int c = std::abs(q - p) + 1;
        s.band[static_cast<std::size_t>(r - 1) + static_cast<std::size_t>(c - 1) * s.n] +=
            sign * axial * cosine[i] * cosine[j];
      }
    }
  }
  for (int r = 0; r < s.n; ++r) {
    if (t.restrained[r]) s.band[r] += kSupport;
  }
  s.loads = t.loads;
  return s;
}

// Words of the work array that the program would need for this truss.
std::int64_t words_needed(const Truss& t, int half_band) {
  const truss::Variant& v = t.ndof == 2 ? truss::plane_variant() : truss::space_variant();
  const std::int64_t e = static_cast<std::int64_t>(t.members.size());
  return truss::words_needed(v, static_cast<std::int64_t>(t.xyz.size()), e,
                             (e + kMembersPerSection - 1) / kMembersPerSection,
                             std::max(t.load_records, 1), half_band);
}

// LAPACK's lower band storage: AB(c, r) = K(r + c - 1, r), which is entry
// (r, c) of the programs' band by symmetry.
void to_lapack(const BandSystem& s, float* ab) {
  for (int c = 0; c < s.b; ++c) {
    for (int r = 0; r < s.n; ++r) {
      ab[c + static_cast<std::size_t>(r) * s.b] = s.band[r + static_cast<std::size_t>(c) * s.n];
    }
  }
}

std::vector<float> solve_with_tria(const BandSystem& s) {
  std::vector<Word> band(s.band.size()), extents(s.n), v(s.n);
  std::memcpy(band.data(), s.band.data(), s.band.size() * sizeof(float));
  std::memcpy(v.data(), s.loads.data(), s.loads.size() * sizeof(float));
  truss::TRIA(s.n, s.b, band.data(), extents.data());
  truss::BACKS(s.n, s.b, band.data(), extents.data(), v.data());
  std::vector<float> x(s.n);
  std::memcpy(x.data(), v.data(), x.size() * sizeof(float));
  return x;
}

// Returns the LAPACK status (0 when the matrix is positive definite).
int solve_with_spbtrs(const Lapack& lapack, const BandSystem& s, std::vector<float>& x) {
  std::vector<float> ab(s.band.size());
  to_lapack(s, ab.data());
  x = s.loads;
  const int kd = s.b - 1, one = 1;
  int info = 0;
  lapack.spbtrf("L", &s.n, &kd, ab.data(), &s.b, &info, 1);
  if (info == 0) lapack.spbtrs("L", &s.n, &kd, &one, ab.data(), &s.b, x.data(), &s.n, &info, 1);
  return info;
}

// The same single-precision system solved in double precision: the yardstick
// for the error of each single-precision solver.
int solve_in_double(const BandSystem& s, std::vector<double>& x) {
  std::vector<float> single(s.band.size());
  to_lapack(s, single.data());
  std::vector<double> ab(single.begin(), single.end());
  x.assign(s.loads.begin(), s.loads.end());
  const int kd = s.b - 1, one = 1;
  int info = 0;
  g_reference.dpbtrf("L", &s.n, &kd, ab.data(), &s.b, &info, 1);
  if (info == 0) {
    g_reference.dpbtrs("L", &s.n, &kd, &one, ab.data(), &s.b, x.data(), &s.n, &info, 1);
  }
  return info;
}

// max |x - y| / max |y|.
template <typename X, typename Y>
double relative_distance(const std::vector<X>& x, const std::vector<Y>& y) {
  double apart = 0.0, largest = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    apart = std::max(apart, std::fabs(static_cast<double>(x[i]) - static_cast<double>(y[i])));
    largest = std::max(largest, std::fabs(static_cast<double>(y[i])));
  }
  return largest > 0.0 ? apart / largest : apart;
}

struct Problem {
  std::string name;
  BandSystem system;
  std::int64_t words;  // of the work array, were it a data file
};

// Whether `x` agrees with TRIA/BACKS's `ours`; tells where it does not.
bool agrees(const Problem& p, const char* whose, const std::vector<float>& ours,
            const std::vector<float>& x, const std::vector<double>& exact) {
  const double apart = relative_distance(ours, x);
  bool finite = true;
  for (float value : ours) finite = finite && std::isfinite(value);
  if (finite && apart <= kAgreement) return true;
  std::fprintf(stderr,
               "%s: TRIA/BACKS and %s differ by %.3g of the largest displacement"
               " (%.3g and %.3g from double precision)\n",
               p.name.c_str(), whose, apart, relative_distance(ours, exact),
               relative_distance(x, exact));
  return false;
}

// Seconds of one factorisation and solution by `lapack`, from the
// programs' band `s` laid out afresh.
double time_lapack(const Lapack& lapack, const BandSystem& s, std::vector<float>& ab,
                   std::vector<float>& x) {
  using Clock = std::chrono::steady_clock;
  to_lapack(s, ab.data());
  std::copy(s.loads.begin(), s.loads.end(), x.begin());
  const int kd = s.b - 1, one = 1;
  int status = 0;
  const auto t0 = Clock::now();
  lapack.spbtrf("L", &s.n, &kd, ab.data(), &s.b, &status, 1);
  lapack.spbtrs("L", &s.n, &kd, &one, ab.data(), &s.b, x.data(), &s.n, &status, 1);
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void solve_both(benchmark::State& state, const Problem& p) {
  const BandSystem& s = p.system;
  const std::size_t entries = s.band.size();

  // Agreement first, outside the timed loop.
  const std::vector<float> ours = solve_with_tria(s);
  std::vector<float> reference, openblas;
  std::vector<double> exact;
  const int info = solve_with_spbtrs(g_reference, s, reference);
  const int openblas_info = solve_with_spbtrs(g_openblas, s, openblas);
  const int double_info = solve_in_double(s, exact);
  if (info != 0 || openblas_info != 0 || double_info != 0) {
    g_disagreement = true;
    state.SkipWithError("LAPACK finds the matrix not positive definite");
    return;
  }
  if (!agrees(p, "the reference spbtrs", ours, reference, exact) ||
      !agrees(p, "OpenBLAS's spbtrs", ours, openblas, exact)) {
    g_disagreement = true;
    state.SkipWithError("TRIA/BACKS and spbtrs disagree");
    return;
  }

  std::vector<Word> band(entries), extents(s.n), v(s.n);
  std::vector<float> ab(entries), x(s.n);
  double solver_seconds = 0.0, reference_seconds = 0.0, openblas_seconds = 0.0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    std::memcpy(band.data(), s.band.data(), entries * sizeof(float));
    std::memcpy(v.data(), s.loads.data(), s.loads.size() * sizeof(float));
    const auto t0 = Clock::now();
    truss::TRIA(s.n, s.b, band.data(), extents.data());
    truss::BACKS(s.n, s.b, band.data(), extents.data(), v.data());
    benchmark::ClobberMemory();
    const double solver = std::chrono::duration<double>(Clock::now() - t0).count();
    reference_seconds += time_lapack(g_reference, s, ab, x);
    openblas_seconds += time_lapack(g_openblas, s, ab, x);
    solver_seconds += solver;
    state.SetIterationTime(solver);
  }
  const double iterations = static_cast<double>(state.iterations());
  const double solver = solver_seconds / iterations;
  const double lapack = reference_seconds / iterations;
  const double fast = openblas_seconds / iterations;
  const double nb2 = static_cast<double>(s.n) * s.b * s.b;
  state.counters["N"] = s.n;
  state.counters["B"] = s.b;
  state.counters["words"] = static_cast<double>(p.words);
  state.counters["solver_us"] = solver * 1e6;
  state.counters["lapack_us"] = lapack * 1e6;
  state.counters["openblas_us"] = fast * 1e6;
  state.counters["solver/lapack"] = solver / lapack;
  state.counters["solver/openblas"] = solver / fast;
  state.counters["solver/fastest"] = solver / std::min(lapack, fast);
  state.counters["solver_NB2/s"] = nb2 / solver;
  state.counters["apart"] =
      std::max(relative_distance(ours, reference), relative_distance(ours, openblas));
  state.counters["err_solver"] = relative_distance(ours, exact);
  state.counters["err_lapack"] = relative_distance(reference, exact);
  state.counters["err_openblas"] = relative_distance(openblas, exact);
}

struct Geometry {
  const char* name;
  std::function<Truss(int)> build;
  int equations_per_step;  // roughly, per unit of the size parameter
};

// The sizes of one geometry: the largest that fits the default work array and a
// quarter of it, then growing to a hundred thousand equations.
std::vector<int> sizes(const Geometry& g) {
  int fitting = 1;
  while (true) {
    const Truss t = g.build(fitting + 1);
    int reach = 0;
    for (const auto& m : t.members) reach = std::max(reach, std::abs(m[1] - m[0]));
    if (words_needed(t, t.ndof * (reach + 1)) > truss::kWorkWords) break;
    ++fitting;
  }
  std::vector<int> out = {std::max(1, fitting / 4), fitting};
  for (int equations : {3000, 10000, 30000, 100000}) {
    const int step = std::max(fitting + 1, equations / g.equations_per_step);
    if (step > out.back()) out.push_back(step);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // The reference BLAS first, by its own path: the reference LAPACK then
  // takes it for its libblas.so.3, whatever the system's choice of BLAS.
  open_library(REFERENCE_BLAS);
  g_reference = lapack_of(open_library(REFERENCE_LAPACK));
  void* openblas = open_library(OPENBLAS);
  g_openblas = lapack_of(openblas);
  symbol<void(int)>(openblas, "openblas_set_num_threads")(1);
  const char* coretype = std::getenv("OPENBLAS_CORETYPE");
  std::printf("OpenBLAS: %s, kernel %s, 1 thread (OPENBLAS_CORETYPE %s)\n",
              symbol<char*()>(openblas, "openblas_get_config")(),
              symbol<char*()>(openblas, "openblas_get_corename")(),
              coretype != nullptr ? coretype : "unset");
  const Geometry geometries[] = {
      {"warren", warren, 4},
      {"pratt", pratt, 4},
      {"tower", tower, 12},
  };
  for (const Geometry& g : geometries) {
    for (int size : sizes(g)) {
      const Truss t = g.build(size);
      auto problem = std::make_shared<Problem>();
      problem->system = assemble(t);
      problem->words = words_needed(t, problem->system.b);
      problem->name = std::string(g.name) + "/N:" + std::to_string(problem->system.n) +
                      "/B:" + std::to_string(problem->system.b);
      benchmark::RegisterBenchmark(
          problem->name.c_str(),
          [problem](benchmark::State& state) { solve_both(state, *problem); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_disagreement ? 1 : 0;
}
