#pragma once

// A picture as a sprite in the world, named after its number counted from 1 ("1", "2", ...): it can be
// touched only while it lies in the middle of the view (world x within [-4, 4]; its collider and
// sprite are off elsewhere). Pressed it shrinks to 0.9; released it comes back to 1, stores
// "PaintSelected" = its number - 1, writes the store to disk at once, shows `Loading` and opens the
// painter "Paint".

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;

class OpenLevel : public Component {
 public:
  static constexpr float kTouchableHalfWidth = 4;
  static constexpr float kPressedScale = 0.9f;

  Ref<Object> Loading;  // editor field: shown while the painter loads

  void update() override;
  void onTouchDown() override;
  void onTouchUp() override;
};

}  // namespace lawh
