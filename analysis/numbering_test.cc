// The narrow-band order on graphs whose best band is known.
#include "analysis/numbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace truss {
namespace {

using Members = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The connectivity table of `members`, column by column.
std::vector<Word> table_of(const Members& members) {
  std::vector<Word> conn(2 * members.size() + 1);
  for (std::size_t l = 0; l < members.size(); ++l) {
    conn[l].i = members[l].first;
    conn[members.size() + l].i = members[l].second;
  }
  return conn;
}

// The same members with node n called shuffled[n - 1].
Members renamed(const Members& members, std::int32_t nodes, unsigned seed) {
  std::vector<std::int32_t> name(static_cast<std::size_t>(nodes));
  std::iota(name.begin(), name.end(), 1);
  std::shuffle(name.begin(), name.end(), std::mt19937(seed));
  Members out;
  for (const auto& [i, j] : members) {
    out.push_back({name[static_cast<std::size_t>(i - 1)], name[static_cast<std::size_t>(j - 1)]});
  }
  return out;
}

Members path(std::int32_t nodes) {
  Members m;
  for (std::int32_t n = 1; n < nodes; ++n) m.push_back({n, n + 1});
  return m;
}

// A Warren girder of `panels` panels, bottom and top chord nodes alternating.
Members warren(std::int32_t panels) {
  Members m;
  for (std::int32_t p = 0; p < panels; ++p) {
    const std::int32_t bottom = 2 * p + 1, top = 2 * p + 2, next = 2 * p + 3;
    m.push_back({bottom, next});
    m.push_back({bottom, top});
    m.push_back({top, next});
    if (p + 1 < panels) m.push_back({top, top + 2});
  }
  return m;
}

// A tower of square levels, four nodes a level, each face braced.
Members tower(std::int32_t levels) {
  Members m;
  for (std::int32_t l = 0; l < levels; ++l) {
    const std::int32_t a = 4 * l + 1;
    for (std::int32_t k = 0; k < 4; ++k) m.push_back({a + k, a + (k + 1) % 4});
    if (l + 1 == levels) break;
    for (std::int32_t k = 0; k < 4; ++k) {
      m.push_back({a + k, a + 4 + k});
      m.push_back({a + k, a + 4 + (k + 1) % 4});
    }
  }
  return m;
}

std::int32_t nodes_of(const Members& members) {
  std::int32_t n = 0;
  for (const auto& [i, j] : members) n = std::max({n, i, j});
  return n;
}

struct KnownBand {
  const char* name;
  Members members;
  int ndof;
  std::int64_t natural;  // the half-bandwidth of the natural numbering
  std::int64_t found;    // the narrow-band order's
};

// The path's and the girder's natural bands are the narrowest there are;
// on the tower the level structures cut across the levels and reach one
// node further than the natural numbering.
TEST(NarrowBandOrder, GivesShuffledGraphsBackTheirNaturalBand) {
  const KnownBand cases[] = {
      {"path of 500", path(500), 2, 4, 4},
      {"Warren girder of 300 panels", warren(300), 2, 6, 6},
      {"Warren frame of 300 panels", warren(300), 3, 9, 9},
      {"tower of 200 levels", tower(200), 3, 18, 21},
  };
  for (const KnownBand& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t nodes = nodes_of(c.members);
    const auto elements = static_cast<std::int32_t>(c.members.size());
    std::vector<Word> natural = table_of(c.members);
    EXPECT_EQ(half_bandwidth_of(IntTable(natural.data(), elements), elements, c.ndof, {}),
              c.natural);
    for (unsigned seed = 1; seed <= 3; ++seed) {
      std::vector<Word> conn = table_of(renamed(c.members, nodes, seed));
      const IntTable ends(conn.data(), elements);
      EXPECT_GT(half_bandwidth_of(ends, elements, c.ndof, {}), 10 * c.natural);
      const std::vector<std::int32_t> place = narrow_band_order(ends, nodes, elements);
      EXPECT_EQ(half_bandwidth_of(ends, elements, c.ndof, place), c.found) << "seed " << seed;
    }
  }
}

TEST(NarrowBandOrder, PlacesEveryNodeOnceAcrossSeparatePartsAndLoneNodes) {
  // Two shuffled girders side by side, and nodes no member reaches.
  Members members = renamed(warren(40), 82, 7);
  for (const auto& [i, j] : renamed(warren(40), 82, 8)) members.push_back({i + 85, j + 85});
  const std::int32_t nodes = 170;  // 83 to 85 and 168 to 170 alone
  const auto elements = static_cast<std::int32_t>(members.size());
  std::vector<Word> conn = table_of(members);
  const IntTable ends(conn.data(), elements);
  std::vector<std::int32_t> place = narrow_band_order(ends, nodes, elements);
  EXPECT_EQ(half_bandwidth_of(ends, elements, 2, place), 6);
  std::sort(place.begin(), place.end());
  for (std::int32_t k = 0; k < nodes; ++k) ASSERT_EQ(place[static_cast<std::size_t>(k)], k);
}

// The equation table of `nodes` nodes as the input leaves it.
std::vector<Word> user_equations(std::int32_t nodes, int ndof) {
  std::vector<Word> eq(static_cast<std::size_t>(nodes * ndof));
  number_equations(eq.data(), nodes, ndof, {});
  return eq;
}

TEST(ChooseNumbering, RenumbersOnlyWhenTheBandNarrowsAndNotWhenKept) {
  const std::int32_t nodes = 202;
  const Members girder = warren(100);
  const auto elements = static_cast<std::int32_t>(girder.size());
  std::vector<Word> well = table_of(girder);
  std::vector<Word> shuffled = table_of(renamed(girder, nodes, 3));
  struct Case {
    const char* name;
    std::vector<Word>* conn;
    bool keep;
    bool renumbered;
  };
  const Case cases[] = {{"well numbered", &well, false, false},
                        {"shuffled", &shuffled, false, true},
                        {"shuffled, kept", &shuffled, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Word> eq = user_equations(nodes, 3);
    const std::vector<Word> before = eq;
    const Numbering n = choose_numbering(eq.data(), c.conn->data(), nodes, elements, 3, c.keep);
    const IntTable ends(c.conn->data(), elements);
    EXPECT_EQ(n.file_half_band, half_bandwidth_of(ends, elements, 3, {}));
    EXPECT_EQ(n.renumbered, c.renumbered);
    const IntTable table(eq.data(), nodes);
    if (!c.renumbered) {
      EXPECT_EQ(n.half_band, n.file_half_band);
      for (std::size_t k = 0; k < eq.size(); ++k) ASSERT_EQ(eq[k].i, before[k].i);
      continue;
    }
    EXPECT_EQ(n.half_band, 9);
    // The table's band is the one reported, and each equation is one
    // node's, its components in order.
    std::int64_t widest = 0;
    for (std::int32_t l = 1; l <= elements; ++l) {
      widest =
          std::max<std::int64_t>(widest, std::abs(table(ends(l, 1), 3) - table(ends(l, 2), 1)));
      widest =
          std::max<std::int64_t>(widest, std::abs(table(ends(l, 2), 3) - table(ends(l, 1), 1)));
    }
    EXPECT_EQ(widest + 1, n.half_band);
    std::vector<bool> seen(eq.size() + 1, false);
    for (std::int32_t node = 1; node <= nodes; ++node) {
      ASSERT_EQ(table(node, 1) % 3, 1);
      for (int j = 1; j <= 3; ++j) {
        ASSERT_EQ(table(node, j), table(node, 1) + j - 1);
        seen[static_cast<std::size_t>(table(node, j))] = true;
      }
    }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), nodes * 3);
  }
}

}  // namespace
}  // namespace truss
