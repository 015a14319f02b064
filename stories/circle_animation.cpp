/*
 * Switches the circle's skeleton, and in some plays its bike and truck, between named animations.
 * The talking, idle and jump plays also record CircleState, which OnClickAnim reads to refuse a
 * tap during a jump and to choose what follows it. The other plays leave that state as it was, and
 * each play sets just the loop, speed and visibility it changes.
 */
#include "stories/circle_animation.h"

#include <string>

#include "platform/skeleton/skeleton_animation.h"

namespace lawh {

void CircleAnimation::PlayIntroAnim1() {
  loop(main(), false);
  speed(main(), 1);
  renderer(main(), true);
  set(main(), "Scene_1_Start_Aniamtion");
}

void CircleAnimation::PlayIdleAnim_1() {
  CircleState = State::Idle;
  set(main(), "Scene_1_Idle");
}

void CircleAnimation::PlayTalkingAnim_1() {
  CircleState = State::Talking;
  set(main(), "");
  loop(main(), true);
  set(main(), "Scene_1_Talking");
}

void CircleAnimation::PlayIntroAnim2() {
  loop(main(), false);
  set(main(), kIntroAnimation);
}

void CircleAnimation::PlayTalkingAnim_2() {
  CircleState = State::Talking;
  loop(main(), true);
  set(main(), "");
  set(main(), "Scene_2_Talking");
}

// Schedules no return by itself: after a direct call the state stays Jump, and taps are ignored,
// until an idle or talking play sets it again.
void CircleAnimation::PlayJumpAnim(int sceneNum) {
  CircleState = State::Jump;
  loop(main(), false);
  set(main(), "");
  set(main(), "Scene_" + std::to_string(sceneNum) + "_Animation_1");
}

void CircleAnimation::OnClickAnim() {
  if (CircleState == State::Jump) return;
  // Must be read before PlayJumpAnim overwrites the state.
  const bool wasIdle = CircleState == State::Idle;
  PlayJumpAnim(1);
  invoke("BackFromJump", kJumpSeconds, [this, wasIdle] { wasIdle ? PlayIdleAnim_1() : PlayTalkingAnim_1(); });
}

void CircleAnimation::PlayBikeAnim() {
  loop(main(), false);
  renderer(BikeAnim.get(), true);
  set(BikeAnim.get(), "Scene_2_Bike");
  set(main(), "Scene_2_Bike");
}

void CircleAnimation::PlayBikeAnim3() {
  loop(BikeAnim.get(), false);
  renderer(BikeAnim.get(), true);
  set(BikeAnim.get(), "Scene_3_Bike_Rotation");
  set(main(), "Scene_3_Bike_Rotation");
}

void CircleAnimation::PlayAnimBike5() {
  // All three skeletons get the same animation name in one call, so their parts start together.
  onAllThree([](SkeletonAnimation* s) {
    speed(s, 1);
    renderer(s, true);
    set(s, "");
    set(s, "Scene_5_Bike");
  });
}

void CircleAnimation::PlayAnim_Idle5() {
  onAllThree([](SkeletonAnimation* s) {
    loop(s, true);
    set(s, "Scene_5_Idle");
  });
}

void CircleAnimation::PlayAnim_Truck5() {
  onAllThree([](SkeletonAnimation* s) {
    loop(s, false);
    set(s, "Scene_5_Truck");
  });
}

void CircleAnimation::PlayAnim5_Separated() {
  onAllThree([](SkeletonAnimation* s) {
    loop(s, false);
    set(s, "Scene_5_separated");
  });
}

void CircleAnimation::SetToDefault() {
  set(main(), "");
  // Hidden and stopped here, the circle is shown again at speed 1 by PlayIntroAnim1 or
  // PlayAnimBike5.
  renderer(main(), false);
  speed(main(), 0);
}

}  // namespace lawh
