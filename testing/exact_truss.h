// An independent double-precision truss solver for checking the programs.
//
// It shares nothing with the programs: supports are exact constraints (no
// penalty), the system is solved by Gaussian elimination with partial
// pivoting, and the truss is written to a data file by its own writer.
#ifndef TESTING_EXACT_TRUSS_H_
#define TESTING_EXACT_TRUSS_H_

#include <array>
#include <string>
#include <vector>

namespace truss {

struct ExactTruss {
  bool space = false;
  std::vector<std::array<double, 3>> nodes;  // x, y, z
  std::vector<std::array<int, 2>> members;   // 1-based start and end node
  struct Support {
    int node;
    std::array<int, 3> codes;  // 1 restrained, along the node's axes
    double inclination = 0;    // plane only, degrees
  };
  std::vector<Support> supports;
  std::vector<std::array<double, 2>> sections;  // area, modulus
  std::vector<int> section_of;                  // per member, 1-based
  int load_type = 1;                            // plane: 1 to 4; space: 1
  std::vector<std::array<double, 4>> loads;     // as the data file's records

  std::string data_file(const std::string& title) const;
};

struct ExactSolution {
  std::vector<std::array<double, 3>> displacements;  // global axes, per node
  std::vector<std::array<double, 3>> reactions;      // per node; 0 if free
  std::vector<bool> supported;                       // a reaction line is printed
  std::vector<double> axial;                         // per member, tension +
};

ExactSolution solve_exactly(const ExactTruss& t);

// The three tables of a results report, read back from a result file.
struct PrintedResults {
  std::vector<std::array<double, 3>> displacements;  // by node, in order
  std::vector<std::pair<int, std::array<double, 3>>> reactions;
  std::vector<double> axial;
};

PrintedResults read_report(const std::string& result_file, bool space);

// A six-panel Warren truss, statically indeterminate on three supports (the
// one at the far end inclined), with two sections, under one action of
// each load type (1 to 4).
ExactTruss warren_truss(int load_type);

// A Warren girder of `panels` panels on a pin and a roller, loaded at
// every bottom node.
ExactTruss warren_girder(int panels);

// A plane unit square without a diagonal on a pin (node 1) and a roller
// (node 2), loaded at node 3: a mechanism that sways along x.
ExactTruss swaying_square();

}  // namespace truss

#endif  // TESTING_EXACT_TRUSS_H_
