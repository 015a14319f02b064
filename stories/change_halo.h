#pragma once

// A light whose halo slowly breathes: its range grows from 14.5 to 22 and shrinks back, each half taking
// about 4.9 s of game time (t += frame time x 0.2, interpolated, turning 0.1 short of the end).

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class HaloLight;

class ChangeHalo : public Component {
 public:
  float minVal = 14.5f;
  float maxVal = 22;
  float Factor = 0.2f;  // per second

  // --- working state ---
  float t = 0;
  bool IsInc = true;
  float desiredVal = 14.5f;  // the current range

  void awake() override;
  void update() override;

 private:
  Ref<HaloLight> light_;
};

}  // namespace lawh
