/*
 * Moves the children left each frame and wraps them, keeping the overshoot: with the defaults, a
 * child reaching x -14.2 reappears at 13.8.
 */
#include "stories/scrolling_scenery.h"

#include "engine/object.h"

namespace lawh {

void ScrollingScenery::update() {
  if (StopParallax) return;
  for (auto& child : object().children()) {
    Vec3 p = child->localPosition();
    p.x -= Speed * time().delta;
    if (p.x < LeftEdge) p.x += WrapWidth;
    child->setLocalPosition(p);
  }
}

}  // namespace lawh
