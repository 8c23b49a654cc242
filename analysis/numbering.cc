// Reverse Cuthill-McKee over the members' graph.
#include "analysis/numbering.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace truss {
namespace {

// The members' graph: each node's neighbours, those of node n (from 0) at
// first[n] to first[n + 1].
struct Graph {
  std::vector<std::int64_t> first;
  std::vector<std::int32_t> next;
  std::int64_t degree(std::int32_t n) const { return first[n + 1] - first[n]; }
};

Graph members_graph(const IntTable& ends, std::int32_t nodes, std::int32_t elements) {
  Graph g;
  g.first.assign(static_cast<std::size_t>(nodes) + 1, 0);
  for (std::int32_t l = 1; l <= elements; ++l) {
    const std::int32_t i = ends(l, 1), j = ends(l, 2);
    if (i == j) continue;
    ++g.first[static_cast<std::size_t>(i)];
    ++g.first[static_cast<std::size_t>(j)];
  }
  for (std::size_t n = 1; n < g.first.size(); ++n) g.first[n] += g.first[n - 1];
  g.next.resize(static_cast<std::size_t>(g.first.back()));
  std::vector<std::int64_t> fill(g.first.begin(), g.first.end() - 1);
  for (std::int32_t l = 1; l <= elements; ++l) {
    const std::int32_t i = ends(l, 1) - 1, j = ends(l, 2) - 1;
    if (i == j) continue;
    g.next[static_cast<std::size_t>(fill[static_cast<std::size_t>(i)]++)] = j;
    g.next[static_cast<std::size_t>(fill[static_cast<std::size_t>(j)]++)] = i;
  }
  return g;
}

// Breadth-first levels from a root over the nodes not yet placed.
class Levels {
 public:
  explicit Levels(std::int32_t nodes) : level_(static_cast<std::size_t>(nodes), -1) {}

  // The nodes reached from `root`, level by level; `depth` the levels.
  const std::vector<std::int32_t>& from(const Graph& g, std::int32_t root,
                                        const std::vector<char>& placed, int& depth) {
    for (const std::int32_t n : reached_) level_[static_cast<std::size_t>(n)] = -1;
    reached_.assign(1, root);
    level_[static_cast<std::size_t>(root)] = 0;
    last_level_start_ = 0;
    for (std::size_t k = 0; k < reached_.size(); ++k) {
      const std::int32_t n = reached_[k];
      const int l = level_[static_cast<std::size_t>(n)];
      if (l > level_[static_cast<std::size_t>(reached_[last_level_start_])]) {
        last_level_start_ = k;
      }
      for (std::int64_t a = g.first[n]; a < g.first[n + 1]; ++a) {
        const std::int32_t m = g.next[static_cast<std::size_t>(a)];
        if (placed[static_cast<std::size_t>(m)] || level_[static_cast<std::size_t>(m)] >= 0) {
          continue;
        }
        level_[static_cast<std::size_t>(m)] = l + 1;
        reached_.push_back(m);
      }
    }
    depth = level_[static_cast<std::size_t>(reached_.back())] + 1;
    return reached_;
  }
  std::size_t last_level_start() const { return last_level_start_; }

