// The structure as read and its results, for the outputs beside the report.
//
// The report is written as the run goes and keeps nothing; the drawings and
// the data files (JSON, CSV) are made after the run from this record, which
// the driver fills once the results are chosen. Numbers are doubles: the
// data as read (single-precision values held exactly) and the results of
// whichever precision the report printed. Node and member numbers are those
// of the report, from 1; vectors are indexed from 0 (node n at [n - 1]).
#ifndef OUTPUTS_SOLVED_STRUCTURE_H_
#define OUTPUTS_SOLVED_STRUCTURE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/node_components.h"

namespace truss {

struct SolvedStructure {
  std::string program;  // "PLANTR", "SPACTR", "DERIZ"
  std::string title;    // as read, without trailing blanks
  std::string length_unit;
  std::string force_unit;
  int dimensions = 2;  // 2: plane (z is 0), 3: space
  // The program's node components: their count, kinds and labels.
  NodeComponents components = {};

  struct Node {
    std::array<double, 3> position{};  // x, y, z
    // Restrained components, in the node's own axes (turned by the
    // inclination where it has one).
    std::array<bool, kMaxComponents> restrained{};
    double inclination_degrees = 0.0;  // of the support plane; 0 elsewhere
    // A frame's joint where every member is hinged: no rotation of its own
    // (its displacement's rotation is not a number, JSON null).
    bool without_rotation = false;
  };
  std::vector<Node> nodes;

  struct Section {
    double area = 0.0;
    double modulus = 0.0;
    std::optional<double> inertia;  // where the program's sections have one
  };
  std::vector<Section> sections;

  struct Member {
    std::int32_t start = 0;    // node number
    std::int32_t end = 0;      // node number
    std::int32_t section = 0;  // section number
  };
  std::vector<Member> members;

  // PLANTR's load type (1 nodal loads, 2 forced displacements, 3
  // temperature changes, 4 length errors); 1 for SPACTR and DERIZ.
  int load_type = 1;
  // Load types 1 and 2: one record as read, in the node's own axes (a
  // forced displacement as the displacement, not times the support
  // stiffness); a frame's third value is a moment.
  struct NodalLoad {
    std::int32_t node = 0;
    NodeValues value{};
  };
  std::vector<NodalLoad> nodal_loads;
  // Load types 3 and 4: the record that counts for each member named
  // (coefficient and temperature change, or change of length in `first`).
  struct MemberAction {
    std::int32_t member = 0;
    double first = 0.0;
    double second = 0.0;
  };
  std::vector<MemberAction> member_actions;
  // DERIZ: loads along members, in record order (kind 1 uniform per unit
  // length, kind 2 concentrated at `distance` from the start node), positive
  // toward the member's local y. The further kinds (3 to 8, and 9 for a
  // temperature: coefficient, uniform change, difference, depth) carry
  // their record's values as read in `values` (value and distance hold the
  // first two).
  struct MemberLoad {
    std::int32_t member = 0;
    int kind = 1;
    double value = 0.0;
    double distance = 0.0;
    std::array<double, 4> values{};
  };
  std::vector<MemberLoad> member_loads;
  // DERIZ's hinges: member and released ends (1 start, 2 end, 3 both), as
  // read; and its springs: node and constants in the node's axes.
  std::vector<std::array<std::int32_t, 2>> releases;
  struct Spring {
    std::int32_t node = 0;
    NodeValues value{};
  };
  std::vector<Spring> springs;
  // And its settlements: node and settlement in the node's axes.
  std::vector<Spring> settlements;

  // The results, in global axes, as the report prints them.
  std::vector<NodeValues> displacements;  // per node
  struct Reaction {
    std::int32_t node = 0;
    NodeValues value{};
  };
  std::vector<Reaction> reactions;  // supported nodes, in node order
  // Per member, in member axes, the values its report line shows, named by
  // `member_force_labels` (the program's): for frames the axial force,
  // shear and moment at each end as they act on the member (positive toward
  // local y and counter-clockwise), start {N, V, M}, end {N, V, M}; for
  // trusses {N}. The rest 0.
  std::vector<std::array<double, 2 * kMaxComponents>> member_forces;
  std::vector<std::string> member_force_labels;
  // A frame's largest moment along each member and its distance from the
  // start node, as the report's table shows them.
  std::vector<std::array<double, 2>> largest_moments;

  bool double_precision = false;  // the report was printed from double precision
  // The largest unbalanced force of the double-precision equations at the
  // printed displacements, against the largest load or reaction.
  double relative_residual = 0.0;
  std::vector<std::string> warnings;  // as written on the console

  // A mechanism: the motion without stiffness (per node, global axes,
  // largest component 1), and the warning's first line as its title.
  bool mechanism = false;
  std::vector<NodeValues> mechanism_mode;

  // Further load cases and combinations, none without their blocks in the
  // data file; the fields above are case 1's.
  struct LoadSet;
  std::vector<LoadSet> cases;         // case 2 first
  std::vector<LoadSet> combinations;  // combination 1 first
  struct Envelopes;
  std::vector<Envelopes> envelopes;  // one where there are cases or combinations
};

// A case (its loads and results in `record`, whose load and result fields
// are the only ones filled) or a combination (its terms, and its results
// in `record`).
struct SolvedStructure::LoadSet {
  std::int32_t number = 0;
  std::string title;
  std::string label;  // as the envelopes name it: "caso 2", "comb. 1"
  std::vector<std::pair<std::int32_t, double>> terms;  // case, factor
  SolvedStructure record;
};

// Over the combinations when there are any, else over the cases: per
// value, the largest, the smallest and (displacements) the one of largest
// magnitude, with the label of the set that gives each.
struct SolvedStructure::Envelopes {
  bool over_combinations = false;
  struct Entry {
    double largest = 0.0, smallest = 0.0, magnitude = 0.0;
    std::string largest_by, smallest_by, magnitude_by;
  };
  std::vector<std::array<Entry, kMaxComponents>> displacements;  // per node, per component
  std::vector<std::pair<std::int32_t, std::array<Entry, kMaxComponents>>> reactions;
  std::vector<std::vector<Entry>> member_forces;  // per member, as a member line shows
};

}  // namespace truss

#endif  // OUTPUTS_SOLVED_STRUCTURE_H_
