/*
 * Plays the round circle's start once, then loops talking or idle; each loop flag is written
 * before the name, whose set reads it.
 */
#include "stories/scene_1_animation.h"

namespace lawh {

void Scene1Animation::PlayStartAnim() {
  speed(1);
  loop(false);
  revealAfterDelay();
  set("Scene_1_RC_Start_Animation");
}

void Scene1Animation::PlayTalkingAnim() {
  loop(true);
  set("Scene_1_RC_Talking");
}

void Scene1Animation::PlayIdleAnim() {
  loop(true);
  set("Scene_1_Idle");
}

void Scene1Animation::SetAniToDefaults() {
  set("");
  speed(0);
}

}  // namespace lawh
