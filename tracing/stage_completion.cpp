// The entry zoom, finished strokes and finished stages.
#include "tracing/stage_completion.h"

#include <array>
#include <string_view>

#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "platform/usage_events_service.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "shell/stage_progress.h"
#include "tracing/object_queries.h"
#include "tracing/save_screen_shot.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

using Stage = TracingState::Stage;
using Status = TracingState::Status;

// The praise words, in the order of the controller's GoodClips.
constexpr std::array<std::string_view, 3> kPraise = {"رائع", "أحسنت", "ممتاز"};
constexpr float kSparkleSecondsPerPoint = 0.03f;  // the sparkle runs at 33 points per second

void playEffects(Object& o) {
  for (ParticleSystem* ps : o.getAllInChildren<ParticleSystem>(true)) ps->play();
}

// Leaves a new clone silent, so that it can wait for its own delayed playEffects.
void prepareEffects(Object& o) {
  for (ParticleSystem* ps : o.getAllInChildren<ParticleSystem>(true)) {
    ps->sortingOrder = 1;
    ps->stop();
  }
}

}  // namespace

// The status turns Idle before the controller is asked for stage one, because a stage may be
// entered only while the status is Idle or Finish.
void StageCompletion::zoomLetter() {
  tracing_.engine()
      .tweens()
      .moveLocal(tracing_.object(), {0, 0, 4}, 0.6f)
      .setEase(Ease::InOutExpo)
      .onComplete(tracing_, [](TracingEngine& tracing) {
        tracing.state().currentStatus = Status::Idle;
        if (LetterControllerLink* c = tracing.controller()) c->StartStageOne();
      });
}

// The caller passes a member pointer to choose which collider group of the next stroke is switched
// on, cols or s3cols; the rest of the step is the same for both stages.
bool StageCompletion::moveToNextStroke(Ref<Object> StrokeRig::*colliders) {
  TracingState& s = tracing_.state();
  SoundManager& sound = SoundManager::Instance(tracing_.engine());
  sound.StopAudSrc(SoundChannel::DrawingLoop);
  s.isDrawing = false;
  const int strokes = int(s.lineRenderers.size());
  // Tested before setCurrentStroke moves the index: with three strokes it holds only when stroke 2
  // has just ended.
  if (s.currentStrokeIndex == strokes - 1) s.drawingDone = true;
  sound.PlaySound(tracing_.assets.audClick, SoundChannel::Clicks, 0.7f);
  s.indexOfCurrentPos = 0;
  // The answer list is counted apart from the strokes and may be longer. With 2 strokes and 3
  // answers, the end of the second stroke leaves the current stroke at 1 but returns true, since 2
  // < 3.
  ++s.tickOrderIndex;
  if (s.currentStrokeIndex + 1 < strokes) {
    tracing_.setCurrentStroke(s.currentStrokeIndex + 1);
    if (StrokeRig* next = tracing_.currentRig())
      if (Object* group = (next->*colliders).get()) group->setActive(true);
  }
  tracing_.markers().disableDots();
  return s.tickOrderIndex < int(s.tickOrder.size());
}

// Runs while currentStage still names the finished stage; startAfterEffects and the progress
// branch below both choose by it.
void StageCompletion::finishStage() {
  TracingState& s = tracing_.state();
  if (StrokeRig* rig = tracing_.currentRig())
    if (rig->dragImg) rig->dragImg->setActive(false);
  if (s.isRoll) s.startRolling = true;
  startAfterEffects();
  s.currentStatus = Status::Finish;
  playWordVoice();
  for (auto& line : s.lineRenderers)
    if (line) line->setEnabled(false);
  // The delayed praise is dropped if a stage is entered within 0.1 s, because the reset in
  // StageEntry cancels pending invokes.
  tracing_.invoke("PlayGoodSound", 0.1f, [this] { playGoodSound(); });
  const TracingThemes& t = tracing_.themes();
  // A finished stage records its own number and opens the next one; stage three has no button to
  // open and ends with the win effects instead.
  if (s.currentStage == Stage::one) {
    raiseProgress(1);
    unlockStage(2);
  } else if (s.currentStage == Stage::two) {
    raiseProgress(2);
    unlockStage(3);
    if (themeEntry(t.AnimationType_S2, s.stageTwoTheme) == AnimationType::Normal)
      SoundManager::Instance(tracing_.engine())
          .PlaySound(themeEntry(t.SFX_MovableObj_2, s.stageTwoTheme), SoundChannel::Clicks, 0.7f);
  } else {
    raiseProgress(3);
    finishStageThree();
  }
}

// The key depends on both the kind of scene and the selected level, so the level must still be the
// one being traced when this runs.
void StageCompletion::raiseProgress(int stage) {
  SettingsStore& settings = tracing_.engine().settings();
  int level = settings.getInt(keys::kSelectedLevel);
  std::string key = tracing_.isNumberScene() ? keys::numberCompleted(level) : keys::letterCompleted(level);
  raiseCompletion(settings, key, stage);
}

// The pulse and the button are reached separately, so a missing stage selection does not keep the
// button from becoming usable.
void StageCompletion::unlockStage(int stage) {
  if (StageSelectionLink* s = tracing_.stageSelection()) s->StartStageButtonPulse(stage);
  if (Object* button = tracing_.stageButton(stage))
    if (auto* b = button->get<Button>()) b->interactable = true;
}

