#pragma once

// Bobs its object up and down while StartFloat is set: every frame the local y becomes
// 5 * sin(5 * t) - 1, t being the seconds of game time since the app started; x and z stay.
// On a screen-space object the local position is its anchored position (canvas units).

#include "engine/component.h"

namespace lawh {

class Floating : public Component {
 public:
  static constexpr float kAmplitude = 5;    // units
  static constexpr float kAngularRate = 5;  // radians per second
  static constexpr float kOffset = -1;      // units

  bool StartFloat = false;  // editor field; the scene loader sets it when the loading screen shows

  void update() override;
};

}  // namespace lawh
