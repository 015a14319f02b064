// The theme draws: every theme once before any repeats, with the pairs of looks kept apart.
#include "tracing/theme_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/random.h"

namespace lawh {
namespace {

TEST(ThemeBag, DrawsEveryThemeOnceBeforeAnyRepeats) {
  Random random(7);
  ThemeBag bag;
  for (int round = 0; round < 3; ++round) {
    std::vector<int> drawn;
    for (int i = 0; i < 12; ++i) drawn.push_back(bag.GetRandomNum_S2(random, 12));
    std::sort(drawn.begin(), drawn.end());
    std::vector<int> all(12);
    for (int i = 0; i < 12; ++i) all[std::size_t(i)] = i;
    EXPECT_EQ(drawn, all);
  }
  EXPECT_GE(bag.LastRandomNum_2, 0);
}

TEST(ThemeBag, RemembersTheLastThemeOfEachStage) {
  Random random(3);
  ThemeBag bag;
  int one = bag.GetRandomNum_S1(random, 7);
  int two = bag.GetRandomNum_S2(random, 12);
  EXPECT_EQ(bag.LastRandomNum_1, one);
  EXPECT_EQ(bag.LastRandomNum_2, two);
  EXPECT_EQ(bag.List_Random_1.size(), 6u);
  EXPECT_EQ(bag.List_Random_2.size(), 11u);
}

TEST(ThemeBag, KeepsThePairsOfLooksApartByBagPosition) {
  struct Case {
    int lastOther;
    std::vector<int> forbidden;  // positions of a full bag that are never drawn
    bool stageOne;
  };
  for (const Case& c : {Case{8, {2}, true}, Case{6, {5}, true}, Case{7, {5}, true}, Case{2, {8}, false},
                        Case{5, {6, 7}, false}}) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
      Random random(seed);
      ThemeBag bag;
      int theme;
      if (c.stageOne) {
        bag.LastRandomNum_2 = c.lastOther;
        theme = bag.GetRandomNum_S1(random, 7);
      } else {
        bag.LastRandomNum_1 = c.lastOther;
        theme = bag.GetRandomNum_S2(random, 12);
      }
      // A fresh bag holds 0..n-1 in order, so a position is its theme.
      for (int f : c.forbidden) EXPECT_NE(theme, f) << "seed " << seed;
    }
  }
}

TEST(ThemeBag, AnEmptyThemeListDrawsNothing) {
  Random random(1);
  ThemeBag bag;
  EXPECT_EQ(bag.GetRandomNum_S1(random, 0), -1);
}

}  // namespace
}  // namespace lawh
