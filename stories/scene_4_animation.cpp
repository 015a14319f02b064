/*
 * Switches one skeleton between the scene's animations by name, with the loop flag separating
 * plays that repeat, such as talking, from those that run once.
 */
#include "stories/scene_4_animation.h"

namespace lawh {

void Scene4Animation::PlayStartAnim() {
  speed(1);
  revealAfterDelay();
  set("Non");
  // The "Non" just above makes the next name a change, so the ride in starts again even when it
  // was the last name written.
  loop(false);
  set("Scene_4_Bike_In");
}

void Scene4Animation::PlayIdleAnim() {
  set("Scene_4_Bike_Idle");
  loop(true);
}

void Scene4Animation::PlayRectTalking() {
  loop(true);
  set("Scene_4_DBR_Talking");
}

void Scene4Animation::PlayCircleTalking() {
  loop(true);
  set("Scene_4_RC_Talking");
}

void Scene4Animation::PlayTruckAnim() {
  loop(false);
  set("Scene_4_Truck");
}

void Scene4Animation::PlayStartRect() {
  speed(1);
  revealAfterDelay();
  loop(false);
  set("Non");
  set("Scene_4_Rectangle_Start");
}

void Scene4Animation::PlaySeparateAnim() {
  loop(false);
  set("Scene_4_Bike_Separated");
}

void Scene4Animation::SetAniToDefaults() {
  set("Non");
  speed(0);
  renderer(false);
}

}  // namespace lawh
