#pragma once

// The landscape that scrolls past scene 5's moving truck: every child of the object moves left at
// `Speed` world units per second of game time and, once its local x falls below `LeftEdge`, jumps
// right by `WrapWidth`, so a row of hills and trees never runs out. Nothing moves while StopParallax.

#include "engine/component.h"

namespace lawh {

class ScrollingScenery : public Component {
 public:
  bool StopParallax = false;
  float Speed = 3;       // world units per second
  float LeftEdge = -14;  // local x below which a child wraps round
  float WrapWidth = 28;  // how far it jumps right

  void update() override;
};

}  // namespace lawh
