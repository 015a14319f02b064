#pragma once

// The word animations that open every tracing level, on the scene object "AniScriptObj":
// `TweenScript` (letter scene) shows the animated title, speaks the word, swings the word's picture in,
// sends the title to the corner and fades the glyph in before the entry zoom; `NumbersTweenScript`
// (number scene, numbers_tween_script.h) does the same with the digit and a picture of that many
// objects. Both derive from WordAnimation, which holds what they share: the voices, the floating of the
// picture at the side, the picture tap and the teardown. The tracing engine finds the one on
// "AniScriptObj" as a WordAnimation and plays the letter's own sound with PlayVoice(1).
//
// The sequences run on tween completions, delayed calls and frame routines of the component, so
// ResetAnims (the level teardown) cancels every pending step. Editor fields are filled after the
// component is added; "at creation" runs at start(). Positions are world units, times seconds.

#include <array>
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

  Vec3 origWordPos_, origWordScale_{1, 1, 1};
  Color origWordColor_ = Color::white();
};

class TweenScript : public WordAnimation {
 public:
  static constexpr float kImgVoiceDelay = 4.25f;
  static constexpr float kNoTitleEndDelay = 3;
  // A level without a title, or with RemoveAnim, places the glyph by the height a title comes to rest
  // at: where titles are cloned (this component's object) lowered as the sequence lowers them.
  static constexpr float kTitleRestY = -2.8f;
  static constexpr float kGlyphBelowTitle = 17.08f;
  static constexpr float kGlyphStartZ = 59;

  // --- editor fields ---
  int NewAniAddedToLvl = 28;  // the word animation exists for levels up to this one: every letter level
  bool RemoveAnim = false;

  // --- working state ---
  Ref<Object> spineWord;      // the animated title
  Ref<Object> AnimalAnimObj;  // the picture
  Ref<SkeletonAnimation> skelAnim;
  float TimerToStopAni = 0;  // seconds until the picture's animation is cleared; 0: none pending

  void InitVars();
  void StartTweening() override;
  void PlayImageAnimation() override;
  void StopAnimalSound() override;
  void ResetAnims() override;
  void HideImage(float delay);

  void start() override;
  void update() override;

  // The usage-event word of each letter level (1..28), as the analytics have always received it.
  static std::string_view pictureTapWord(int level);

 protected:
  void onPictureTapped() override;

 private:
  Routine letterSequence();
  void swingPictureIn();
  void pictureArrived();
  Routine fadeInGlyph(Ref<Object> letter);
  float titleHeight() const;
  SkeletonAnimation* titleSkeleton() const;
  PlayImgVoice* imgVoice() const;
};

}  // namespace lawh
