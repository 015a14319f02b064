#pragma once

// The story sequencer, on the scene object "ScriptAni": once the page navigation has made a page
// current it runs that scene's timed script (frame routines "AnimationSequence1".."AnimationSequence9")
// through the scene's character component, plays the narration and effects at their fixed delays and,
// when the script ends, makes the page-turn buttons usable again. It also silences and restarts a
// page's decor and plays the effects of named skeleton events, and it carries the two flags the page
// navigation and the scenery share: the swipe lock and the tap debounce.
//
// Sounds go through the sound manager at pitch 1: channel 3 vehicle and action effects, channel 4
// the narration (and the jump of the event table), channel 5 the looping background.
//
// Pages are objects named "Page1".."Page9"; each holds one child named "Characters" that carries the
// skeleton of all the scene's characters and the scene's character component. The page's other
// skeletons are decor; an object whose tag contains "Static" is left alone by every scan.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "shell/sound_channel.h"

namespace lawh {

class NavigateWithFlip;
class Object;
class SceneCharacter;
class Scene1Animation;
class Scene2Animation;
class Scene3Animation;
class Scene4Animation;
class Scene5Animation;
class Scene6Animation;
class Scene7Animation;
class Scene8Animation;
class Scene9Animation;
class SkeletonAnimation;
class TheEndAnimations;

class AnimationManager : public Component {
 public:
  static constexpr std::string_view kObjectName = "ScriptAni";
  static constexpr std::string_view kCharactersName = "Characters";
  static constexpr std::string_view kScriptName = "AnimationSequence";  // + the scene number
  static constexpr std::string_view kJumpSoundsName = "AnimationSequence2_SFXSync";
  static constexpr int kSceneCount = 9;
  static constexpr SoundChannel kEffectChannel = SoundChannel::Voices;     // 3: story effects
  static constexpr SoundChannel kVoiceChannel = SoundChannel::VoiceOver;   // 4: the narration
  static constexpr SoundChannel kLoopChannel = SoundChannel::DrawingLoop;  // 5: the looping background
  static constexpr float kLoopVolume = 0.16f;
  static constexpr float kDecorRevealSeconds = 0.4f;
  static constexpr float kBikeLeapSeconds = 0.9f;  // a tap's bike leap, before its bounce

  // Used by the circle's character component.
  enum class State { Talking = 0, Idle = 1, Jump = 2 };

  // --- editor fields ---
  // One character component per scene; replaced by the one on each page that becomes current.
  Ref<Scene1Animation> Scene_1_Animation;
  Ref<Scene2Animation> Scene_2_Animation;
  Ref<Scene3Animation> Scene_3_Animation;
  Ref<Scene4Animation> Scene_4_Animation;
  Ref<Scene5Animation> Scene_5_Animation;
  Ref<Scene6Animation> Scene_6_Animation;
  Ref<Scene7Animation> Scene_7_Animation;
  Ref<Scene8Animation> Scene_8_Animation;
  Ref<Scene9Animation> Scene_9_Animation;
  Ref<TheEndAnimations> EndAnimation;
  Ref<NavigateWithFlip> NavigateScript;

  AudioClipPtr VoiceScene1_1, VoiceScene2_1, VoiceScene2_2, VoiceScene2_3, VoiceScene4_1, VoiceScene4_2,
      VoiceScene4_3, VoiceScene4_4, VoiceScene5_1, VoiceScene6_1, VoiceScene6_12, VoiceScene6_2,
      VoiceScene6_3, VoiceScene7_1, VoiceScene7_2, VoiceScene8_1, VoiceScene9_1;
  AudioClipPtr Swishes, JumpSFX, BikeSFX1, BikeSFX2, TruckStart, TruckEngine, TrainStart, TrainEngine,
      RobotFly;
  AudioClipPtr SecondLoop;  // the story's background loop

  // Test switch (off in a release): the start-up step switches off the object that holds the sound
  // manager.
  bool MuteSounds_Test = false;

  // --- working state ---
  // The swipe lock: while set the page navigation ignores swipes.
  bool CantSwipeNow = true;
  // Tap debounce of the story's scenery: set for 0.5 s after a scenery tap.
  bool IsClickOnObj = false;
  // The skeletons of the page last scanned by ReplayScene or ResetScene.
  std::vector<Ref<SkeletonAnimation>> ChildrenRenderer;

  void start() override;
  // The background loop on channel 5 (and the test mute); run at creation and on every rebuild.
  void StartUpStep();
  void StartSceneOne();
  // Page index `num` (0-based) has become current as `page`: both arrows unusable, its decor restarted,
  // its character component taken and its script started. `prevScene` is not used.
  void ChangeRefs(int num, int prevScene, Object& page);
  // Stops every routine of the sequencer: scripts, the jump sounds, delayed decor reveals.
  void ResetAllRoutines();
  // Stops the script of the scene at index `curScene` (0-based), scene 2's jump sounds with scene 2's.
  void ResetOneRoutine(int curScene);
  // Restarts the decor of "Page" + num: scenery components play their start animation at once, other
  // skeletons go on at speed 1; all are shown again 0.4 s later (the characters show themselves).
  void ReplayScene(int num);
  // Silences the decor of "Page" + (num + 1): hidden, frozen, its animation cleared ("Non" for birds;
  // clouds and characters keep theirs).
  void ResetScene(int num);
  // Resets the character component of scene `num` (and the closing animation for 9); 3 and anything
  // outside 1..9 do nothing, so a return to page 3 continues the ride.
  void SetAniToDefaults(int num);
  // Starts the decor of "Page" + num by type: "type1" "Animation_Start", "type2" "Start_Animation",
  // "type4" "animation".
  void PlayScene(int num);
  // A shape's tap animation on `shape`'s skeleton, played once; the bike's wheelie, the train's departure
  // and the robot's raised arms are followed by their second part (routines of the sequencer, so a page
  // turn cancels them).
  void OnClickShape(Object& shape, std::string_view animName);

  // The effect of a skeleton event; names are compared exactly.
  void OnEvent(std::string_view eventName);

  // Sets IsClickOnObj and clears it `seconds` later. The clearing is the sequencer's own delayed call, so a
  // page turned away (its scenery destroyed) within the hold cannot leave the story's scenery deaf.
  void holdSceneryTaps(float seconds);

  // The character component of scene n (1..9), or null.
  SceneCharacter* character(int n) const;

 private:
  struct ScriptStep {
    float at;  // seconds from the start of the script
    std::vector<std::function<void()>> actions;
  };
  using Script = std::vector<ScriptStep>;

  static Routine run(Script script);
  Routine revealDecorLater(std::vector<Ref<SkeletonAnimation>> decor);
  Routine jumpSounds();
  static Routine followUp(Ref<SkeletonAnimation> skeleton, float seconds, std::string animation);
  Object* page(int number) const;
  void collectSkeletons(Object& page);
  void play(const AudioClipPtr& clip, SoundChannel channel, float volume);
  void takeCharacter(int num, Object& page);
  void startScript(int scene);

  // The nine scripts (story_scripts.cpp).
  Script script(int scene);
  Script scene1();
  Script scene2();
  Script scene3();
  Script scene4();
  Script scene5();
  Script scene6();
  Script scene7();
  Script scene8();
  Script scene9();
  std::function<void()> sound(AudioClipPtr clip, SoundChannel channel, float volume);
  std::function<void()> buttons();
};

}  // namespace lawh
