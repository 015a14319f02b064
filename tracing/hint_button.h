#pragma once

// An attention pulse on a button: every 6 s of game time the object grows to 1.23 in 0.3 s, then the
// clip plays on channel 1 at 0.7 and the object shrinks back to 1 in 0.3 s.

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace lawh {

class HintButton : public Component {
 public:
  static constexpr float kPeriodSeconds = 6;
  static constexpr float kPulseScale = 1.23f;
  static constexpr float kHalfPulseSeconds = 0.3f;

  AudioClipPtr clip;  // editor field

  void update() override;

 private:
  void pulse();

  float timer_ = 0;  // seconds since the last pulse
};

}  // namespace lawh
