#pragma once

// The theme draws of the tracing stages: a shuffle bag per stage, so every theme is used once before
// any repeats. A few pairs of looks are kept apart: a stage-one draw never takes bag position 2 just
// after stage-two theme 8, nor position 5 after stage-two theme 6 or 7; a stage-two draw never takes
// position 8 after stage-one theme 2, nor 6 or 7 after stage-one theme 5. (The rule compares the
// drawn position in the bag, not the theme at that position.) Draws use the engine's one generator.

#include <vector>

namespace lawh {

class Random;

class ThemeBag {
 public:
  // A theme index in 0..themes-1; the bag refills with 0..themes-1 when empty.
  int GetRandomNum_S1(Random& random, int themes);
  int GetRandomNum_S2(Random& random, int themes);

  void FillRandomList_1(int themes);
  void FillRandomList_2(int themes);

  std::vector<int> List_Random_1, List_Random_2;
  int LastRandomNum_1 = -1, LastRandomNum_2 = -1;
};

}  // namespace lawh
