/*
 * Draws theme indexes from two bags through one shared helper, which refills an empty bag, removes
 * the drawn theme and remembers it; each stage's veto reads the theme the other stage drew last.
 */
#include "tracing/theme_bag.h"

#include <numeric>

#include "engine/random.h"

namespace lawh {

namespace {

void fill(std::vector<int>& bag, int themes) {
  bag.resize(std::size_t(themes > 0 ? themes : 0));
  std::iota(bag.begin(), bag.end(), 0);
}

// Returns -1 and leaves `last` alone when there are no themes. The redraw loop can end because
// neither caller's rule excludes position 0, which exists in any filled bag.
template <class Excluded>
int draw(Random& random, std::vector<int>& bag, int themes, int& last, Excluded excluded) {
  if (bag.empty()) fill(bag, themes);
  if (bag.empty()) return -1;
  int r = random.range(0, int(bag.size()));
  while (excluded(r)) r = random.range(0, int(bag.size()));
  int theme = bag[std::size_t(r)];
  bag.erase(bag.begin() + r);
  last = theme;
  return theme;
}

}  // namespace

void ThemeBag::FillRandomList_1(int themes) {
  fill(List_Random_1, themes);
}
void ThemeBag::FillRandomList_2(int themes) {
  fill(List_Random_2, themes);
}

int ThemeBag::GetRandomNum_S1(Random& random, int themes) {
  return draw(random, List_Random_1, themes, LastRandomNum_1, [this](int r) {
    return (r == 2 && LastRandomNum_2 == 8) || (r == 5 && (LastRandomNum_2 == 6 || LastRandomNum_2 == 7));
  });
}

int ThemeBag::GetRandomNum_S2(Random& random, int themes) {
  return draw(random, List_Random_2, themes, LastRandomNum_2, [this](int r) {
    return (r == 8 && LastRandomNum_1 == 2) || ((r == 6 || r == 7) && LastRandomNum_1 == 5);
  });
}

}  // namespace lawh
