#pragma once

// The pulse of a newly opened stage button while it is enabled: its scale swings between 1 and
// kPulseScale of what it was when the pulse was switched on, kPeriodSeconds a round; switched off it
// puts that scale back. A "Glow" child, when present, shows only while it pulses.

#include "engine/component.h"
#include "engine/math.h"

namespace lawh {

class StageButtonAnimator : public Component {
 public:
  static constexpr float kPulseScale = 1.12f;
  static constexpr float kPeriodSeconds = 0.9f;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void showGlow(bool on);

  Vec3 baseScale_{1, 1, 1};
  double phase_ = 0;  // seconds into the pulse
  bool pulsing_ = false;
};

}  // namespace lawh
