// The stiffness method shown step by step, for a student to follow.
//
// Every number comes from the double-precision model the run formed
// (check/double_model.h): the members' matrices from the element itself,
// the structure's matrix as the sum of their nodal-axis matrices over all
// the equations, restrained ones included, then the partition into free
// and restrained components, the reduced system solved by the check's own
// factors, the member end forces and the reactions, and the equilibrium
// of the whole. With further load cases the reduced system's factors,
// kept from case 1, solve each case, and a combination is the sum of its
// cases' results times their factors. The worked solution is a record of
// those numbers; its text (Spanish, plain or LaTeX) is made from the
// record.
#ifndef OUTPUTS_WORKED_SOLUTION_H_
#define OUTPUTS_WORKED_SOLUTION_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "check/double_model.h"
#include "outputs/solved_structure.h"

namespace truss {

// The most equations a worked solution is written for: a full matrix of
// more no longer reads on a page.
inline constexpr int kMostWorkedEquations = 30;

// A square or rectangular matrix, column-major, with its row and column
// heads (equation numbers, or the member's own component numbers).
struct HeadedMatrix {
  std::vector<std::int32_t> row_heads;
  std::vector<std::int32_t> column_heads;
  std::vector<double> entries;  // entries[i + j * rows]

  std::size_t rows() const { return row_heads.size(); }
  std::size_t columns() const { return column_heads.size(); }
  double operator()(std::size_t i, std::size_t j) const { return entries[i + j * rows()]; }
};

struct WorkedMember {
  std::int32_t number = 0;  // from 1
  std::int32_t start = 0, end = 0, section = 0;
  double length = 0.0;
  std::array<double, 3> cosines{};      // of the member axis, from start to end
  HeadedMatrix local;                   // k' in member axes
  HeadedMatrix transform;               // T: nodal-axis displacements to member axes
  HeadedMatrix nodal;                   // k = T' k' T, heads the member's equations
  std::vector<std::int32_t> equations;  // from 1
};

// What one load case does to a member.
struct WorkedMemberLoads {
  std::vector<double> fixed_end;  // member axes, held ends
  // Each row of the frame's member loads that acts on the member, in
  // record order (its loads, temperatures and the settlements at its ends;
  // not its hinges): the row's kind and values, and its own fixed-end
  // forces, with the member's hinges.
  struct Along {
    int kind = 1;
    std::array<double, 4> values{};
    std::vector<double> fixed_end;
  };
  std::vector<Along> along;
  int released = 0;                // a frame's hinged ends: 1 the start, 2 the end, 3 both
  std::vector<double> equivalent;  // -T' fixed_end, nodal axes, by the member's equations
  std::vector<double> end_forces;  // member axes: k' T u + fixed_end
};

// One right-hand side and its solution: case 1, or a further load case.
struct WorkedCase {
  std::int32_t number = 1;
  std::string title;        // a further case's
  SolvedStructure loading;  // its loads as read (load type, nodal loads, actions, member loads)
  std::vector<WorkedMemberLoads> members;
  std::vector<double> nodal_loads;    // per equation, nodal axes
  std::vector<double> member_loads;   // per equation: the members' -T' f
  std::vector<double> loads;          // their sum, F
  std::vector<double> prescribed;     // per equation: 0 or the forced displacement
  std::vector<double> reduced_rhs;    // per free component: F_f - K_fr u_r
  std::vector<double> displacements;  // per equation, nodal axes
  std::vector<double> reactions;      // per restrained component: (K u - F)_r
  std::vector<double> spring_forces;  // per spring of the solution: -k u
  std::vector<double> free_residual;  // per free component: (K u - F)_f
  std::vector<std::array<double, 3>> global_displacements;  // per node
  std::vector<std::array<double, 3>> global_reactions;      // per node; 0 where free
  std::array<double, 3> force_sum{};                        // loads plus reactions, global axes
  std::array<double, 3> moment_sum{};                       // about the origin (the plane: z only)
  double largest_force = 0.0;                               // of any load or reaction, for the sums
  double support_gap = 0.0;                                 // largest |reaction| / 1.0E16
};

// A combination: the sum of its cases' results times their factors.
struct WorkedCombination {
  std::int32_t number = 0;
  std::string title;
  std::vector<std::pair<std::int32_t, double>> terms;  // case, factor
  std::vector<double> displacements;                   // per equation, nodal axes
  std::vector<double> reactions;                       // per restrained component
  std::vector<double> spring_forces;                   // per spring
  std::vector<std::vector<double>> end_forces;         // per member, member axes
  std::vector<std::array<double, 3>> global_displacements;
  std::vector<std::array<double, 3>> global_reactions;
  std::array<double, 3> force_sum{};  // its loads plus its reactions, as its cases'
  std::array<double, 3> moment_sum{};
};

struct WorkedSolution {
  SolvedStructure data;  // the model as read (no results)
  int ndof = 0;
  std::int32_t equations = 0;
  // Per node (from 0) and component: its equation, from 1.
  std::vector<std::array<std::int32_t, 3>> equation_of_node;
  std::vector<std::int32_t> free;        // equations from 1, in free order
  std::vector<std::int32_t> restrained;  // equations from 1, in restrained order
  std::int32_t half_band = 0;            // of the whole matrix in this numbering
  // Where the run renumbered the nodes for a narrower band: each member's
  // equations in the run's numbering, and the half-bandwidth it gives.
  std::vector<std::vector<std::int32_t>> program_member_equations;
  std::int32_t program_half_band = 0;
  std::int32_t reduced_half_band = 0;  // of the free components' system
  std::vector<WorkedMember> members;
  HeadedMatrix stiffness;  // K over every equation, the springs on its diagonal
  // A frame's elastic supports: equation (from 1) and constant.
  std::vector<std::pair<std::int32_t, double>> springs;
  HeadedMatrix free_free, free_restrained;
  // K_ff = L D L', factored once for every case: L unit lower, in the
  // free order, and the pivots D.
  HeadedMatrix lower;
  std::vector<double> pivots;
  std::vector<WorkedCase> cases;  // case 1 first
  std::vector<WorkedCombination> combinations;
  // The reduced system as factored, for the further cases' solutions.
  std::shared_ptr<const DoubleModel> factored;
};

// The worked solution of the problem in `tables`, with `data` its record
// (record_model); `m.equations` may be at most kMostWorkedEquations. False
// where the reduced system has no stiffness somewhere (a mechanism).
bool work_solution(const ProblemTables& tables, const SolvedStructure& data,
                   WorkedSolution& solution);

// Adds the further load case `number` whose loads are those of `tables`
// (the same structure, another load table), with `loading` its record of
// them: one solution with the factors of case 1.
void work_further_case(const ProblemTables& tables, const SolvedStructure& loading,
                       std::int32_t number, const std::string& title, WorkedSolution& solution);

// Adds a combination of the cases already worked, each case named once.
void work_combination(std::int32_t number, const std::string& title,
                      const std::vector<std::pair<std::int32_t, double>>& terms,
                      WorkedSolution& solution);

// The refusal of a problem of `equations` equations, or "" when it fits.
std::string worked_solution_refusal(std::int64_t equations);

// The text of the worked solution: LaTeX when `latex`, else plain lines of
// at most 80 characters.
std::string worked_solution_text(const WorkedSolution& solution, bool latex);

// Whether `path` asks for LaTeX (it ends in ".tex").
bool wants_latex(const std::string& path);

}  // namespace truss

#endif  // OUTPUTS_WORKED_SOLUTION_H_
