/*
 * Plays a decor piece's start animation on request and its numbered animations on touch, using the
 * skeleton and the sequencer that awake looks up. Play runs as a routine so that it can wait
 * first, while PlayAnimation answers at once, but only when the sequencer's shared flag is clear.
 * It then raises that flag through holdSceneryTaps, which keeps the other scenery quiet for the
 * hold.
 */
#include "stories/interaction_script.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "platform/skeleton/skeleton_animation.h"
#include "shell/sound_manager.h"
#include "stories/animation_manager.h"

namespace lawh {

void InteractionScript::awake() {
  anim_ = object().get<SkeletonAnimation>();
  if (Object* story = engine().find(AnimationManager::kObjectName, true))
    manager_ = story->get<AnimationManager>();
}

void InteractionScript::Play(float delay) {
  startRoutine(playStart(delay), "Play");
}

Routine InteractionScript::playStart(float delay) {
  if (delay > 0) co_await WaitSeconds(delay);
  // Scheduled before the skeleton test, so a piece without a skeleton still sounds; SoundDelay
  // counts from the end of `delay`.
  invoke("PlaySFX", SoundDelay, [this] { PlaySFX(); });
  if (!anim_) co_return;
  anim_->timeScale = kStartSpeed;
  anim_->setAnimationName("");
  anim_->setAnimationName(IsCloud ? kCloudIdle : startAnimation());
}

std::string_view InteractionScript::startAnimation() const {
  for (std::string_view name : {"Animation_Start", "Start_Animation", "animation"})
    if (anim_->data() && anim_->data()->findAnimation(name)) return name;
  return "Aniamtion_Start";
}

void InteractionScript::PlayAnimation() {
  // Without a sequencer there is no shared flag to test, and the tap does nothing.
  if (!manager_ || manager_->IsClickOnObj) return;
  // Wraps before use: with TotalNumOfAnim 2 the second tap leaves 3, which the third turns back
  // into 1.
  if (AnimNumber > TotalNumOfAnim) AnimNumber = 1;
  manager_->holdSceneryTaps(kTapHoldSeconds);
  SoundManager::Instance(engine()).PlaySound(SFX, SoundChannel::Effects, kTapVolume, 1);
  if (anim_) {
    anim_->setAnimationName("");
    anim_->setAnimationName("Animation_" + std::to_string(AnimNumber));
  }
  if (object().name().find("Tree") != std::string::npos && !object().children().empty()) wakeBird();
  ++AnimNumber;
  if (IsCloud) invoke("RestoreCloudAnimation", kCloudReturnSeconds, [this] { RestoreCloudAnimation(); });
}

void InteractionScript::wakeBird() {
  Object* bird = object().find(kBirdName);
  SkeletonAnimation* skeleton = bird ? bird->get<SkeletonAnimation>() : nullptr;
  if (!skeleton) return;
  skeleton->setRendererEnabled(true);
  // Clearing the tracks and the pose drops what an earlier tap left, so the bird starts from its
  // setup pose.
  skeleton->clearTracks();
  skeleton->setToSetupPose();
  skeleton->setAnimation(1, kBirdAnimation, false);
}

void InteractionScript::PlaySFX() {
  if (auto* source = object().get<AudioSource>()) {
    source->setClip(SFX);
    source->play();
  }
}

void InteractionScript::RestoreCloudAnimation() {
  if (anim_) anim_->setAnimationName(kCloudIdle);
}

}  // namespace lawh
