#pragma once

// The word animation of the letter scene (LetterWordAnimation): shows the animated title, speaks the
// word, swings the word's picture in, sends the title to the corner and fades the glyph in before the
// entry zoom. What it shares with the number scene's is in tracing/word_animation.h.

#include <string_view>

#include "engine/ref.h"
#include "engine/routine.h"
#include "tracing/word_animation.h"

namespace lawh {

class Object;
class PlayImgVoice;
class SkeletonAnimation;

class LetterWordAnimation : public WordAnimation {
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
