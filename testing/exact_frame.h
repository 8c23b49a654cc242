// An independent double-precision plane-frame solver for checking DERIZ.
//
// It shares nothing with the program: supports are exact constraints (no
// penalty), the system is solved by Gaussian elimination with partial
// pivoting, member loads become consistent nodal loads through the cubic
// shape functions of the beam (not through fixed-end formulas), and the
// frame is written to a data file by its own writer.
#ifndef TESTING_EXACT_FRAME_H_
#define TESTING_EXACT_FRAME_H_

#include <array>
#include <string>
#include <vector>

#include "testing/report_tables.h"

namespace frame {

struct ExactFrame {
  std::vector<std::array<double, 2>> nodes;  // x, y
  std::vector<std::array<int, 2>> members;   // 1-based start and end node
  struct Support {
    int node;
    std::array<int, 3> codes;  // x, y, rotation; 1 restrained, along the node's axes
    double inclination = 0;    // degrees
  };
  std::vector<Support> supports;
  std::vector<std::array<double, 3>> sections;     // area, inertia, modulus
  std::vector<int> section_of;                     // per member, 1-based
  std::vector<std::array<double, 4>> nodal_loads;  // node, fx, fy, moment (node's axes)
  // member, kind, then the kind's values: value and distance (1, 2), w1, w2,
  // a, b (3), p (4), P, a (5), M, a (6), qx, qy (7), q (8).
  std::vector<std::array<double, 6>> member_loads;
  // Hinges: member, end (1 start, 2 end, 3 both). A released end gets a
  // rotation of its own, which no other member shares (no condensation).
  std::vector<std::array<int, 2>> releases;
  // Temperatures: member, coefficient, uniform change, difference (face at
  // local -y less face at local +y), depth; as initial strain and curvature.
  std::vector<std::array<double, 5>> temperatures;
  // Springs: node, kx, ky, k of the rotation, in the node's axes, on free
  // components; a spring's reaction is its force.
  std::vector<std::array<double, 4>> springs;
  // Settlements: node, dx, dy, rotation in the node's axes, of restrained
  // components: prescribed displacements, exactly.
  std::vector<std::array<double, 4>> settlements;

  std::string data_file(const std::string& title) const;
};

struct FrameSolution {
  std::vector<std::array<double, 3>> displacements;  // global x, y, rotation
  std::vector<std::array<double, 3>> reactions;      // global; 0 where free
  std::vector<bool> supported;
  // Per member, in member axes: axial (tension +), shear, moment at the
  // start, then the same at the end.
  std::vector<std::array<double, 6>> end_forces;
};

FrameSolution solve_frame(const ExactFrame& f);

// What the loads along member `e` (from 0) add up to, in member axes: the
// force along it, the force across it and their moment about the start
// node, applied moments included.
struct LoadResultant {
  double along = 0, across = 0, moment = 0;
};
LoadResultant member_load_resultant(const ExactFrame& f, int e);

// The three tables of a DERIZ report, read back from its text.
struct PrintedFrame {
  std::vector<std::array<double, 3>> displacements;
  std::vector<std::pair<int, std::array<double, 3>>> reactions;
  std::vector<std::array<double, 6>> end_forces;
};

// The moment of the beam diagram (positive when it compresses the fibre on
// local +y) at x along member `e` (from 0) of the solution: the start's end
// forces and the loads on [0, x] about the cut, integrated numerically.
double moment_along(const ExactFrame& f, const FrameSolution& s, int e, double x);

PrintedFrame read_frame_report(const std::string& report);
// Where DERIZ's report tables start and end, for the readers of its reports.
extern const truss::ReportMarkers kFrameReportMarkers;
// The report's table of the largest moment along each member: moment and
// distance per member.
std::vector<std::array<double, 2>> read_largest_moments(const std::string& report);

}  // namespace frame

#endif  // TESTING_EXACT_FRAME_H_
