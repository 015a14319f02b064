#pragma once

// The circle on its own skeleton, with its bike and truck: a state (talking, idle, jumping) and the plays
// an editor can bind. A tap play (OnClickAnim) jumps only while talking or idle and comes back to that
// after 0.9 s; taps during the jump are ignored. It listens to its skeleton's events and lets them pass.

#include "engine/ref.h"
#include "stories/animation_manager.h"
#include "stories/shape_animation.h"

namespace lawh {

class CircleAnimation : public ShapeAnimation {
 public:
  using State = AnimationManager::State;
  static constexpr float kJumpSeconds = 0.9f;

  // --- editor fields ---
  Ref<SkeletonAnimation> BikeAnim;
  Ref<SkeletonAnimation> TruckAnim;
  State CircleState = State::Talking;

  void PlayIntroAnim1();
  void PlayIdleAnim_1();
  void PlayTalkingAnim_1();
  void PlayIntroAnim2();
  void PlayTalkingAnim_2();
  void PlayJumpAnim(int sceneNum);
  void OnClickAnim();
  void PlayBikeAnim();
  void PlayBikeAnim3();
  void PlayAnimBike5();
  void PlayAnim_Idle5();
  void PlayAnim_Truck5();
  void PlayAnim5_Separated();
  void SetToDefault();

 protected:
  bool answersTaps() const override { return false; }

 private:
  template <class Step>
  void onAllThree(Step step) {
    for (SkeletonAnimation* s : {main(), BikeAnim.get(), TruckAnim.get()}) step(s);
  }
};

}  // namespace lawh
