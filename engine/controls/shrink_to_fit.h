#pragma once

// Shrinks its object uniformly, never above its own size, so that its rectangle fits inside its
// parent's with `padding` canvas units kept free on each side: a board laid out for one screen shape
// stays whole and clear of the screen's edges on narrower or flatter ones. Sets the object's local scale
// at start and every frame (a resized window); its rectangle must not stretch with its anchors.

#include "engine/component.h"
#include "engine/math.h"

namespace lawh {

class ShrinkToFit : public Component {
 public:
  Vec2 padding;  // canvas units on each side

  void start() override { fit(); }
  void update() override { fit(); }
  // The scale fit() sets.
  float fittedScale() const;

 private:
  void fit();
};

}  // namespace lawh
