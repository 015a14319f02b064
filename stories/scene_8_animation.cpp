/*
 * Drives three skeletons through the flight: the robot through the shared helpers, the star and
 * the background directly. start() must run before the plays that move the background, because
 * they measure from the position it stores. The star and the background may each be absent, and
 * their steps are then skipped.
 */
#include "stories/scene_8_animation.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "platform/skeleton/skeleton_animation.h"

namespace lawh {

void Scene8Animation::start() {
  if (BG) backgroundPosition_ = BG->object().localPosition();
}

void Scene8Animation::backgroundHome() {
  if (!BG) return;
  // The sinking tween has to go first; left running, it would pull the background away from home
  // again.
  engine().tweens().killTarget(BG->object());
  BG->object().setLocalPosition(backgroundPosition_);
}

void Scene8Animation::PlayIdleAnim() {
  speed(1);
  renderer(true);
  track("Scene_8_Robot_Idle", true);
  backgroundHome();
  if (!BG) return;
  // The name is emptied so that writing the same start name again counts as a change.
  BG->setAnimationName("");
  BG->timeScale = 1;
  BG->setAnimationName("Aniamtion_Start");
}

void Scene8Animation::PlayStartAnim() {
  speed(1);
  renderer(true);
  set("Non");
  loop(false);
  set("Scene_8_Robot_Flying_Part_1");
  backgroundHome();
  // With a stored y of 10 the sky ends at -60 after 3 s. The target is measured from the stored
  // position, so replays do not sink ever lower.
  if (BG) engine().tweens().moveLocalY(BG->object(), backgroundPosition_.y - kSkyDrop, kSkyDropSeconds);
}

void Scene8Animation::PlayAnim_2() {
  track("Scene_8_Robot_Flying_Part_2", true);
}

void Scene8Animation::PlayAnim_3() {
  track("Scene_8_Robot_Flying_Part_3", true);
  if (!StartAnim) return;
  StartAnim->setRendererEnabled(true);
  // The star begins with part 2 while the robot is already looping part 3.
  StartAnim->setAnimation(0, "Scene_8_Robot_Flying_Part_2", false);
}

void Scene8Animation::IdleStar() {
  if (!StartAnim) return;
  StartAnim->loop = true;
  StartAnim->setAnimationName("Scene_8_Robot_Flying_Part_3");
}

void Scene8Animation::PlayAnim_4() {
  track("Scene_8_Robot_Flying_Part_4", false);
  if (!StartAnim) return;
  StartAnim->setAnimationName("");
  StartAnim->setAnimation(0, "Scene_8_Robot_Flying_Part_4", false);
}

void Scene8Animation::PlayIamStarAnim() {
  if (!MainAnim) return;
  // Tracks and pose are reset first, so nothing of the flight carries over into the new animation.
  MainAnim->clearTracks();
  MainAnim->setToSetupPose();
  track("Scene_8_Im Star", false);
}

void Scene8Animation::SetAniToDefaults() {
  set("Non");
  speed(0);
  renderer(false);
  if (StartAnim) {
    StartAnim->setAnimationName("Non");
    StartAnim->setRendererEnabled(false);
    StartAnim->timeScale = 0;
  }
  if (BG) BG->setAnimationName("");
}

}  // namespace lawh