 private:
  std::vector<int> level_;
  std::vector<std::int32_t> reached_;
  std::size_t last_level_start_ = 0;
};

// A node of the last level of the longest level structure found by
// stepping to a least-degree node of the last level while that deepens it
// (George and Liu); also the root it was reached from.
std::pair<std::int32_t, std::int32_t> pseudo_peripheral(const Graph& g, std::int32_t start,
                                                        const std::vector<char>& placed,
                                                        Levels& levels) {
  std::int32_t root = start;
  int depth = 0;
  const std::vector<std::int32_t>& reached = levels.from(g, root, placed, depth);
  for (;;) {
    std::int32_t least = reached[levels.last_level_start()];
    for (std::size_t k = levels.last_level_start(); k < reached.size(); ++k) {
      if (g.degree(reached[k]) < g.degree(least)) least = reached[k];
    }
    int further = 0;
    levels.from(g, least, placed, further);  // the levels are least's now
    if (further <= depth) return {least, root};
    root = least;
    depth = further;
  }
}

// The Cuthill-McKee order of the part reached from `root`: each node's
// unplaced neighbours after it, least degree first. `queued` is all zero
// before and after: only the part's own entries are touched, so that many
// small parts cost no more than one large one.
std::vector<std::int32_t> cuthill_mckee(const Graph& g, std::int32_t root,
                                        const std::vector<char>& placed,
                                        std::vector<char>& queued) {
  std::vector<std::int32_t> order{root};
  queued[static_cast<std::size_t>(root)] = 1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::int32_t n = order[k];
    const std::size_t begin = order.size();
    for (std::int64_t a = g.first[n]; a < g.first[n + 1]; ++a) {
      const std::int32_t m = g.next[static_cast<std::size_t>(a)];
      if (placed[static_cast<std::size_t>(m)] || queued[static_cast<std::size_t>(m)]) continue;
      queued[static_cast<std::size_t>(m)] = 1;
      order.push_back(m);
    }
    std::sort(order.begin() + static_cast<std::ptrdiff_t>(begin), order.end(),
              [&](std::int32_t a, std::int32_t b) {
                return g.degree(a) != g.degree(b) ? g.degree(a) < g.degree(b) : a < b;
              });
  }
  for (const std::int32_t n : order) queued[static_cast<std::size_t>(n)] = 0;
  return order;
}

// The widest reach of a member between the nodes of `order`, by place in it.
std::int64_t widest_reach(const Graph& g, const std::vector<std::int32_t>& order,
                          std::vector<std::int32_t>& place) {
  for (std::size_t k = 0; k < order.size(); ++k) {
    place[static_cast<std::size_t>(order[k])] = static_cast<std::int32_t>(k);
  }
  std::int64_t widest = 0;
  for (const std::int32_t n : order) {
    for (std::int64_t a = g.first[n]; a < g.first[n + 1]; ++a) {
      const std::int64_t reach = std::abs(std::int64_t{place[static_cast<std::size_t>(n)]} -
                                          place[static_cast<std::size_t>(g.next[a])]);
      widest = std::max(widest, reach);
    }
  }
  return widest;
}

// The most members at one node.
std::int64_t most_neighbours(const IntTable& ends, std::int32_t nodes, std::int32_t elements) {
  std::vector<std::int32_t> degree(static_cast<std::size_t>(nodes) + 1, 0);
  std::int64_t most = 0;
  for (std::int32_t l = 1; l <= elements; ++l) {
    const std::int32_t i = ends(l, 1), j = ends(l, 2);
    if (i == j) continue;
    most = std::max<std::int64_t>(
        {most, ++degree[static_cast<std::size_t>(i)], ++degree[static_cast<std::size_t>(j)]});
  }
  return most;
}

// Roots tried for each connected part, at most.
constexpr std::size_t kMostRoots = 2;

}  // namespace

std::vector<std::int32_t> narrow_band_order(const IntTable& ends, std::int32_t nodes,
                                            std::int32_t elements, bool thorough) {
  const Graph g = members_graph(ends, nodes, elements);
  // A part placed as narrowly as its busiest node allows is not bettered.
  const std::int64_t least = (most_neighbours(ends, nodes, elements) + 1) / 2;
  std::vector<char> placed(static_cast<std::size_t>(nodes), 0);
  std::vector<char> queued(static_cast<std::size_t>(nodes), 0);
  std::vector<std::int32_t> place(static_cast<std::size_t>(nodes), 0);
  std::vector<std::int32_t> scratch(static_cast<std::size_t>(nodes), 0);
  std::vector<std::int32_t> order;  // reversed at the end
  order.reserve(static_cast<std::size_t>(nodes));
  Levels levels(nodes), from_near(nodes);
  for (std::int32_t start = 0; start < nodes; ++start) {
    if (placed[static_cast<std::size_t>(start)]) continue;
    // From the nodes at either end of the longest level structure found,
    // the narrowest.
    const std::int32_t near = pseudo_peripheral(g, start, placed, levels).second;
    int depth = 0;
    const std::vector<std::int32_t>& reached = from_near.from(g, near, placed, depth);
    std::vector<std::int32_t> roots(
        reached.begin() + static_cast<std::ptrdiff_t>(from_near.last_level_start()), reached.end());
    roots.resize(std::min(roots.size(), thorough ? kMostRoots : 0));
    std::vector<std::int32_t> part = cuthill_mckee(g, near, placed, queued);
    std::int64_t narrowest = widest_reach(g, part, scratch);
    for (const std::int32_t root : roots) {
      if (narrowest <= least) break;
      std::vector<std::int32_t> other = cuthill_mckee(g, root, placed, queued);
      const std::int64_t reach = widest_reach(g, other, scratch);
      if (reach < narrowest) {
        part.swap(other);
        narrowest = reach;
      }
    }
    for (const std::int32_t n : part) placed[static_cast<std::size_t>(n)] = 1;
    order.insert(order.end(), part.begin(), part.end());
  }
  std::reverse(order.begin(), order.end());
  for (std::size_t k = 0; k < order.size(); ++k) {
    place[static_cast<std::size_t>(order[k])] = static_cast<std::int32_t>(k);
  }
  return place;
}

