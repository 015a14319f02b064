#pragma once

// Destroys its object `seconds` of game time after it starts: for one-shot effects (chalk puffs,
// sparkles) cloned at the scene root, which nothing else would remove.

#include "engine/component.h"
#include "engine/object.h"

namespace lawh {

class DestroyAfter : public Component {
 public:
  float seconds = 2;

  void start() override {
    invoke("DestroyAfter", seconds, [this] { object().destroy(); });
  }
};

}  // namespace lawh
