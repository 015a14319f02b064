/*
 * Loops a single ride animation from the start play until the defaults freeze and hide it.
 */
#include "stories/scene_3_animation.h"

namespace lawh {

void Scene3Animation::PlayStartAnim() {
  loop(true);
  speed(1);
  revealAfterDelay();
  set("Scene_3_Bike_moving");
}

void Scene3Animation::SetAniToDefaults() {
  set("Non");
  speed(0);
  renderer(false);
}

}  // namespace lawh
