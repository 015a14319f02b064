/*
 * Switches the truck's animations and starts or stops the landscape behind it, so the script can
 * change scrolling and animation at separate moments.
 */
#include "stories/scene_5_animation.h"

#include "stories/environment_creation.h"
#include "stories/parallax_move.h"

namespace lawh {

void Scene5Animation::PlayStartAnim() {
  RestoreParallax();
  speed(1);
  loop(true);
  set("Non");
  revealAfterDelay();
  set("Scene_5_Truck_Moving");
}

void Scene5Animation::StopParallax() {
  scroll(false);
}

void Scene5Animation::RestoreParallax() {
  scroll(true);
}

void Scene5Animation::scroll(bool on) {
  // The two flags have opposite senses: scroll(true) clears StopParallax and sets Move.
  if (EnvCreationScript) EnvCreationScript->StopParallax = !on;
  if (ParallaxMoveScript) ParallaxMoveScript->Move = on;
}

void Scene5Animation::PlayTalking_1() {
  loop(true);
  set("Scene_5_Truck_Moving_RC_Talking_Step_1");
}

// Relies on the loop flag still being on from PlayTalking_1 or PlayStartAnim.
void Scene5Animation::PlayTalking_2() {
  set("Scene_5_Truck_Moving_RC_Talking_Step_2");
}

void Scene5Animation::PlayMovingAnim() {
  set("Scene_5_Truck_Moving");
}

void Scene5Animation::SetAniToDefaults() {
  set("Non");
  speed(0);
  renderer(false);
}

}  // namespace lawh
