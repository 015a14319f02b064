#pragma once

// A piece of page decor (tree, cloud, house, vehicle) with its own skeleton and a touch collider. When
// its page becomes current the story sequencer asks it to play its start animation; a touch plays its
// next numbered animation, "Animation_1" .. "Animation_" + TotalNumOfAnim in turn, with its sound on
// channel 2. One scenery tap per 0.5 s answers across the whole story (the sequencer's IsClickOnObj).
// A tree with children also wakes its child "Bird"; a cloud drifts on again 1.1 s after a tap.
// Touches that land on a screen control never reach it (the engine gives those to the controls).

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class AnimationManager;
class SkeletonAnimation;

class InteractionScript : public Component {
 public:
  static constexpr float kStartSpeed = 1.25f;         // time scale of the start animation
  static constexpr float kTapHoldSeconds = 0.5f;      // the story-wide scenery debounce
  static constexpr float kCloudReturnSeconds = 1.1f;  // a tapped cloud drifts on again after this
  static constexpr float kTapVolume = 1;
  static constexpr std::string_view kCloudIdle = "Cloud_Idle";
  static constexpr std::string_view kBirdName = "Bird";
  static constexpr std::string_view kBirdAnimation = "Bird_Animation_1";

  // --- editor fields ---
  int TotalNumOfAnim = 1;  // tap animations "Animation_1" .. "Animation_" + TotalNumOfAnim
  bool IsCloud = false;
  AudioClipPtr SFX;
  float SoundDelay = 0;  // seconds after the start animation begins that SFX sounds on the own source

  // --- working state ---
  int AnimNumber = 1;  // the next tap animation

  void awake() override;
  void onTouchDown() override { PlayAnimation(); }

  // Plays the start animation after `delay` seconds (the first of "Animation_Start", "Start_Animation"
  // and "animation" the skeleton has, else "Aniamtion_Start"; "Cloud_Idle" for a cloud).
  void Play(float delay);
  void PlayAnimation();
  // Plays SFX on the object's own audio source, when it has one.
  void PlaySFX();
  void RestoreCloudAnimation();

 private:
  Routine playStart(float delay);
  std::string_view startAnimation() const;
  void wakeBird();

  Ref<SkeletonAnimation> anim_;
  Ref<AnimationManager> manager_;
};

}  // namespace lawh
