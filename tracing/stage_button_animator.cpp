/*
 * Scales the object along a cosine of the time since it was enabled, each frame from the scale
 * stored in onEnable, so rounding never builds up.
 */
#include "tracing/stage_button_animator.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/object.h"

namespace lawh {

void StageButtonAnimator::onEnable() {
  baseScale_ = object().localScale();
  phase_ = 0;
  pulsing_ = true;
  showGlow(true);
}

void StageButtonAnimator::onDisable() {
  if (!pulsing_) return;
  pulsing_ = false;
  object().setLocalScale(baseScale_);
  showGlow(false);
}

void StageButtonAnimator::update() {
  phase_ += time().delta;
  // At 0.45 s the cosine is -1 and the scale is 1.12.
  float swing = 0.5f - 0.5f * std::cos(float(phase_ / kPeriodSeconds) * 2 * std::numbers::pi_v<float>);
  object().setLocalScale(baseScale_ * (1 + (kPulseScale - 1) * swing));
}

void StageButtonAnimator::showGlow(bool on) {
  if (Object* glow = object().find("Glow")) glow->setActive(on);
}

}  // namespace lawh
