#pragma once

// What the two word animations that open a tracing level share (tracing/letter_word_animation.h for
// letters, tracing/number_word_animation.h for numbers), on the scene object "AniScriptObj": the
// voices, the floating of the picture at the side, the picture tap and the teardown. The tracing
// engine finds the one on "AniScriptObj" as a WordAnimationLink and plays the letter's own sound with
// PlayVoice(1).
//
// The sequences run on tween completions, delayed calls and frame routines of the component, so
// ResetAnims (the level teardown) cancels every pending step. Editor fields are filled after the
// component is added; "at creation" runs at start(). Positions are world units, times seconds.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "tracing/activity_links.h"

namespace lawh {

class LetterController;
class Object;
class PlayImgVoice;
class SkeletonAnimation;
class TextMesh;

class WordAnimation : public Component, public WordAnimationLink {
 public:
  static constexpr float kVoiceVolume = 0.7f;
  static constexpr float kTapRayLength = 400;
  static constexpr float kFloatHeight = 1.4f;  // swing of the floating picture
  static constexpr float kFloatDrop = 2;       // the floating picture rests this far below where it stopped
  static constexpr float kFloatCatchUp = 2;    // fraction of the way per second

  // --- editor fields ---
  Ref<TextMesh> TxtWord, TxtLetter;
  Ref<Object> TxtWordTrans, TxtLetterTrans;
  Ref<Object> ImgTrans;        // the picture holder: its name contains "Image" and it has the tap collider
  Ref<Object> ImgParentTrans;  // its parent
  Ref<Object> Target_1, Target_2;
  Ref<LetterController> LetterConScript;
  Ref<Object> Tiks;

  // --- working state ---
  std::array<AudioClipPtr, 5> Voices;  // 0: the opening narration, 1: the letter's (number's) own sound
  AudioClipPtr voiceClip;              // the picture's word
  AudioClipPtr AnimalVoiceClip;        // the picture's sound (letters only)
  Vec3 OrigPos_ParentAnimalObj, OrigPos_AnimalObj;
  bool StartFloatImg = false;
  float firstPod = 0;  // the floating picture's base height

  virtual void StartTweening() = 0;
  // Plays Voices[num] on channel 3 at 0.7.
  void PlayVoice(int num) override;
  virtual void PlayImageAnimation() = 0;
  virtual void StopAnimalSound() {}
  virtual void ResetAnims();

  void start() override;
  void update() override;

 protected:
  // Remembers where the picture holders and the word text rest, so every level starts from there.
  void rememberRestingPlaces();
  void putHoldersBack();
  // Called on a release whose ray hits the picture.
  virtual void onPictureTapped() = 0;
  AudioClipPtr loadVoice(std::string_view name) const;
  std::string voicePath() const;
  int selectedLevel() const;
  // The current letter object, shown and placed, with its guide hidden; nullptr when there is none.
  Object* revealLetterObject(Vec3 worldPosition);
  void floatPicture();
  void checkPictureTap();
  void fadeText(float opacity, float seconds, float delay = 0);
  // The picture holder's swing toward the camera, both steps measured from where it waits: 67 units
  // nearer in `nearSeconds` after `delay`, then `atNearer`, then to 70 units in `settleSeconds`, then
  // `arrived`. Needs ImgTrans.
  struct SwingTimes {
    float delay, nearSeconds, settleSeconds;
  };
  void swingHolder(SwingTimes times, std::function<void()> atNearer, std::function<void()> arrived);

  Vec3 origWordPos_, origWordScale_{1, 1, 1};
  Color origWordColor_ = Color::white();
};

}  // namespace lawh
