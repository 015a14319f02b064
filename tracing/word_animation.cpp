/*
 * Holds what the word animations share: remembering and restoring the resting places, swinging the
 * picture holder in, floating it, detecting taps on it and tearing a level down. start() records
 * the resting values that ResetAnims() later puts back, so it has to run before anything moves.
 * Each frame, update() floats the picture while StartFloatImg is set and then looks for a tap,
 * which it passes to the derived class through onPictureTapped().
 */
#include "tracing/word_animation.h"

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

constexpr const char* kGuideName = "New Sprite";
// Both distances count from the starting point, so the second leg adds only 3 units: a holder at z
// 100 goes to 33 and then to 30.
constexpr float kSwingNearer = 67, kSwingSettle = 70;  // world units toward the camera

}  // namespace

// The holder waits hidden until the picture swings in.
void WordAnimation::start() {
  rememberRestingPlaces();
  if (ImgTrans) ImgTrans->setActive(false);
}

void WordAnimation::rememberRestingPlaces() {
  if (ImgParentTrans) OrigPos_ParentAnimalObj = ImgParentTrans->localPosition();
  if (ImgTrans) OrigPos_AnimalObj = ImgTrans->localPosition();
  if (TxtWordTrans) {
    origWordPos_ = TxtWordTrans->localPosition();
    origWordScale_ = TxtWordTrans->localScale();
  }
  if (TxtWord) origWordColor_ = TxtWord->color;
}

void WordAnimation::putHoldersBack() {
  if (ImgTrans) ImgTrans->setLocalPosition(OrigPos_AnimalObj);
  if (ImgParentTrans) ImgParentTrans->setLocalPosition(OrigPos_ParentAnimalObj);
}

std::string WordAnimation::voicePath() const {
  return LetterConScript ? LetterConScript->VoicePath : std::string{};
}

int WordAnimation::selectedLevel() const {
  return engine().settings().getInt(keys::kSelectedLevel);
}

// The path and name are joined without a separator, so VoicePath must bring its own trailing slash
// if one is needed.
AudioClipPtr WordAnimation::loadVoice(std::string_view name) const {
  return engine().resources().load<AudioClip>(voicePath() + std::string(name));
}

// Accepts 0 to 4, the slots of Voices; other numbers are ignored.
void WordAnimation::PlayVoice(int num) {
  if (num < 0 || num >= int(Voices.size())) return;
  SoundManager::Instance(engine()).PlaySound(Voices[num], SoundChannel::Voices, kVoiceVolume);
}

void WordAnimation::fadeText(float opacity, float seconds, float delay) {
  if (!TxtWord) return;
  // The tween outlives this call, so it holds a Ref and checks it at each access in case the text
  // is destroyed midway.
  Ref<TextMesh> text = TxtWord;
  engine()
      .tweens()
      .to(
          *TxtWord, [text] { return text ? text->color.a : 0.0f; },
          [text](float a) {
            if (text) text->color.a = a;
          },
          opacity, seconds)
      .setDelay(delay);
}

// Moves the holder in two legs, with atNearer called between them and arrived at the end. ImgTrans
// must be set, as it is used unchecked.
void WordAnimation::swingHolder(SwingTimes times, std::function<void()> atNearer,
                                std::function<void()> arrived) {
  // Taken at the call, before the delay, so both legs aim from the same point even if the holder
  // is moved meanwhile.
  const Vec3 from = ImgTrans->position();
  Ref<Object> holder = ImgTrans;
  engine()
      .tweens()
      .move(*ImgTrans, {0, from.y, from.z - kSwingNearer}, times.nearSeconds)
      .setEase(Ease::OutBack)
      .setDelay(times.delay)
      .onComplete([this, holder, from, times, atNearer = std::move(atNearer), arrived = std::move(arrived)] {
        // If the holder is gone, the sequence ends here and neither callback runs.
        if (!holder) return;
        if (atNearer) atNearer();
        engine()
            .tweens()
            .move(*holder, {0, from.y, from.z - kSwingSettle}, times.settleSeconds)
            .setEase(Ease::OutBack)
            .onComplete(arrived);
      });
}

Object* WordAnimation::revealLetterObject(Vec3 worldPosition) {
  Object* letter = LetterConScript ? LetterConScript->LetterObj.get() : nullptr;
  if (!letter) return nullptr;
  // The guide is hidden before the letter is switched on, so it does not show with it.
  if (Object* guide = letter->find(kGuideName)) guide->setActive(false);
  letter->setActive(true);
  letter->setPosition(worldPosition);
  return letter;
}

void WordAnimation::ResetAnims() {
  stopAllRoutines();
  cancelAllInvokes();
  putHoldersBack();
  // Hidden, the empty holder takes no taps until the next picture swings in.
  if (ImgTrans) ImgTrans->setActive(false);
  // This ends all tweens of the engine, not just this component's. It comes before the word text
  // is restored, so no fade or move can change the restored values afterwards.
  engine().tweens().killAll();
  SoundManager& sound = SoundManager::Instance(engine());
  // Every channel but the music: the clicks, effects, voices, voice-over and drawing loop.
  for (SoundChannel channel : {SoundChannel::Clicks, SoundChannel::Effects, SoundChannel::Voices,
                               SoundChannel::VoiceOver, SoundChannel::DrawingLoop})
    sound.StopAudSrc(channel);
  if (Tiks)
    for (auto& tick : Tiks->children()) tick->destroy();
  // The word text comes back to where, how large and how opaque it was, so every level starts alike.
  if (TxtWordTrans) {
    TxtWordTrans->setLocalPosition(origWordPos_);
    TxtWordTrans->setLocalScale(origWordScale_);
  }
  if (TxtWord) TxtWord->color = origWordColor_;
  StartFloatImg = false;
  firstPod = 0;
}

void WordAnimation::update() {
  floatPicture();
  checkPictureTap();
}

void WordAnimation::floatPicture() {
  if (!StartFloatImg || !ImgTrans) return;
  Vec3 at = ImgTrans->position();
  float t = float(time().sinceStart);
  // The height swings 1.4 either side of a point 2 below firstPod: with firstPod 5 it runs between
  // 1.6 and 4.4.
  Vec3 target{at.x, firstPod + kFloatHeight * std::sin(t) - kFloatDrop, at.z};
  // At 60 frames a second this covers about a thirtieth of the gap per frame. The cap at 1 stops a
  // frame longer than half a second from overshooting the target.
  ImgTrans->setPosition(Vec3::lerp(at, target, std::min(1.0f, kFloatCatchUp * time().delta)));
}

void WordAnimation::checkPictureTap() {
  Input& input = engine().input();
  if (!input.pointerUp()) return;
  Camera* camera = Camera::main(engine());
  if (!camera) return;
  auto hit = engine().physics().raycast(camera->screenPointToRay(input.pointerPosition()), kTapRayLength);
  // The match is by name, not against ImgTrans, so any hit object with "Image" in its name counts
  // as the picture.
  if (hit && hit->object && hit->object->name().find("Image") != std::string::npos) onPictureTapped();
}

}  // namespace lawh
