/*
 * Plays the word introduction of a letter level and hands over to the tracing glyph.
 * StartTweening() brings in the animated title and runs letterSequence(), which swings the picture
 * in; pictureArrived() then sends word and picture away and schedules HideImage(), which reveals
 * the letter object and cross-fades it with the title. A level without a title, or with RemoveAnim
 * set, goes straight to HideImage(). The steps are chained by waits, tween callbacks and a delayed
 * call, so each checks its references again, and ResetAnims() clears them between levels.
 */
#include "tracing/letter_word_animation.h"

#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/usage_events_service.h"
#include "shell/play_img_voice.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "tracing/letter_controller.h"
#include "tracing/tracing_engine.h"
#include "tracing/word_pictures.h"

namespace lawh {

namespace {

// Indexed by level: entry 0 is a filler because levels start at 1, so 29 entries cover levels 1 to
// 28. The words serve as keys of the usage event sent on a tap.
constexpr std::array<std::string_view, 29> kTapWords{
    "",    "اسد",  "بطريق", "تفاحه", "ثوب",  "جزرة", "حمار",  "خيط",  "دجاجة", "ذره",
    "رمح", "زهرة", "سمكة",  "شجره",  "صبار", "ضفدع", "طائرة", "ظرف",  "عنب",   "غزال",
    "فيل", "قلم",  "كرة",   "ليمون", "مقص",  "نملة", "هرة",   "ورقة", "يقطين"};

// A tween of the local z alone, so it runs beside a tween of the local y.
void moveLocalZ(Object& o, float z, float seconds) {
  // Both lambdas test the reference on every step, because ResetAnims() can destroy the title
  // while the tween is running.
  Ref<Object> ref(o);
  o.engine().tweens().to(
      o, [ref] { return ref ? ref->localPosition().z : 0.0f; },
      [ref](float v) {
        if (ref) ref->setLocalPosition({ref->localPosition().x, ref->localPosition().y, v});
      },
      z, seconds);
}

// The letter sequence, in seconds.
constexpr float kTitleInSeconds = 0.4f;
constexpr float kTitleNearZ = -4.4f;
constexpr float kAfterNarration = 1;
constexpr float kBeatDelay = 0.7f;
constexpr float kBeatSeconds = 0.2f;
constexpr float kBeatScale = 1.15f;
constexpr float kTitlePause = 2;
constexpr float kBeforePicture = 0.2f;
constexpr Vec3 kPictureInHolder{-5.3f, -3.9f, 0};
constexpr float kTitleDownSeconds = 0.8f;
constexpr float kSwingDelay = 0.3f;
constexpr float kSwingSeconds = 0.4f;
// Counted from the picture's arrival, so the picture keeps moving for 1.15 s after the ending has
// begun at 3.85 s.
constexpr float kStopPictureAfter = 5;
// Must leave room for the moves started on arrival: the word is gone after 1.5 + 1.4 = 2.9 s and
// the picture stands aside after 0.8 + 3 = 3.8 s, just before the ending.
constexpr float kEndAfterSwing = 3.85f;
constexpr float kWordAwayDelay = 1.5f;
constexpr float kWordAwaySeconds = 1.4f;
constexpr float kWordFadeSeconds = 0.8f;
constexpr Vec3 kWordAwayFromTarget{0, 38, -100};
constexpr float kAsideDelay = 0.8f;
constexpr float kAsideSeconds = 3;
constexpr float kAsideX = 8.3f;
constexpr float kAsideFarther = 6;
constexpr float kTapAnimationSeconds = 3;
// The ending.
constexpr float kTitleAwayDelay = 0.1f;
constexpr float kTitleAwaySeconds = 0.8f;
constexpr Vec3 kTitleAway{0, 0, -7};
constexpr float kEndWordFadeSeconds = 1.1f;
constexpr float kTitleFadeStep = 0.05f, kStrokeFadeStep = 0.095f;
constexpr float kTitleHiddenAt = 0.1f;

}  // namespace

std::string_view LetterWordAnimation::pictureTapWord(int level) {
  return level >= 1 && level < int(kTapWords.size()) ? kTapWords[level] : std::string_view{};
}

PlayImgVoice* LetterWordAnimation::imgVoice() const {
  return ImgTrans ? ImgTrans->get<PlayImgVoice>() : nullptr;
}

// Looked up afresh on each call instead of being kept, so it yields null as soon as the title is
// gone.
SkeletonAnimation* LetterWordAnimation::titleSkeleton() const {
  if (!spineWord) return nullptr;
  Object* child = spineWord->find(kTitleSkeletonChild);
  return child ? child->get<SkeletonAnimation>() : nullptr;
}

// Before the controller has run a level there is no voice path to load the picture's clips from; the
// level start prepares them then.
void LetterWordAnimation::start() {
  WordAnimation::start();
  if (!voicePath().empty()) InitVars();
}

// The clips belong to the voice path of the moment. After a change of level this has to run again,
// or a tap would play the previous level's sounds.
void LetterWordAnimation::InitVars() {
  voiceClip = loadVoice("/ImgVoice");
  AnimalVoiceClip = loadVoice("/Elem");
  rememberRestingPlaces();
  if (PlayImgVoice* voice = imgVoice()) {
    voice->StopMethod();  // one pending voice, whoever asked first
    voice->start();
  }
}

// Chooses between two ways to the glyph. Levels up to NewAniAddedToLvl get a title and the full
// sequence, whose last step schedules the ending; higher levels, or any level with RemoveAnim set,
// schedule the ending here. With RemoveAnim the title still appears, but no sequence runs.
void LetterWordAnimation::StartTweening() {
  Voices[0] = loadVoice("/Full");
  Voices[1] = loadVoice("/Letter");
  int level = selectedLevel();
  bool hasAnimation = level <= NewAniAddedToLvl;
  if (hasAnimation && LetterConScript && level >= 0 && level < int(LetterConScript->WordsSpineAnims.size())) {
    spineWord = engine().templates().instantiate(LetterConScript->WordsSpineAnims[level], object().scene(),
                                                 &object());
    if (spineWord) moveLocalZ(*spineWord, kTitleNearZ, kTitleInSeconds);
    if (!RemoveAnim) startRoutine(letterSequence(), "LetterSequence");
  }
  if (!hasAnimation || RemoveAnim) HideImage(kNoTitleEndDelay);
}

Routine LetterWordAnimation::letterSequence() {
  PlayVoice(0);
  // The voice is started, not awaited, so this second counts from its start and not from the end
  // of the clip.
  co_await WaitSeconds{kAfterNarration};

  if (spineWord) {
    // The callback keeps its own reference, so it shrinks the title it enlarged even if spineWord
    // has been reset or replaced by then.
    Ref<Object> title = spineWord;
    engine()
        .tweens()
        .scale(*spineWord, Vec3::one() * kBeatScale, kBeatSeconds)
        .setDelay(kBeatDelay)
        .setTag("SpineWordAnim1")
        .onComplete([this, title] {
          if (title) engine().tweens().scale(*title, Vec3::one(), kBeatSeconds).setTag("SpineWordAnim2");
        });
  }
  // The title's skeleton is frozen during the beat, which takes 0.7 + 0.2 + 0.2 = 1.1 s and so
  // ends inside the 2 s pause.
  if (SkeletonAnimation* skeleton = titleSkeleton()) skeleton->timeScale = 0;
  co_await WaitSeconds{kTitlePause};
  if (SkeletonAnimation* skeleton = titleSkeleton()) skeleton->timeScale = 1;

  co_await WaitSeconds{kBeforePicture};
  swingPictureIn();
}

void LetterWordAnimation::swingPictureIn() {
  if (!ImgTrans) return;
  Tweens& tweens = engine().tweens();
  ImgTrans->setActive(true);
  AnimalAnimObj =
      engine().templates().instantiate(letterPictureName(selectedLevel()), object().scene(), &*ImgTrans);
  // A level without a picture template still swings the empty holder, because the rest of the
  // sequence hangs on the callback of that swing.
  if (AnimalAnimObj) {
    AnimalAnimObj->setLocalPosition(kPictureInHolder);
    skelAnim = AnimalAnimObj->getInChildren<SkeletonAnimation>();
  }
  if (spineWord) {
    moveLocalZ(*spineWord, 0, kTitleInSeconds);
    tweens.moveLocalY(*spineWord, kTitleRestY, kTitleDownSeconds);
  }
  swingHolder({kSwingDelay, kSwingSeconds, kSwingSeconds}, nullptr, [this] { pictureArrived(); });
}

void LetterWordAnimation::pictureArrived() {
  Tweens& tweens = engine().tweens();
  TimerToStopAni = kStopPictureAfter;
  HideImage(kEndAfterSwing);
  if (TxtWordTrans && Target_2) {
    Vec3 away = Target_2->position() + kWordAwayFromTarget;
    tweens.move(*TxtWordTrans, away, kWordAwaySeconds).setEase(Ease::OutBack).setDelay(kWordAwayDelay);
    fadeText(0, kWordFadeSeconds, kWordAwayDelay);
  }
  if (!ImgParentTrans) return;
  // Put back to its resting place first, so the world position read next, from which the move
  // aside takes y and z, does not depend on where the swing left the holder.
  ImgParentTrans->setLocalPosition(OrigPos_ParentAnimalObj);
  Vec3 at = ImgParentTrans->position();
  tweens.move(*ImgParentTrans, {kAsideX, at.y, at.z + kAsideFarther}, kAsideSeconds)
      .setEase(Ease::OutBack)
      .setDelay(kAsideDelay)
      .onStart([this] {
        if (SkeletonAnimation* skeleton = titleSkeleton()) skeleton->timeScale = 1;
      })
      .onComplete([this] {
        if (!ImgTrans) return;
        // The height is recorded only once the picture has stopped, as the base line for the
        // floating that the flag below switches on.
        firstPod = ImgTrans->position().y;
        StartFloatImg = true;
      });
}

// A title that the sequence has not lowered (none, or RemoveAnim) does not tell where the glyph starts;
// the height titles come to rest at does.
float LetterWordAnimation::titleHeight() const {
  if (spineWord && !RemoveAnim) return spineWord->position().y;
  return object().position().y + kTitleRestY;
}

void LetterWordAnimation::HideImage(float delay) {
  invoke("HideImage", delay, [this] {
    Tweens& tweens = engine().tweens();
    if (spineWord)
      tweens.moveLocal(*spineWord, kTitleAway, kTitleAwaySeconds)
          .setEase(Ease::InOutExpo)
          .setDelay(kTitleAwayDelay);
    fadeText(0, kEndWordFadeSeconds);
    // The title's height can still be read here: its move away was only just created and waits 0.1
    // s, so the glyph is placed below the resting title.
    Object* letter = revealLetterObject({0, titleHeight() - kGlyphBelowTitle, kGlyphStartZ});
    if (!letter) return;
    startRoutine(fadeInGlyph(Ref<Object>(letter)), "FadeInGlyph");
    if (TracingEngine* tracing = letter->get<TracingEngine>()) tracing->zoomLetter();
  });
}

// Strokes and title cross-fade frame by frame: the strokes are opaque after 11 frames, the title gone
// after 18.
Routine LetterWordAnimation::fadeInGlyph(Ref<Object> letter) {
  float titleOpacity = 1, strokeFade = 1;
  while (true) {
    titleOpacity -= kTitleFadeStep;
    strokeFade -= kStrokeFadeStep;
    // The letter is checked on each frame, as it may be destroyed during the fade. After 11 steps
    // strokeFade is 1 - 11 * 0.095 = -0.045, which would give an opacity of 1.045, hence the cap
    // at 1.
    if (TracingEngine* tracing = letter ? letter->get<TracingEngine>() : nullptr)
      for (auto& stroke : tracing->state().lineRenderers)
        if (stroke && stroke->material) stroke->material->color = {1, 1, 1, std::min(1.0f, 1 - strokeFade)};
    if (SkeletonAnimation* skeleton = titleSkeleton()) skeleton->setSkeletonColor({1, 1, 1, titleOpacity});
    if (titleOpacity <= kTitleHiddenAt + 1e-4f) {  // the 18th step, whatever the float rounding
      if (spineWord) spineWord->setActive(false);
      co_return;
    }
    co_await NextFrame{};
  }
}

void LetterWordAnimation::update() {
  WordAnimation::update();
  if (TimerToStopAni <= 0) return;
  TimerToStopAni -= time().delta;
  // Runs once per countdown: with the timer at zero the early return above holds until an arrival
  // or a tap sets it again.
  if (TimerToStopAni <= 0) {
    TimerToStopAni = 0;
    if (skelAnim) skelAnim->setAnimationName("");
  }
}

void LetterWordAnimation::onPictureTapped() {
  UsageEventsService::of(engine()).send("Letter", {{std::string(pictureTapWord(selectedLevel())), ""}});
  PlayImageAnimation();
}

// Voice and sound go to separate channels, so they can be heard together, and they play even when
// the level has no picture skeleton.
void LetterWordAnimation::PlayImageAnimation() {
  SoundManager& sound = SoundManager::Instance(engine());
  sound.PlaySound(voiceClip, SoundChannel::VoiceOver, kVoiceVolume);
  sound.PlaySound(AnimalVoiceClip, SoundChannel::Voices, kVoiceVolume);
  if (!skelAnim) return;
  // Through the current-animation property, so the stop below clears it whether it ran or not.
  skelAnim->loop = true;
  // Clearing the name first makes the next line a change of animation even if the same one is
  // already playing.
  skelAnim->setAnimationName("");
  skelAnim->setAnimationName(kPictureAnimation);
  // Replaces whatever is left of the countdown: a tap one second after arrival stops the picture
  // at 4 s instead of 5.
  TimerToStopAni = kTapAnimationSeconds;
}

void LetterWordAnimation::StopAnimalSound() {
  if (PlayImgVoice* voice = imgVoice()) voice->StopMethod();
}

// Returns the animation to its state before a level. The references are cleared along with the
// objects, so that late callbacks and update() find nothing to act on.
void LetterWordAnimation::ResetAnims() {
  WordAnimation::ResetAnims();
  if (spineWord) spineWord->destroy();
  if (AnimalAnimObj) AnimalAnimObj->destroy();
  spineWord = nullptr;
  AnimalAnimObj = nullptr;
  skelAnim = nullptr;
  TimerToStopAni = 0;
  // The flag lasts for one level only; to skip the sequence again it must be set after this call
  // and before StartTweening().
  RemoveAnim = false;
}

}  // namespace lawh
