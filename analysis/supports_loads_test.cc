// Tests of the support stiffness on the diagonal and of the nodal loads.
#include "analysis/supports_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"

namespace truss {
namespace {

// Equation numbers as the node section gives them: node i, component j has
// ndof * (i - 1) + j.
std::vector<Word> numbered(int nodes, int ndof) {
  std::vector<Word> eq(static_cast<std::size_t>(nodes * ndof));
  IntTable table(eq.data(), nodes);
  for (int i = 1; i <= nodes; ++i) {
    for (int j = 1; j <= ndof; ++j) table(i, j) = ndof * (i - 1) + j;
  }
  return eq;
}

std::vector<Word> reals(std::initializer_list<float> values) {
  std::vector<Word> words;
  for (float v : values) words.push_back(Word{.r = v});
  return words;
}

TEST(Supports, AddTheirStiffnessToTheDiagonalOfEachComponent) {
  VariantScope plane(plane_variant());
  const int nodes = 3;
  std::vector<Word> eq = numbered(nodes, 2);
  // Codes (column-major): node 1 both held (x by a soft spring, so that
  // the sum shows), node 2 free, node 3 held in y.
  std::vector<Word> codes = reals({5.0f, 0.0f, 0.0f, 1e16f, 0.0f, 1e16f});
  const int b = 3;
  std::vector<Word> band(6 * b, Word{.r = 0.0f});
  for (int e = 1; e <= 6; ++e) band[static_cast<std::size_t>(e - 1)].r = 10.0f * e;
  band[6].r = 7.0f;  // an off-diagonal entry, left alone
  RESORT(codes.data(), eq.data(), band.data(), 6, b, nodes);
  const float diagonal[] = {15.0f, 20.0f + 1e16f, 30.0f, 40.0f, 50.0f, 60.0f + 1e16f};
  for (int e = 1; e <= 6; ++e) {
    EXPECT_FLOAT_EQ(band[static_cast<std::size_t>(e - 1)].r, diagonal[e - 1]) << "equation " << e;
  }
  EXPECT_FLOAT_EQ(band[6].r, 7.0f);
}

TEST(Supports, SpaceNodesHaveThreeComponents) {
  VariantScope space(space_variant());
  std::vector<Word> eq = numbered(2, 3);
  std::vector<Word> codes = reals({0.0f, 1e16f, 1e16f, 0.0f, 2e16f, 0.0f});
  std::vector<Word> band(6, Word{.r = 0.0f});
  RESORT(codes.data(), eq.data(), band.data(), 6, 1, 2);
  // Node 1 is (x, y, z) = equations 1-3: codes (0, 1e16, 2e16).
  const float diagonal[] = {0.0f, 1e16f, 2e16f, 1e16f, 0.0f, 0.0f};
  for (int e = 1; e <= 6; ++e) {
    EXPECT_FLOAT_EQ(band[static_cast<std::size_t>(e - 1)].r, diagonal[e - 1]) << "equation " << e;
  }
}

TEST(NodalLoads, RecordsForOneNodeAddUpAndFractionsAreDropped) {
  VariantScope plane(plane_variant());
  const int nodes = 4;
  std::vector<Word> eq = numbered(nodes, 2);
  std::vector<Word> loads = reals({4.0f, 10.0f, 0.0f,   //
                                   4.0f, 0.0f, -5.0f,   //
                                   2.7f, 3.0f, 1.5f});  // acts on node 2
  std::vector<Word> rhs = reals({0, 0, 0, 0, 0, 0, 0.25f, 0});
  CARGAS(eq.data(), loads.data(), rhs.data(), 8, nodes, 3);
  const float expected[] = {0, 0, 3.0f, 1.5f, 0, 0, 10.25f, -5.0f};
  for (int e = 1; e <= 8; ++e) {
    EXPECT_FLOAT_EQ(rhs[static_cast<std::size_t>(e - 1)].r, expected[e - 1]) << "equation " << e;
  }
}

TEST(NodalLoads, SpaceRowsHaveFourWords) {
  VariantScope space(space_variant());
  std::vector<Word> eq = numbered(2, 3);
  std::vector<Word> loads = reals({2.0f, 1.0f, -2.0f, 3.0f,  //
                                   1.0f, 4.0f, 5.0f, 6.0f});
  std::vector<Word> rhs(6, Word{.r = 0.0f});
  CARGAS(eq.data(), loads.data(), rhs.data(), 6, 2, 2);
  const float expected[] = {4.0f, 5.0f, 6.0f, 1.0f, -2.0f, 3.0f};
  for (int e = 1; e <= 6; ++e) {
    EXPECT_FLOAT_EQ(rhs[static_cast<std::size_t>(e - 1)].r, expected[e - 1]) << "equation " << e;
  }
}

TEST(NodalLoads, ARecordNamingNoNodeTouchesNothing) {
  VariantScope plane(plane_variant());
  // Guard words around the load vector catch a write outside it.
  std::vector<Word> eq = numbered(2, 2);
  std::vector<Word> loads = reals({0.0f, 1.0f, 1.0f,   //
                                   3.0f, 1.0f, 1.0f,   //
                                   -1.0f, 1.0f, 1.0f,  //
                                   1e20f, 1.0f, 1.0f});
  std::vector<Word> rhs(6, Word{.r = 0.0f});
  CARGAS(eq.data(), loads.data(), rhs.data() + 1, 4, 2, 4);
  for (const Word& w : rhs) EXPECT_EQ(w.r, 0.0f);
}

TEST(IntegerPart, TruncatesTowardZero) {
  EXPECT_EQ(integer_part(3.9f), 3);
  EXPECT_EQ(integer_part(3.0f), 3);
  EXPECT_EQ(integer_part(-2.7f), -2);
  EXPECT_EQ(integer_part(0.99f), 0);
  EXPECT_EQ(integer_part(3e9f), 0);
  EXPECT_EQ(integer_part(-3e9f), 0);
  EXPECT_EQ(integer_part(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace truss
