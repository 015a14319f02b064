#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace lawh {
namespace {

// The draws of a seed are pinned: they come from the generator's raw numbers alone, so the native and
// the web build (another C++ library) replay a recorded run alike. A change here changes every replay.
TEST(Random, ASeedGivesTheSameDrawsWithEveryCppLibrary) {
  Random integers(1);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(integers.range(0, 10));
  EXPECT_EQ(drawn, (std::vector<int>{5, 9, 4, 8, 3, 3, 1, 1}));
  Random floats(7);
  EXPECT_FLOAT_EQ(floats.range(-1.0f, 1.0f), -0.847383499f);
  EXPECT_FLOAT_EQ(floats.range(-1.0f, 1.0f), -0.545321941f);
}

TEST(Random, DrawsStayInTheirRangeAndReachBothEndsOfASmallOne) {
  Random r(3);
  std::array<int, 3> seen{};
  for (int i = 0; i < 300; ++i) {
    const int v = r.range(-1, 2);
    ASSERT_GE(v, -1);
    ASSERT_LT(v, 2);
    ++seen[std::size_t(v + 1)];
  }
  for (int count : seen) EXPECT_GT(count, 50);
  EXPECT_EQ(r.range(4, 4), 4);  // an empty range gives its start
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
  const int wide = r.range(-2147483647, 2147483647);
  EXPECT_GE(wide, -2147483647);
}

}  // namespace
}  // namespace lawh
