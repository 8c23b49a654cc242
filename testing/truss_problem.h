// Test support: a truss as the input sections leave it, laid out in the work
// array in the order of the partition, for tests that run the analysis
// stages themselves.
#ifndef TESTING_TRUSS_PROBLEM_H_
#define TESTING_TRUSS_PROBLEM_H_

#include <array>
#include <cstdint>
#include <vector>

#include "model/work_array.h"

namespace truss {

// Node rows: x, y and the support-plane inclination (plane) or x, y, z
// (space). Support rows: node, then the codes. Load rows as typed (forced
// displacements before the 1.0E16). Member m has section
// (m - 1) % moduli.size() + 1, each of area `area`.
struct TrussProblem {
  std::vector<std::array<float, 3>> nodes;
  std::vector<std::array<int, 2>> members;
  float area = 1.0f;
  std::vector<float> moduli = {1.0f};
  std::vector<std::array<float, 4>> supports;
  std::vector<std::array<float, 4>> loads;
  int load_type = 1;  // plane only
};

// The tables of a laid-out problem and their counts, for the current
// variant; the band starts the free words.
struct LaidOutProblem {
  Word* eq;
  Word* coord;
  Word* conn;
  Word* codes;
  Word* sections;
  Word* properties;
  Word* loads;
  Word* rhs;
  Word* band;
  std::int32_t nodes;
  std::int32_t elements;
  std::int32_t section_count;
  std::int32_t load_records;
  std::int32_t equations;
  std::int32_t load_type;  // 0 for the space truss
};

// Clears `work` and lays `p` out in it.
LaidOutProblem lay_out(const TrussProblem& p, WorkArray& work);

}  // namespace truss

#endif  // TESTING_TRUSS_PROBLEM_H_
