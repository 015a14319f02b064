/*
 * Moves an object between markers at random in one endless routine, launched by start(), that
 * jumps, waits and then restarts the animation.
 */
#include "stories/rocket_animation.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "platform/skeleton/skeleton_animation.h"

namespace lawh {

int RocketAnimation::markerFor(float u) {
  const float x = 3 * u;
  const float below = std::floor(x);
  const float rest = x - below;
  if (rest > 0.5f) return int(below) + 1;
  if (rest < 0.5f) return int(below);
  // For u = 0.5, x is 1.5 and the lower neighbour 1 is odd, so the result is 2.
  return int(below) % 2 == 0 ? int(below) : int(below) + 1;  // a half: the even neighbour
}

void RocketAnimation::start() {
  anim_ = object().get<SkeletonAnimation>();
  startRoutine(hop(), "Rocket");
}

Routine RocketAnimation::hop() {
  for (;;) {
    jumpTo(markerFor(engine().random().value01()));
    // The first jump comes at once; each animation restart follows the wait and is directly
    // followed by the next jump.
    co_await WaitSeconds(kHopSeconds);
    if (anim_) {
      anim_->setAnimationName("");
      anim_->setAnimationName(kAnimation);
    }
  }
}

void RocketAnimation::jumpTo(int marker) {
  Object* parent = object().parent();
  Object* spot = parent ? parent->find(std::string(kMarkerPrefix) + std::to_string(marker)) : nullptr;
  // Without a parent or the marker, position and mirroring stay as they were.
  if (!spot) return;
  object().setPosition(spot->position());
  const float mirror = marker >= 2 ? -1.0f : 1.0f;
  object().setLocalScale({mirror, mirror, 1});
}

}  // namespace lawh
