/*
 * Plays the number scene's opening as a chain of callbacks: StartTweening raises the word, the end
 * of that move calls swingPictureIn, and the swing leads to pictureArrived, which schedules both
 * the picture's move aside and HideImage. HideImage reveals the glyph below the word and starts
 * its zoom. The steps work on the same word and holder objects, so one step starts from where the
 * last has left them. A step that finds its main object gone returns, and the steps after it do
 * not run.
 */
#include "tracing/number_word_animation.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"
#include "tracing/letter_controller.h"
#include "tracing/tracing_engine.h"
#include "tracing/word_pictures.h"

namespace lawh {

namespace {

constexpr float kWordFadeInDelay = 0.3f, kWordFadeInSeconds = 0.4f;
constexpr float kNarrationDelay = 0.8f;
constexpr float kWordGrowSeconds = 0.8f;
constexpr float kWordUpDelay = 0.2f, kWordUpSeconds = 1.25f;
constexpr float kWordUpNearer = 35;  // added to Target_1's z
constexpr Vec3 kPictureInHolder{0, -4.68f, 0};
constexpr float kHolderSpriteFadeSeconds = 0.4f;
constexpr float kSwingSeconds = 0.4f, kSettleSeconds = 0.7f;
constexpr float kWordCornerScale = 0.4f;
constexpr float kWordShrinkSeconds = 0.5f, kWordCornerSeconds = 1.5f;
// An absolute world x, unlike kAsideFarther, which is added to the z the picture holder has at
// that time.
constexpr float kAsideX = 109;
constexpr float kAsideFarther = 6;
constexpr float kAsideSeconds = 3;
constexpr float kEndFadeDelay = 0.2f, kEndFadeSeconds = 0.2f;
constexpr float kPictureWordVolume = 0.7f;

}  // namespace

SpriteRenderer* NumberWordAnimation::holderSprite() const {
  return ImgTrans ? ImgTrans->get<SpriteRenderer>() : nullptr;
}

void NumberWordAnimation::StartTweening() {
  Voices[0] = loadVoice("/vo1");
  Voices[1] = loadVoice("/Letter");
  voiceClip = loadVoice("/ImgVoice");
  fadeText(1, kWordFadeInSeconds, kWordFadeInDelay);
  invoke("PlayVoice", kNarrationDelay, [this] { PlayVoice(0); });
  // The text fade and the narration are already scheduled here; without the word object the
  // picture and the glyph do not follow.
  if (!TxtWordTrans) return;
  Tweens& tweens = engine().tweens();
  tweens.scale(*TxtWordTrans, Vec3::one(), kWordGrowSeconds).setEase(Ease::OutBack);
  // Without Target_1 the word moves to where it already is, so the tween still serves as the timer
  // that brings the picture after 0.2 + 1.25 = 1.45 s.
  Vec3 up = Target_1 ? Target_1->position() + Vec3{0, 0, kWordUpNearer} : TxtWordTrans->position();
  tweens.move(*TxtWordTrans, up, kWordUpSeconds)
      .setEase(Ease::OutBack)
      .setDelay(kWordUpDelay)
      .onComplete([this] { swingPictureIn(); });
}

void NumberWordAnimation::swingPictureIn() {
  if (!ImgTrans) return;
  Tweens& tweens = engine().tweens();
  ImgTrans->setActive(true);
  AnimSkil =
      engine().templates().instantiate(numberPictureName(selectedLevel()), object().scene(), &*ImgTrans);
  if (AnimSkil) {
    AnimSkil->setLocalPosition(kPictureInHolder);
  } else if (SpriteRenderer* own = holderSprite()) {
    // The fade holds a Ref, not the raw pointer, and tests it at each step, because the sprite can
    // be destroyed while the tween runs.
    Ref<SpriteRenderer> sprite(own);
    tweens.to(
        *own, [sprite] { return sprite ? sprite->color.a : 0.0f; },
        [sprite](float a) {
          if (sprite) sprite->color.a = a;
        },
        1, kHolderSpriteFadeSeconds);
  }
  swingHolder(
      {0, kSwingSeconds, kSettleSeconds}, [this] { PlayVoiceAfter(); }, [this] { pictureArrived(); });
  if (TxtWordTrans) {
    // Runs alongside the swing. The word's place after this move matters later, since HideImage
    // measures the glyph's start from it.
    tweens.scale(*TxtWordTrans, Vec3::one() * kWordCornerScale, kWordShrinkSeconds).setEase(Ease::OutBack);
    if (Target_2) tweens.move(*TxtWordTrans, Target_2->position(), kWordCornerSeconds).setEase(Ease::OutBack);
  }
}

void NumberWordAnimation::PlayVoiceAfter() {
  SoundManager::Instance(engine()).PlaySound(voiceClip, SoundChannel::Effects, kPictureWordVolume);
}

// Every counted object adds one beat to the waits, so the counting ends before the glyph comes.
void NumberWordAnimation::pictureArrived() {
  if (!ImgParentTrans) return;
  ImgParentTrans->setLocalPosition(OrigPos_ParentAnimalObj);
  // For level 5 the counting takes 5 x 0.86 = 4.3 s: the move aside starts at 5.5 s and HideImage
  // runs at 6.2 s, while the picture is still on its 3 s way.
  float counting = float(selectedLevel()) * kBeatSeconds;
  invoke("HideImage", counting + kEndAfter, [this] { HideImage(); });
  Vec3 at = ImgParentTrans->position();
  engine()
      .tweens()
      .move(*ImgParentTrans, {kAsideX, at.y, at.z + kAsideFarther}, kAsideSeconds)
      .setEase(Ease::OutBack)
      .setDelay(counting + kMoveAsideAfter)
      .onComplete([this] {
        if (!ImgTrans) return;
        firstPod = ImgTrans->position().y;
        StartFloatImg = true;
      });
}

void NumberWordAnimation::HideImage() {
  fadeText(0, kEndFadeSeconds, kEndFadeDelay);
  // The glyph starts 5 units below the word's present position, or at {0, -5, 0} when there is no
  // word.
  Vec3 from = TxtWordTrans ? TxtWordTrans->position() : Vec3{};
  Object* letter = revealLetterObject(from - Vec3{0, kGlyphBelowWord, 0});
  if (!letter) return;
  if (TracingEngine* tracing = letter->get<TracingEngine>()) tracing->zoomLetter();
}

void NumberWordAnimation::PlayImageAnimation() {
  SoundManager::Instance(engine()).PlaySound(voiceClip, SoundChannel::Voices, kVoiceVolume);
  stopAllRoutines();
}

void NumberWordAnimation::ResetAnims() {
  WordAnimation::ResetAnims();
  // swingPictureIn makes a new picture on every run, so the old one has to go here or two would
  // hang in the holder.
  if (AnimSkil) AnimSkil->destroy();
  AnimSkil = nullptr;
}

}  // namespace lawh
