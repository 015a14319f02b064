/*
 * Loops the idle and the two talking steps, writing "Non" before each so that even a repeated
 * idle, as at the scene's end, starts afresh.
 */
#include "stories/scene_9_animation.h"

namespace lawh {

void Scene9Animation::PlayStartAnim() {
  speed(1);
  loop(true);
  revealAfterDelay();
  set("Non");
  set("Scene_9_Idle");
}

void Scene9Animation::PlayTalking_1() {
  set("Non");
  set("Scene_9_RC_Talking_Step_1");
}

void Scene9Animation::PlayTalking_2() {
  set("Non");
  loop(true);
  set("Scene_9_RC_Talking_Step_2");
}

void Scene9Animation::SetAniToDefaults() {
  set("Non");
  speed(0);
  renderer(false);
}

}  // namespace lawh
