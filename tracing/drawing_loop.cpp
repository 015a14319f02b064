/*
 * Mutes or unmutes the drawing loop channel from one frame's pointer motion, without starting or
 * stopping it.
 */
#include "tracing/drawing_loop.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/input.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {

constexpr float kStillPointer = 0.1f;  // pixels

}  // namespace

void soundDrawingLoopWhileMoving(Engine& engine) {
  SoundManager& sound = SoundManager::Instance(engine);
  const Vec2 moved = engine.input().pointerDelta();
  // A motion of (3, -3) sums to 0 and mutes.
  if (std::fabs(moved.x + moved.y) < kStillPointer)
    sound.MuteAudSrc(SoundChannel::DrawingLoop);
  else
    sound.UnMuteAudSrc(SoundChannel::DrawingLoop);
}

}  // namespace lawh
