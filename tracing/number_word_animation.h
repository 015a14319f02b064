#pragma once

// The word animation of the number screen (`NumberWordAnimation`, on "AniScriptObj"; see
// word_animation.h for what it shares with the letter one): the digit fades and grows in while the
// opening narration plays, flies up, a picture of that many objects swings in and the counting is
// spoken; the digit shrinks to the corner and, level x 0.86 + 1.9 s after the picture has swung in,
// the glyph comes out of the digit and zooms into place.

#include "tracing/word_animation.h"

namespace lawh {

class SpriteRenderer;

class NumberWordAnimation : public WordAnimation {
 public:
  static constexpr float kBeatSeconds = 0.86f;  // one counted object
  static constexpr float kEndAfter = 1.9f;
  static constexpr float kMoveAsideAfter = 1.2f;
  static constexpr float kGlyphBelowWord = 5;

  // --- working state ---
  Ref<Object> AnimSkil;  // the picture

  void StartTweening() override;
  void PlayVoiceAfter();
  void PlayImageAnimation() override;
  void HideImage();
  void ResetAnims() override;

 protected:
  void onPictureTapped() override { PlayImageAnimation(); }

 private:
  void swingPictureIn();
  void pictureArrived();
  SpriteRenderer* holderSprite() const;
};

}  // namespace lawh
