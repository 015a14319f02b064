// The nine scene scripts of the story sequencer: at each time (seconds from the start of the script)
// the steps run in the order written. Every wait is a plain delay; nothing waits for a clip to end.
#include "engine/controls/button.h"
#include "engine/object.h"
#include "shell/sound_manager.h"
#include "stories/animation_manager.h"
#include "stories/navigate_with_flip.h"
#include "stories/scene_1_animation.h"
#include "stories/scene_2_animation.h"
#include "stories/scene_3_animation.h"
#include "stories/scene_4_animation.h"
#include "stories/scene_5_animation.h"
#include "stories/scene_6_animation.h"
#include "stories/scene_7_animation.h"
#include "stories/scene_8_animation.h"
#include "stories/scene_9_animation.h"
#include "stories/the_end_animations.h"

namespace lawh {

namespace {

// A step that calls `op` on the character component the field holds when the step runs.
template <class T>
std::function<void()> on(const Ref<T>& field, void (T::*op)()) {
  // The field is captured by reference, so the step uses the component it holds at that moment.
  // The field must outlive the script: pass a member of the manager, not a temporary.
  return [&field, op] {
    if (T* c = field.get()) (c->*op)();
  };
}

}  // namespace

// Unlike on(), this copies the clip when the script is built, so a clip field changed later is
// heard only in a script built after that.
std::function<void()> AnimationManager::sound(AudioClipPtr clip, SoundChannel channel, float volume) {
  return [this, clip, channel, volume] { play(clip, channel, volume); };
}

// Scenes 2 to 8 include this in their last step; scenes 1 and 9 write their own, because they
// activate different buttons.
std::function<void()> AnimationManager::buttons() {
  return [this] {
    if (!NavigateScript) return;
    NavigateScript->ActivateBackButton();
    NavigateScript->ActivateNextButton();
  };
}

AnimationManager::Script AnimationManager::script(int scene) {
  switch (scene) {
    case 1:
      return scene1();
    case 2:
      return scene2();
    case 3:
      return scene3();
    case 4:
      return scene4();
    case 5:
      return scene5();
    case 6:
      return scene6();
    case 7:
      return scene7();
    case 8:
      return scene8();
    case 9:
      return scene9();
    default:
      // A number outside 1 to 9 gives a script without steps.
      return {};
  }
}

AnimationManager::Script AnimationManager::scene1() {
  auto& c = Scene_1_Animation;
  using A = Scene1Animation;
  // The start play has 1.3 s before talking replaces it, and its reveal falls at 1.5 + 0.3 = 1.8
  // s. Talking then loops for 23 s until the idle.
  return {
      {1.5f, {on(c, &A::PlayStartAnim)}},
      {2.8f, {sound(VoiceScene1_1, kVoiceChannel, 0.7f), on(c, &A::PlayTalkingAnim)}},
      {25.8f,
       {on(c, &A::PlayIdleAnim),
        [this] {
          // Only the back button is activated here, which is why buttons() is not used.
          // CantSwipeNow is cleared even when there is no NavigateScript.
          if (NavigateScript) NavigateScript->ActivateBackButton();
          CantSwipeNow = false;
        }}},
  };
}

Routine AnimationManager::jumpSounds() {
  for (int i = 0; i < 3; ++i) {
    // Waiting first puts the sounds 0.7, 1.4 and 2.1 s after the routine starts. Scene 2 starts it
    // at 2.5 s, so they are due at 3.2, 3.9 and 4.6 s, before the circle's next animation at 5.1
    // s.
    co_await WaitSeconds(0.7f);
    play(JumpSFX, kEffectChannel, 0.85f);
  }
}

AnimationManager::Script AnimationManager::scene2() {
  auto& c = Scene_2_Animation;
  using A = Scene2Animation;
  // The jump sounds run as a routine beside the script, so they do not delay its steps. Talking
  // step 1 has 0.5 s before the looping step 2 takes over together with the voice.
  return {
      {2.5f,
       {[this] { startRoutine(jumpSounds(), std::string(kJumpSoundsName)); }, on(c, &A::PlayStartAnim)}},
      {5.1f, {on(c, &A::PlayCircleAnim_1)}},
      {5.6f, {sound(VoiceScene2_1, kVoiceChannel, 0.3f), on(c, &A::PlayCircleAnim_2)}},
      {17.1f, {sound(VoiceScene2_3, kVoiceChannel, 0.3f), on(c, &A::PlaySquareAnim)}},
      {22.6f, {sound(Swishes, kEffectChannel, 0.3f), on(c, &A::PlayBikeAnimation_1)}},
      {25.5f, {sound(BikeSFX1, kEffectChannel, 0.92f), on(c, &A::PlayBikeAnimation_2), buttons()}},
  };
}

AnimationManager::Script AnimationManager::scene3() {
  auto& c = Scene_3_Animation;
  using A = Scene3Animation;
  // The ride loops, so a single start step lasts the whole scene. The second bike sound is played
  // more quietly, at 0.55 instead of 0.7.
  return {
      {1.0f, {on(c, &A::PlayStartAnim), sound(BikeSFX2, kEffectChannel, 0.7f)}},
      {2.2f, {sound(VoiceScene2_2, kVoiceChannel, 0.7f)}},  // scene 3 tells the clip named 2_2
      {4.2f, {sound(BikeSFX2, kEffectChannel, 0.55f), buttons()}},
  };
}

AnimationManager::Script AnimationManager::scene4() {
  auto& c = Scene_4_Animation;
  using A = Scene4Animation;
  // The talking plays loop, so each lasts until the next step replaces it: the rectangle's for 6 s
  // from 13.4 s, the circle's for 10.5 s from 19.4 s. If a voice clip gets longer, the later times
  // must be moved by hand.
  return {
      {1.0f, {on(c, &A::PlayStartAnim)}},
      {2.5f, {on(c, &A::PlayIdleAnim)}},
      {3.9f, {sound(VoiceScene4_1, kVoiceChannel, 0.7f)}},
      {13.4f, {sound(VoiceScene4_2, kVoiceChannel, 0.7f), on(c, &A::PlayRectTalking)}},
      {19.4f, {sound(VoiceScene4_3, kVoiceChannel, 0.7f), on(c, &A::PlayCircleTalking)}},
      {29.9f,
       {sound(VoiceScene4_4, kVoiceChannel, 0.7f), sound(TruckStart, kEffectChannel, 0.7f),
        on(c, &A::PlayTruckAnim), buttons()}},
  };
}

AnimationManager::Script AnimationManager::scene5() {
  auto& c = Scene_5_Animation;
  using A = Scene5Animation;
  // PlayStartAnim turns the scrolling on itself, so the first step does not ask for it. The stop
  // lasts 8.25 s, from 10.2 to 18.45 s; landscape, engine sound and driving animation are each
  // stopped and brought back, so keep the two steps matched.
  return {
      {1.2f,
       {sound(VoiceScene5_1, kVoiceChannel, 0.7f), sound(TruckEngine, kEffectChannel, 0.3f),
        on(c, &A::PlayStartAnim)}},
      {10.2f,
       {on(c, &A::StopParallax), [this] { SoundManager::Instance(engine()).StopAudSrc(kEffectChannel); },
        on(c, &A::PlayTalking_1)}},
      {10.35f, {on(c, &A::PlayTalking_2)}},
      {18.45f,
       {sound(TruckEngine, kEffectChannel, 0.3f), on(c, &A::RestoreParallax), on(c, &A::PlayMovingAnim),
        buttons()}},
  };
}

AnimationManager::Script AnimationManager::scene6() {
  auto& c = Scene_6_Animation;
  using A = Scene6Animation;
  // c is itself a reference to the member field, so the returned step still reaches that field
  // after this function has ended.
  auto show = [&c](bool on) {
    return [&c, on] {
      if (c) c->object().setActive(on);
    };
  };
  // The object is activated first because the last step of an earlier run leaves it inactive.
  // PlayTrain halves the speed, so the 1.5 s before PlayQuitAnim cover 0.75 s of the train
  // animation, and the 1.5 s before the object is hidden cover 0.75 s of the departure.
  return {
      {0.0f, {show(true), on(c, &A::PlayStartAnim)}},
      {1.2f, {on(c, &A::PlayIdle), sound(VoiceScene6_1, kVoiceChannel, 0.7f)}},
      {10.3f, {sound(VoiceScene6_12, kVoiceChannel, 0.7f)}},
      {15.9f, {on(c, &A::PlayTalking), sound(VoiceScene6_2, kVoiceChannel, 0.7f)}},
      {30.5f, {sound(VoiceScene6_3, kVoiceChannel, 0.7f)}},
      {36.0f, {on(c, &A::PlayTrain), on(c, &A::TransformStreetToRailway)}},
      {37.5f, {sound(TrainStart, kEffectChannel, 0.7f), on(c, &A::PlayQuitAnim)}},
      {39.0f, {show(false), buttons()}},
  };
}

AnimationManager::Script AnimationManager::scene7() {
  auto& c = Scene_7_Animation;
  using A = Scene7Animation;
  auto taps = [&c](bool ignored) {
    return [&c, ignored] {
      if (c) c->CantPlayMoveTrainNow = ignored;
    };
  };
  // The first step clears a flag left true if an earlier run was cut off between 17.5 and 19.5 s,
  // the 2 s in which taps are ignored.
  return {
      {0.0f, {taps(false)}},
      {1.6f, {sound(TrainEngine, kEffectChannel, 0.7f), on(c, &A::PlayStartAnim)}},
      {3.2f, {on(c, &A::PlayIdle), sound(VoiceScene7_1, kVoiceChannel, 0.7f)}},
      {17.5f, {taps(true)}},
      {19.5f, {on(c, &A::PlayTalking), sound(VoiceScene7_2, kVoiceChannel, 0.7f), taps(false)}},
      {34.8f, {on(c, &A::PlayRobot)}},
      {36.2f, {on(c, &A::PlayRobotIdleAnim), buttons()}},
  };
}

AnimationManager::Script AnimationManager::scene8() {
  auto& c = Scene_8_Animation;
  using A = Scene8Animation;
  // The sky starts to sink at 12.7 s and takes 3 s, so it is at rest by 15.7 s, before part 2 at
  // 16.2 s. The star is shown at 17.7 s and loops its part 3 from 19.2 s until robot and star both
  // get part 4 at 22.5 s.
  return {
      {1.2f, {sound(VoiceScene8_1, kVoiceChannel, 0.7f), on(c, &A::PlayIdleAnim)}},
      {12.7f, {sound(RobotFly, kEffectChannel, 0.7f), on(c, &A::PlayStartAnim)}},
      {16.2f, {on(c, &A::PlayAnim_2)}},
      {17.7f, {on(c, &A::PlayAnim_3)}},
      {19.2f, {on(c, &A::IdleStar)}},
      {22.5f, {on(c, &A::PlayAnim_4), sound(RobotFly, kEffectChannel, 0.7f), buttons()}},
  };
}

AnimationManager::Script AnimationManager::scene9() {
  auto& c = Scene_9_Animation;
  using A = Scene9Animation;
  // PlayStartAnim doubles as the way back to the idle, and its "Non" makes the calls at 34 and 37
  // s each begin it again. PlayTalking_1 writes no loop flag, so it has to come after a start
  // play.
  return {
      {0.0f, {on(c, &A::PlayStartAnim)}},
      {2.0f, {sound(VoiceScene9_1, kVoiceChannel, 0.7f)}},
      {7.0f, {on(c, &A::PlayTalking_1)}},
      {8.0f, {on(c, &A::PlayTalking_2)}},
      {34.0f, {on(c, &A::PlayStartAnim)}},
      {35.0f, {[this] {
         // Without an end animation the scene still goes on to its closing step at 37 s.
         if (!EndAnimation) return;
         EndAnimation->object().setActive(true);
         EndAnimation->PlayStartAnim();
       }}},
      {37.0f,
       {on(c, &A::PlayStartAnim),
        [this] {
          if (!NavigateScript) return;
          // The replay button may be absent on its own; the next button is activated either way.
          if (NavigateScript->Btn_Replay) NavigateScript->Btn_Replay->object().setActive(true);
          NavigateScript->ActivateNextButton();
        }}},
  };
}

}  // namespace lawh
