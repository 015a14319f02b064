#pragma once

// The level map as the tracing activity controller sees it (tracing/letter_controller.h).

#include <functional>

namespace lawh {

// The level map as the controller sees it: its level count and its refresh. The scene wires the map's
// LevelSelection; unset, the count is 28 (letters) or 10 (numbers) and the refresh does nothing.
struct LevelMapLink {
  std::function<int()> Num_OF_LETTERS;
  std::function<void()> CheckAllLevels;
};

}  // namespace lawh
