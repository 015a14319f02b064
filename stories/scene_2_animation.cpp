/*
 * Plays scene 2's steps on one skeleton, some through the current name and the loop flag, others
 * straight on track 0, where the call itself says whether to loop.
 */
#include "stories/scene_2_animation.h"

namespace lawh {

void Scene2Animation::PlayStartAnim() {
  speed(1);
  revealAfterDelay();
  track("Scene_2_Start", false);
}

void Scene2Animation::PlayCircleAnim_1() {
  track("Scene_2_RC_Talking_Step_1", false);
}

void Scene2Animation::PlayCircleAnim_2() {
  // PlayCircleAnim_1 leaves the flag alone, so it is turned on here, before the name that reads
  // it.
  loop(true);
  set("Scene_2_RC_Talking_Step_2");
}

void Scene2Animation::PlaySquareAnim() {
  loop(true);
  set("Scene_2_BS_Talking");
}

void Scene2Animation::PlayBikeAnimation_1() {
  loop(false);
  track("Scene_2_Bike", false);
}

void Scene2Animation::PlayBikeAnimation_2() {
  loop(false);
  set("Scene_2_Bike_moving");
}

void Scene2Animation::SetAniToDefaults() {
  set("Non");
  speed(0);
  renderer(false);
}

}  // namespace lawh
