/*
 * Swings a range between minVal and maxVal and hands it to the object's HaloLight, which scales
 * the glow from it.
 */
#include "stories/change_halo.h"

#include <algorithm>

#include "engine/object.h"
#include "stories/halo_light.h"

namespace lawh {

namespace {

float clampedLerp(float from, float to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void ChangeHalo::awake() {
  light_ = object().get<HaloLight>();
  desiredVal = minVal;
}

void ChangeHalo::update() {
  t += time().delta * Factor;
  if (IsInc) {
    desiredVal = clampedLerp(minVal, maxVal, t);
    // With 14.5 and 22 this holds once t passes about 0.987, as 7.4 of the 7.5 are then covered.
    if (desiredVal > maxVal - 0.1f) {
      IsInc = false;
      t = 0;
    }
  } else {
    desiredVal = clampedLerp(maxVal, minVal, t);
    if (desiredVal < minVal + 0.1f) {
      IsInc = true;
      t = 0;
    }
  }
  if (light_) light_->range = desiredVal;
}

}  // namespace lawh
