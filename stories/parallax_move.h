#pragma once

// A second scroller a page may have: while Move, every layer moves left by Displacement local units each
// frame (a fixed step per frame, whatever the frame time); once its x falls below the left marker's x
// minus 50 it jumps right by three times the width of its 2D box collider (no collider: no jump).

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class Object;

class ParallaxMove : public Component {
 public:
  static constexpr float kLeftMargin = 50;  // how far past the left marker a layer wraps
  static constexpr int kWrapWidths = 3;     // a wrap jumps this many collider widths

  // --- editor fields ---
  std::vector<Ref<Object>> Layers;
  Ref<Object> LeftSideTrans, RightSideTrans;  // markers (local positions)
  float Displacement = 0.02f;                 // per-frame step
  bool Move = true;                           // set true at start; while false nothing moves

  Vec3 LeftSidePos, RightSidePos;  // read at start

  void start() override;
  void update() override;
};

}  // namespace lawh