std::int64_t half_bandwidth_of(const IntTable& ends, std::int32_t elements, int ndof,
                               const std::vector<std::int32_t>& place) {
  auto at = [&](std::int32_t n) -> std::int64_t {
    return place.empty() ? n : place[static_cast<std::size_t>(n - 1)];
  };
  std::int64_t widest = -1;
  for (std::int32_t l = 1; l <= elements; ++l) {
    widest = std::max(widest, std::abs(at(ends(l, 2)) - at(ends(l, 1))));
  }
  // With no member only the diagonal column, which the supports still use.
  return widest < 0 ? 1 : ndof * (widest + 1);
}

void number_equations(Word* equation_numbers, std::int32_t nodes, int ndof,
                      const std::vector<std::int32_t>& place) {
  IntTable eq(equation_numbers, nodes);
  for (std::int32_t n = 1; n <= nodes; ++n) {
    const std::int32_t p = place.empty() ? n - 1 : place[static_cast<std::size_t>(n - 1)];
    for (int j = 1; j <= ndof; ++j) eq(n, j) = p * ndof + j;
  }
}

Numbering choose_numbering(Word* equation_numbers, Word* conn, std::int32_t nodes,
                           std::int32_t elements, int ndof, bool keep_file) {
  const IntTable ends(conn, elements);
  Numbering numbering;
  numbering.file_half_band = half_bandwidth_of(ends, elements, ndof, {});
  numbering.half_band = numbering.file_half_band;
  // A file numbered nearly as well keeps its numbering, and its report as
  // it always was: the narrower band must halve the file's, or save more
  // words than a whole work array of the usual size.
  auto worth = [&](std::int64_t narrow) {
    const std::int64_t saved = std::int64_t{nodes} * ndof * (numbering.file_half_band - narrow);
    return narrow < numbering.file_half_band &&
           (2 * narrow <= numbering.file_half_band || saved > kWorkWords);
  };
  // No order places a node's neighbours nearer than half their count away,
  // so a well-numbered file is known without looking for the order. (A
  // member given twice counts twice here, and may keep a file's numbering
  // that another order would have narrowed.)
  const std::int64_t least = ndof * ((most_neighbours(ends, nodes, elements) + 1) / 2 + 1);
  if (keep_file || !worth(least)) return numbering;
  // One root first: a file it does not better is kept without the others,
  // and a band as narrow as can be needs no others.
  std::vector<std::int32_t> place = narrow_band_order(ends, nodes, elements, false);
  std::int64_t narrow = half_bandwidth_of(ends, elements, ndof, place);
  if (!worth(narrow)) return numbering;
  if (narrow > least) {
    place = narrow_band_order(ends, nodes, elements, true);
    narrow = half_bandwidth_of(ends, elements, ndof, place);
  }
  number_equations(equation_numbers, nodes, ndof, place);
  numbering.half_band = narrow;
  numbering.renumbered = true;
  return numbering;
}

}  // namespace truss