void StageCompletion::finishStageThree() {
  Engine& e = tracing_.engine();
  const std::string event = tracing_.isNumberScene() ? "Number" : "Letter";
  const int level = e.settings().getInt(keys::kSelectedLevel);
  // In a number scene at level 5 this sends the event "Number" with the pair "Number5" and
  // "Finish". It goes out before the controller is looked up, so it does not depend on one.
  UsageEventsService::of(e).send(event, {{event + std::to_string(level), "Finish"}});
  LetterControllerLink* c = tracing_.controller();
  // dropConfetti uses the controller without a test of its own and relies on this return.
  if (!c) return;
  SoundManager::Instance(e).PlaySound(c->AudWin, SoundChannel::Effects, 0.41f);
  if (SaveScreenShot* shot = c->SaveShotScript.get()) shot->screenShot();
  dropConfetti();
}

// Precondition: the tracing engine has a controller.
void StageCompletion::dropConfetti() {
  LetterControllerLink* c = tracing_.controller();
  for (const Ref<Object>& confetti : {c->HappyParticle2, c->HappyParticle3})
    if (confetti) {
      confetti->setActive(true);
      playEffects(*confetti);  // switched on, a confetti effect starts falling
    }
  // Only this effect travels. It is lifted back to y = 8 first, because an earlier run leaves it
  // at -10; then it waits 3 s, falls for 10 s and is switched off, 13 s after the start.
  if (Object* falling = c->HappyParticle2.get()) {
    falling->setLocalPosition({0, 8, 0});
    tracing_.engine()
        .tweens()
        .moveLocalY(*falling, -10, 10)
        .setDelay(3)
        .onComplete(*falling, [](Object& fallen) { fallen.setActive(false); });
  }
}

void StageCompletion::playWordVoice() {
  if (WordAnimationLink* words = WordAnimationLink::find(tracing_.engine())) words->PlayVoice(1);
}

// One random index picks both the clip and the word, so the voice and the text agree. If GoodClips
// is shorter than the word list, the word is still shown without a voice.
void StageCompletion::playGoodSound() {
  const int i = tracing_.engine().random().range(0, int(kPraise.size()));
  LetterControllerLink* c = tracing_.controller();
  if (!c) return;
  if (i < int(c->GoodClips.size()))
    SoundManager::Instance(tracing_.engine())
        .PlaySound(c->GoodClips[std::size_t(i)], SoundChannel::VoiceOver, 0.7f);
  c->ShowSuccessMessage(kPraise[std::size_t(i)]);
}

// Stage three matches neither branch, so it gets no celebration or sparkles here. In the other
// two, the sparkles need a Normal animation type and a template name for the drawn theme.
void StageCompletion::startAfterEffects() {
  LetterControllerLink* c = tracing_.controller();
  if (!c) return;
  const TracingThemes& t = tracing_.themes();
  const TracingState& s = tracing_.state();
  if (s.currentStage == Stage::one) {
    c->Celebrate(s.stageOneTheme, 1);
    std::string sparkle = themeEntry(t.Stage1Particles, s.stageOneTheme);
    if (themeEntry(t.AnimationType_S1, s.stageOneTheme) == AnimationType::Normal && !sparkle.empty())
      animateParticle(sparkle);
  } else if (s.currentStage == Stage::two) {
    c->Celebrate(s.stageTwoTheme, 2);
    std::string sparkle = themeEntry(t.Stage2Particles, s.stageTwoTheme);
    if (themeEntry(t.AnimationType_S2, s.stageTwoTheme) == AnimationType::Normal && !sparkle.empty())
      animateParticle(sparkle);
  }
}

void StageCompletion::animateParticle(const std::string& templateName) {
  Templates& templates = tracing_.engine().templates();
  Tweens& tweens = tracing_.engine().tweens();
  const TracingState& s = tracing_.state();
  for (const StrokeRig& rig : s.rigs) {
    if (!rig.line || !rig.part) continue;
    // Points 1, 4 and 7 light up after 0.03, 0.12 and 0.21 s. The delay counts from the start of
    // each stroke, so several strokes sparkle side by side.
    for (int i = 1; i < rig.line->positionCount(); i += 3) {
      Object* sparkle = templates.instantiate(templateName, rig.part->scene(), rig.part.get());
      // The same template serves every point and dot, so one failed clone ends the whole run.
      if (!sparkle) return;
      Vec3 p = rig.line->getPosition(i);
      sparkle->setLocalPosition({p.x, p.y, p.z - 0.2f});
      prepareEffects(*sparkle);
      // The clone may be removed before its delay ends, for instance by the reset of the next
      // stage; the handle then reads null and nothing is played.
      Ref<Object> ref(sparkle);
      tweens.delay(*sparkle, kSparkleSecondsPerPoint * float(i)).onComplete([ref] {
        if (ref) playEffects(*ref);
      });
    }
  }
  // Dots sparkle at once. setUpDots puts a dot's first point at y = -0.65, so adding 0.6 gives
  // -0.05, close to the dot's middle.
  for (auto& dot : s.dotLines) {
    if (!dot || dot->positionCount() == 0) continue;
    Object* sparkle = templates.instantiate(templateName, dot->object().scene(), &dot->object());
    if (!sparkle) return;
    Vec3 p = dot->getPosition(0);
    sparkle->setLocalPosition({p.x, p.y + 0.6f, p.z - 0.2f});
    prepareEffects(*sparkle);
    playEffects(*sparkle);
  }
}

// The position is in the parent's local space, and the effect plays immediately, without the stop
// that animateParticle gives its clones.
void StageCompletion::createParticleAt(const std::string& templateName, Vec3 pos, Object& parent) {
  if (Object* fx = tracing_.engine().templates().instantiate(templateName, parent.scene(), &parent)) {
    fx->setLocalPosition({pos.x, pos.y, pos.z - 0.2f});
    playEffects(*fx);
  }
}

}  // namespace lawh
