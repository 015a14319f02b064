/*
 * Counts frame time in update and starts a pulse after each period; the shrink begins in the grow
 * tween's completion callback, so the two halves run strictly in turn.
 */
#include "tracing/hint_button.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"

namespace lawh {

void HintButton::update() {
  timer_ += time().delta;
  if (timer_ <= kPeriodSeconds) return;
  timer_ = 0;
  pulse();
}

void HintButton::pulse() {
  Object& o = object();
  engine().tweens().scale(o, Vec3::one() * kPulseScale, kHalfPulseSeconds).onComplete([this] {
    SoundManager::Instance(engine()).PlaySound(clip, SoundChannel::Clicks, 0.7f);
    engine().tweens().scale(object(), Vec3::one(), kHalfPulseSeconds);
  });
}

}  // namespace lawh
