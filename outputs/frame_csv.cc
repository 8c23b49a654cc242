// DERIZ's further CSV tables, from the record of the solved frame.
#include "outputs/frame_csv.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "outputs/data_output.h"

namespace truss {
namespace {

// Builds in memory the tables that only some records need, each paired with the suffix of its
// file, and leaves the writing to the caller. A table with nothing to say is left out of the
// result. Those that depend on a case or combination walk the same list of sets and collect their
// rows in a shared table class, which adds the label column where the record has envelopes.
constexpr const char* kReleases = "-articulaciones.csv";
constexpr const char* kSprings = "-resortes.csv";
constexpr const char* kSettlements = "-asentamientos.csv";
constexpr const char* kTemperatures = "-temperaturas.csv";
constexpr const char* kLargestMoments = "-momentos-mayores.csv";

// The record's sets of loads and results, case 1 first: the cases (with
// their loads), then, where results are wanted, the combinations.
struct Set {
  // Both pointers are borrowed from the record, or from a static string for case 1, so a Set must
  // not outlive the record.
  const std::string* label;
  const SolvedStructure* record;
};
std::vector<Set> sets_of(const SolvedStructure& r, bool with_combinations) {
  // Static because the returned sets point to it after this function has ended.
  static const std::string first = "caso 1";
  std::vector<Set> sets = {{&first, &r}};
  // Taken by reference, so that the addresses are those of the record's own elements and not of a
  // copy that ends with the loop.
  for (const SolvedStructure::LoadSet& set : r.cases) sets.push_back({&set.label, &set.record});
  if (with_combinations) {
    for (const SolvedStructure::LoadSet& set : r.combinations) {
      sets.push_back({&set.label, &set.record});
    }
  }
  return sets;
}

// A table whose rows belong to a case or a combination: labelled, as the
// result tables are, where the data file has further sets.
class SetTable {
 public:
  SetTable(const SolvedStructure& r, const std::string& header)
      : labelled_(!r.envelopes.empty()), text_((labelled_ ? "resultado," : "") + header + "\n") {}
  void row(const Set& set, const std::string& number, const double* values, std::size_t count) {
    std::string line = (labelled_ ? *set.label + "," : "") + number;
    // Reads count numbers from the pointer; the caller keeps that count in step with the header's
    // columns.
    for (std::size_t c = 0; c < count; ++c) line += "," + csv_number(values[c]);
    text_ += line + "\n";
    ++rows_;
  }
  // Counts rows rather than testing the text, which holds the header from the start.
  bool empty() const { return rows_ == 0; }
  std::string text() const { return text_; }

 private:
  // Must stay declared before text_, whose initializer reads it.
  bool labelled_;
  std::string text_;
  std::size_t rows_ = 0;
};

// A spring's force per component, in the node's axes as its constants are:
// the reaction there (a spring holds only free components, so all of the
// component's reaction is the spring's), 0 where no spring acts.
NodeValues spring_forces(const SolvedStructure& r, const SolvedStructure& set,
                         const SolvedStructure::Spring& spring) {
  // Starts at zero, which is the answer for a node with no reaction in this set.
  NodeValues forces = {};
  for (const SolvedStructure::Reaction& reaction : set.reactions) {
    if (reaction.node != spring.node) continue;
    forces = reaction.value;
    // Nodes are numbered from 1, and the inclination is read from the main record, not from the
    // set.
    const double degrees = r.nodes[static_cast<std::size_t>(spring.node - 1)].inclination_degrees;
    if (degrees != 0.0) {
      const double theta = degrees * std::numbers::pi / 180.0;
      const double c = std::cos(theta), s = std::sin(theta);
      // Turns the first two components into the node's axes; any third, a moment, is unchanged. At
      // 90 degrees the first becomes the old second, and the second the old first with its sign
      // reversed. Both lines read reaction.value, because forces[0] is already overwritten when
      // the second is worked out.
      forces[0] = reaction.value[0] * c + reaction.value[1] * s;
      forces[1] = -reaction.value[0] * s + reaction.value[1] * c;
    }
  }
  for (std::size_t j = 0; j < forces.size(); ++j) {
    // Done after the turn, since the spring's constants are given in the turned axes.
    if (spring.value[j] == 0.0) forces[j] = 0.0;
  }
  return forces;
}

}  // namespace

std::vector<CsvFile> csv_frame_tables(const SolvedStructure& r) {
  std::vector<CsvFile> files;
  const auto components = static_cast<std::size_t>(r.components.count);
  if (!r.releases.empty()) {
    std::string text = "elemento,extremo\n";
    for (const auto& [member, ends] : r.releases) {
      text += std::to_string(member) + "," + std::to_string(ends) + "\n";
    }
    files.push_back({kReleases, text});
  }
  if (!r.springs.empty()) {
    SetTable table(r, "nodo,kx,ky,kgiro,fuerza_x,fuerza_y,momento");
    for (const Set& set : sets_of(r, true)) {
      for (const SolvedStructure::Spring& spring : r.springs) {
        double values[2 * kMaxComponents];
        // The springs come from the main record and the reactions from each set, so the constants
        // repeat from set to set while the forces change.
        const NodeValues forces = spring_forces(r, *set.record, spring);
        for (std::size_t j = 0; j < components; ++j) {
          values[j] = spring.value[j];
          // Constants fill the first half and forces the second: with three components, values[0]
          // to values[2] and then values[3] to values[5], as the header orders them.
          values[components + j] = forces[j];
        }
        table.row(set, std::to_string(spring.node), values, 2 * components);
      }
    }
    files.push_back({kSprings, table.text()});
  }
  SetTable settlements(r, "nodo,dx,dy,giro");
  SetTable temperatures(r, "elemento,coeficiente,cambio_uniforme,diferencia,peralte");
  // Combinations are passed over here, as these two tables list what was applied in each case, not
  // results.
  for (const Set& set : sets_of(r, false)) {
    for (const SolvedStructure::Spring& settlement : set.record->settlements) {
      settlements.row(set, std::to_string(settlement.node), settlement.value.data(), components);
    }
    for (const SolvedStructure::MemberLoad& load : set.record->member_loads) {
      if (load.kind != 9) continue;
      temperatures.row(set, std::to_string(load.member), load.values.data(), load.values.size());
    }
  }
  // Both tables were begun before it was known whether any set had rows for them; one with only
  // its header is dropped.
  if (!settlements.empty()) files.push_back({kSettlements, settlements.text()});
  if (!temperatures.empty()) files.push_back({kTemperatures, temperatures.text()});
  // Case 1 alone decides whether this table exists; the rows then come from each set.
  if (!r.largest_moments.empty()) {
    SetTable table(r, "elemento,momento,distancia");
    for (const Set& set : sets_of(r, true)) {
      const auto& moments = set.record->largest_moments;
      for (std::size_t l = 0; l < moments.size(); ++l) {
        table.row(set, std::to_string(l + 1), moments[l].data(), moments[l].size());
      }
    }
    files.push_back({kLargestMoments, table.text()});
  }
  return files;
}

std::vector<std::string> csv_frame_suffixes() {
  // Lists every suffix, whether or not a given record yields that table, so a table added above
  // needs its suffix here too.
  return {kReleases, kSprings, kSettlements, kTemperatures, kLargestMoments};
}

}  // namespace truss
