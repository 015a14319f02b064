#pragma once

// Scene 5's landscape, scrolling left past the truck. Every frame (a fixed step per frame, whatever the
// frame time; local units): the near items move 0.015, the far items 0.007, and an item whose x falls
// below the left marker jumps 20 to the right; the first background layer moves `Speed`, the second
// 0.075, and a layer past the left marker is placed 2 beyond the right marker. y and z never change.
// Only the first two background layers move. Nothing moves while StopParallax.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Object;

class EnvironmentCreation : public Component {
 public:
  static constexpr float kNearStep = 0.015f, kFarStep = 0.007f, kSecondLayerStep = 0.075f;
  static constexpr float kItemWrap = 20;         // how far an item jumps right
  static constexpr float kLayerBeyondRight = 2;  // a wrapped layer's x past the right marker

  // --- editor fields ---
  std::vector<Ref<Object>> ThingsToMove_1;  // near items
  std::vector<Ref<Object>> ThingsToMove_2;  // far items
  std::vector<Ref<Object>> BGLayers;
  Ref<Object> LeftSideObj, RightSideObj;  // markers bounding the scroll (local positions)
  float Speed = 0.03f;                    // per-frame step of the first background layer
  bool StopParallax = false;

  // Read once at start: the markers' local positions.
  Vec3 LeftSidePos, RightSidePos;

  void start() override;
  void update() override;

 private:
  void moveItems(const std::vector<Ref<Object>>& items, float step) const;
  void moveLayer(Object& layer, float step) const;
};

}  // namespace lawh
