/*
 * Runs the truck and train animations on MainAnim and switches the background skeleton separately,
 * with loop flag and speed carrying over from one play to the next.
 */
#include "stories/scene_6_animation.h"

#include "platform/skeleton/skeleton_animation.h"

namespace lawh {

void Scene6Animation::PlayStartAnim() {
  set("Non");
  speed(1);
  revealAfterDelay();
  set("Scene_6_Truck_In");
}

void Scene6Animation::PlayIdle() {
  loop(false);
  set("Scene_6_Idle");
}

void Scene6Animation::PlayTalking() {
  loop(true);
  set("Scene_6_BR_Talking");
}

void Scene6Animation::PlayTrain() {
  loop(false);
  speed(kTrainSpeed);
  set("Scene_6_Train");
}

void Scene6Animation::TransformStreetToRailway() {
  if (BGAnim) BGAnim->setAnimationName("Animation_Railway");
}

// Writes neither flag nor speed, so after PlayTrain it runs once and at half speed.
void Scene6Animation::PlayQuitAnim() {
  set("Scene_6_Train_Out");
}

void Scene6Animation::PlayClickMaeen_1() {
  set("Scene_6_BR_Jump");
}

void Scene6Animation::PlayClickMaeen_2() {
  set("Scene_6_Im Rhomboid");
}

void Scene6Animation::SetAniToDefaults() {
  set("Non");
  speed(0);
  // PlayStartAnim does not write the loop flag, so it is turned off here for the truck's next
  // arrival.
  loop(false);
  renderer(false);
  if (BGAnim) BGAnim->setAnimationName("Animation_Start");
}

}  // namespace lawh
