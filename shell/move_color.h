#pragma once

// The colour balloon of the loading screen (the colours activity): the balloon image and its child
// image "Image", a blot of paint chosen uniformly from AnimationSprites without its last two entries;
// its colour tints both; scale in [0.7, 0.95]. It rises by its speed while it is not popped.
//
// A tap on its Button pops it, once: the pop clip (channel 2, 0.7), the blot shrinks to 0, the balloon
// shows the last entry of AnimationSprites, the blot fades to opaque in 0.2 s while it grows to 1 in
// 0.4 s; 2 s after it has grown it fades out in 2 s, then it shrinks to 0, the balloon takes new random
// attributes (no longer popped) and its first sprite again. Taps while popped are ignored.

#include <memory>

#include "shell/balloon.h"

namespace lawh {

class MoveColor : public Balloon {
 public:
  static constexpr float kBlotFadeInSeconds = 0.2f;
  static constexpr float kBlotGrowSeconds = 0.4f;
  static constexpr float kBlotHoldSeconds = 2;
  static constexpr float kBlotFadeOutSeconds = 2;

  bool Popped = false;
  int BlotIndex = 0;  // into AnimationSprites

  void Pop();

  void start() override;
  void update() override;

 protected:
  float minScale() const override { return 0.7f; }
  float maxScale() const override { return 0.95f; }
  void tookAttributes(Color color) override;

 private:
  Object* blot() const;
  void blotFaded();

  std::shared_ptr<Sprite> firstSprite_;
};

}  // namespace lawh
