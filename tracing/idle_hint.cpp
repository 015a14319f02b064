// The idle pulse of the expected marker and the stage-two hint.
#include "tracing/idle_hint.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

using Stage = TracingState::Stage;
using Status = TracingState::Status;

constexpr float kIdlePulseSeconds = 10;
// Lies above the pulse threshold, so the timer stops growing while the status is not Idle yet
// remains due, and the pulse comes as soon as the status allows it.
constexpr float kIdleTimerCap = 11;

}  // namespace

void IdleHint::runIdleTimer() {
  TracingState& s = tracing_.state();
  GuidedDrag& drag = tracing_.drag();
  if (s.idleTimer < kIdleTimerCap && !s.isDrawing && !drag.isHinting() && !drag.isBouncing())
    s.idleTimer += tracing_.time().delta;
  if (s.idleTimer <= kIdlePulseSeconds || s.currentStatus != Status::Idle || s.currentStage == Stage::three)
    return;
  s.idleTimer = 0;
  // An expected tick of -1 stands for a dot, as pulseExpectedMarker shows, and then there is no
  // stroke to hint at.
  if (s.currentStage == Stage::two && !drag.isHinting() && !drag.isBouncing() && s.expectedTick != -1)
    drag.startHint();
  pulseExpectedMarker();
}

// For a numbered tick, the markers with that number in their name pulse unless it is disabled; for
// -1, the dots do.
void IdleHint::pulseExpectedMarker() {
  Object* ticks = tracing_.ticks();
  if (!ticks) return;
  const int expected = tracing_.state().expectedTick;
  const bool off = tracing_.markers().isDisabled(expected);
  const std::string number = std::to_string(expected);
  for (Object* marker : liveChildren(*ticks)) {
    if (marker->localScale().x <= 0.1f) continue;  // a tapped dot has shrunk away
    if (!off && nameContains(*marker, number)) pulse(*marker, "", "");
    if (expected == -1 && nameContains(*marker, "dot")) pulse(*marker, "DotHint1", "DotHint2");
  }
}

// The second half runs a quarter of a second later, when the engine or marker may be gone, so both
// are held as Refs and tested. The tag is copied into a string for the same delay.
void IdleHint::pulse(Object& marker, const char* tagUp, const char* tagDown) {
  Tweens& tweens = tracing_.engine().tweens();
  Ref<TracingEngine> self(&tracing_);
  Ref<Object> ref(&marker);
  std::string down = tagDown;
  tweens.scale(marker, {1.31f, 1.31f, 1.31f}, 0.25f).setTag(tagUp).onComplete([self, ref, down] {
    if (!self || !ref) return;
    SoundManager::Instance(self->engine()).PlaySound(self->assets.correctClick, SoundChannel::Clicks, 0.7f);
    self->engine().tweens().scale(*ref, {1, 1, 1}, 0.25f).setTag(down);
  });
}

}  // namespace lawh
