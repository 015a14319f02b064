#pragma once

// A soft glow drawn round a light: the glow is the object's own skeleton (a disc of radius 1 in its
// setup pose), scaled every frame to a radius of a tenth of the light's range.

#include "engine/component.h"

namespace lawh {

class HaloLight : public Component {
 public:
  static constexpr float kGlowPerRange = 0.1f;  // glow radius per unit of range

  float range = 10;

  void lateUpdate() override;
};

}  // namespace lawh
