#pragma once

// An arrow (a sprite with a collider, named "Right" or "Left") that steps a horizontally scrolling
// menu strip. Pressed, it shrinks to 0.9 and shows `down`; released, it shows `up` at full size and
// moves the strip by `Forward` world units, except at the ends: "Right" with the strip at x = -28 puts
// it at 0, "Left" with the strip at x = 8 puts it at -20. The strip always lands at y = -0.6, z = 0.

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class Object;
struct Sprite;

class MenuStripArrow : public Component {
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kStripY = -0.6f;

  Ref<Object> Menu;   // the strip
  float Forward = 0;  // world units, signed
  std::shared_ptr<Sprite> down, up;

  void onTouchDown() override;
  void onTouchUp() override;

  // Where the strip at `x` goes when the arrow ("Right" or not) with step `forward` is released.
  static float nextStripX(float x, bool isRightArrow, float forward);

 private:
  void show(const std::shared_ptr<Sprite>& sprite);
};

}  // namespace lawh
