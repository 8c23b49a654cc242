// Reading a truss data file for the exact solver.
#include "testing/truss_data.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace truss {
namespace {

double single(double x) { return static_cast<float>(x); }

// The records of a data file, each the numbers it opens with.
class Records {
 public:
  explicit Records(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // the title
    std::getline(in, line);  // the units
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::vector<double> numbers;
      std::string word;
      while (words >> word) {
        char* end = nullptr;
        const double x = std::strtod(word.c_str(), &end);
        // Stops at the first word that is not wholly a number: "12 3.5 cm 7" keeps 12 and 3.5.
        if (end == word.c_str() || *end != '\0') break;
        numbers.push_back(single(x));
      }
      // A blank line is kept as an empty record, so it still takes a place in the sequence.
      lines_.push_back(numbers);
    }
  }

  std::vector<double> next() {
    if (at_ >= lines_.size()) throw std::runtime_error("the data file ends early");
    return lines_[at_++];
  }
  int count() { return static_cast<int>(next().at(0)); }
  // `n` numbers, over as many lines as they take.
  std::vector<double> list(int n) {
    std::vector<double> all;
    // Takes whole lines until n numbers are in hand; with n = 0 no line is consumed.
    while (static_cast<int>(all.size()) < n) {
      const std::vector<double> more = next();
      all.insert(all.end(), more.begin(), more.end());
    }
    return all;
  }

 private:
  std::vector<std::vector<double>> lines_;
  std::size_t at_ = 0;
};

}  // namespace

ExactTruss read_truss_data(const std::string& text, bool space) {
  ExactTruss t;
  t.space = space;
  const int d = space ? 3 : 2;
  Records records(text);
  const int nodes = records.count();
  const int members = records.count();
  t.nodes.resize(static_cast<std::size_t>(nodes));
  for (int k = 0; k < nodes; ++k) {
    const std::vector<double> r = records.next();
    // The record's first number is the node's own, counted from 1, so node records may come in any
    // order.
    for (int j = 0; j < d; ++j) t.nodes.at(static_cast<std::size_t>(r.at(0) - 1))[j] = r.at(j + 1);
  }
  t.members.resize(static_cast<std::size_t>(members));
  for (int k = 0; k < members; ++k) {
    const std::vector<double> r = records.next();
    t.members.at(static_cast<std::size_t>(r.at(0) - 1)) = {static_cast<int>(r.at(1)),
                                                           static_cast<int>(r.at(2))};
  }
  const int supports = records.count();
  for (int k = 0; k < supports; ++k) {
    const std::vector<double> r = records.next();
    ExactTruss::Support s{static_cast<int>(r.at(0)), {0, 0, 0}, 0.0};
    for (int j = 0; j < d; ++j) s.codes[j] = static_cast<int>(r.at(j + 1));
    // In the plane the fourth number, after the node and two codes, is an optional inclination; in
    // space that place holds the third code.
    if (!space && r.size() > 3) s.inclination = r[3];
    t.supports.push_back(s);
  }
  const int sections = records.count();
  // Sections count from 1, so 0 marks a member that no list has named.
  t.section_of.assign(static_cast<std::size_t>(members), 0);
  for (int k = 1; k <= sections; ++k) {
    const std::vector<double> r = records.next();
    t.sections.push_back({r.at(0), r.at(1)});
    // The count is read before the list, as its argument, which matches the order of the lines.
    for (const double member : records.list(records.count())) {
      t.section_of.at(static_cast<std::size_t>(member - 1)) = k;
    }
  }
  // Only plane data has a load type record; reading one for space would swallow the load count.
  t.load_type = space ? 1 : records.count();
  const int loads = records.count();
  for (int k = 0; k < loads; ++k) {
    const std::vector<double> r = records.next();
    std::array<double, 4> row{};
    // Short rows stay padded with zeros and words past the fourth are dropped.
    for (std::size_t w = 0; w < r.size() && w < row.size(); ++w) row[w] = r[w];
    t.loads.push_back(row);
  }
  return t;
}

ExactTruss as_read(ExactTruss t) {
  for (auto& p : t.nodes) {
    for (double& x : p) x = single(x);
  }
  for (auto& s : t.supports) s.inclination = single(s.inclination);
  for (auto& s : t.sections) {
    for (double& x : s) x = single(x);
  }
  for (auto& row : t.loads) {
    for (double& x : row) x = single(x);
  }
  return t;
}

}  // namespace truss
