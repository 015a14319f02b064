#pragma once

// A sprite button that opens a scene: pressed, it shrinks to 0.9 and shows `down`; released, it
// returns to scale 1, shows `up` and loads levelName at once (a plain load). The object needs a
// SpriteRenderer and a collider for the touches.

#include <memory>
#include <string>

#include "engine/component.h"

namespace lawh {

struct Sprite;

class StartGame : public Component {
 public:
  static constexpr float kPressedScale = 0.9f;

  // --- editor fields ---
  std::string levelName;
  std::shared_ptr<Sprite> down;
  std::shared_ptr<Sprite> up;

  void onTouchDown() override;
  void onTouchUp() override;

 private:
  void look(float scale, const std::shared_ptr<Sprite>& sprite);
};

}  // namespace lawh
