#pragma once

// Pops in an object named with an underscore and a number ("Level_" + n): at creation its scale is 0;
// when it starts it waits n x (ShowSpeed / 28) + 0.3 s, then scales to 1 in 0.6 s with an out-bounce,
// playing its own AudioSource as the scaling starts unless the music is muted (SoundManager
// isSoundMuted). A name without a number after the "_" counts as 0.

#include "engine/component.h"

namespace lawh {

class Bounce : public Component {
 public:
  static constexpr float kLevelsPerShow = 28;
  static constexpr float kExtraDelay = 0.3f;
  static constexpr float kPopSeconds = 0.6f;

  float ShowSpeed = 1.2f;  // editor field: seconds over which 28 objects pop in

  // Seconds from start to the pop-in of the object numbered `number`.
  float delayFor(int number) const { return number * (ShowSpeed / kLevelsPerShow) + kExtraDelay; }

  void awake() override;
  void start() override;
};

}  // namespace lawh
