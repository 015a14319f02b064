/*
 * Moves the scene's skeleton between arrival, idle, talking, robot, departure and click plays,
 * several of them writing "Non" first so that a repeated name still restarts.
 */
#include "stories/scene_7_animation.h"

namespace lawh {

void Scene7Animation::PlayStartAnim() {
  speed(1);
  loop(false);
  set("Non");
  revealAfterDelay();
  set("Scene_7_Train_In");
}

void Scene7Animation::PlayIdle() {
  set("Non");
  loop(true);
  set("Scene_7_Idle");
}

void Scene7Animation::PlayTalking() {
  loop(true);
  set("Non");
  set("Scene_7_RH_Talking");
}

void Scene7Animation::PlayRobot() {
  loop(false);
  set("Scene_7_Robot");
}

void Scene7Animation::PlayRobotIdleAnim() {
  loop(true);
  // Looping comes from the argument here, not from the flag above, which holds for the next set.
  track("Scene_8_Robot_Idle", true);
}

void Scene7Animation::PlayQuitAnim() {
  set("Non");
  loop(false);
  set("Scene_7_Train_Out");
}

void Scene7Animation::PlayClick_1() {
  loop(false);
  set("Non");
  set("Scene_7_Im Oval");
}

void Scene7Animation::PlayClick_2() {
  loop(false);
  set("Non");
  set("Scene_7_Im Heart");
}

void Scene7Animation::SetAniToDefaults() {
  set("Non");
  speed(0);
  renderer(false);
}

}  // namespace lawh
