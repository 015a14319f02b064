// The two ends of the tracing stages: the entry zoom, and a finished stage's progress, praise,
// celebration, sparkles and (after stage three) the win sound, usage event, saved picture and confetti.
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
#include "tracing/worm_rendering.h"

namespace lawh {

namespace {

// The praise words, in the order of the controller's GoodClips.
constexpr std::array<std::string_view, 3> kPraise = {"رائع", "أحسنت", "ممتاز"};
constexpr float kSparkleSecondsPerPoint = 0.03f;  // the sparkle runs at 33 points per second

void playEffects(Object& o) {
  for (ParticleSystem* ps : o.getAllInChildren<ParticleSystem>(true)) ps->play();
}

void prepareEffects(Object& o) {
  for (ParticleSystem* ps : o.getAllInChildren<ParticleSystem>(true)) {
    ps->sortingOrder = 1;
    ps->stop();
  }
}

}  // namespace

void WormRendering::ZoomLetter() {
  ZooomLetter();
}

// Stage one starts only from the tween's completion, 0.6 s later, and the status is already Idle
// when StartStageOne runs. The Ref makes the callback do nothing if the component is gone by then.
void WormRendering::ZooomLetter() {
  Ref<WormRendering> self(this);
  engine().tweens().moveLocal(object(), {0, 0, 4}, 0.6f).setEase(Ease::InOutExpo).onComplete([self] {
    if (!self) return;
    self->CurrentStatus = Status::Idle;
    if (LetterControllerLink* c = self->controller_.get()) c->StartStageOne();
  });
}

// CurrentStage is read here but not advanced, because StartAfterEffects and the branches below
// must see the stage just finished. Stages one and two record their number and unlock the next;
// any other value is handled as stage three.
void WormRendering::FinishStage() {
  if (StrokeRig* rig = currentRig())
    if (rig->dragImg) rig->dragImg->setActive(false);
  if (IsRoll) StartRolling = true;
  StartAfterEffects();
  CurrentStatus = Status::Finish;
  playWordVoice();
  for (auto& line : LineRenderersList)
    if (line) line->setEnabled(false);
  invoke("PlayGoodSpund", 0.1f, [this] { PlayGoodSpund(); });
  if (CurrentStage == Stage::one) {
    raiseProgress(1);
    unlockStage(2);
  } else if (CurrentStage == Stage::two) {
    raiseProgress(2);
    unlockStage(3);
    // The same theme test as for the stage two sparkles, so a theme with another animation type
    // gets neither.
    if (themeEntry(themes().AnimationType_S2, RandomTexture_2_Index) == AnimationType::Normal)
      SoundManager::Instance(engine()).PlaySound(themeEntry(themes().SFX_MovableObj_2, RandomTexture_2_Index),
                                                 1, 0.7f);
  } else {
    raiseProgress(3);
    finishStageThree();
  }
}

void WormRendering::raiseProgress(int stage) {
  int level = engine().settings().getInt(keys::kSelectedLevel);
  std::string key = IsNumberScene() ? keys::numberCompleted(level) : keys::letterCompleted(level);
  raiseCompletion(engine().settings(), key, stage);
}

// The pulse and the button are looked up separately, so a missing one does not hold back the
// other.
void WormRendering::unlockStage(int stage) {
  if (StageSelectionLink* s = stages_.get()) s->StartStageButtonPulse(stage);
  if (Object* button = stageButton(stage))
    if (auto* b = button->get<Button>()) b->interactable = true;
}

// The usage event goes out before the controller is looked up, so it is sent even when there is
// none; the sound, picture and confetti need the controller. Number level 5 sends the event
// "Number" with "Number5" set to "Finish".
void WormRendering::finishStageThree() {
  const bool numbers = IsNumberScene();
  const std::string event = numbers ? "Number" : "Letter";
  const int level = engine().settings().getInt(keys::kSelectedLevel);
  UsageEventsService::of(engine()).send(event, {{event + std::to_string(level), "Finish"}});
  LetterControllerLink* c = controller_.get();
  if (!c) return;
  SoundManager::Instance(engine()).PlaySound(c->AudWin, 2, 0.41f);
  // Requested before the confetti objects are switched on below; keep this order.
  if (SaveScreenShot* shot = c->SaveShotScript.get()) shot->screenShot();
  for (const Ref<Object>& confetti : {c->HappyParticle2, c->HappyParticle3})
    if (confetti) {
      confetti->setActive(true);
      playEffects(*confetti);  // switched on, a confetti effect starts falling
    }
  if (Object* falling = c->HappyParticle2.get()) {
    // Only HappyParticle2 travels. Setting it back to y = 8 makes each run start from the top: it
    // waits 3 s, moves to y = -10 over 10 s and is switched off, 13 s in all.
    falling->setLocalPosition({0, 8, 0});
    Ref<Object> ref(falling);
    engine().tweens().moveLocalY(*falling, -10, 10).setDelay(3).onComplete([ref] {
      if (ref) ref->setActive(false);
    });
  }
}

void WormRendering::playWordVoice() {
  if (WordAnimationLink* words = WordAnimationLink::find(engine())) words->PlayVoice(1);
}

// One index picks both the clip and the word, so what is heard matches what is shown. The draw
// runs over the words: with only two GoodClips, index 2 shows its word without a sound.
void WormRendering::PlayGoodSpund() {
  const int i = engine().random().range(0, int(kPraise.size()));
  LetterControllerLink* c = controller_.get();
  if (!c) return;
  if (i < int(c->GoodClips.size()))
    SoundManager::Instance(engine()).PlaySound(c->GoodClips[std::size_t(i)], 4, 0.7f);
  c->ShowSuccessMessage(kPraise[std::size_t(i)]);
}

// Stage three has no branch here, since finishStageThree brings its own effects. Sparkles need
// both a Normal theme entry and a template name that is not empty.
void WormRendering::StartAfterEffects() {
  LetterControllerLink* c = controller_.get();
  if (!c) return;
  const TracingThemes& t = themes();
  if (CurrentStage == Stage::one) {
    c->Celebrate(RandomTexture_1_Index, 1);
    std::string sparkle = themeEntry(t.Stage1Particles, RandomTexture_1_Index);
    if (themeEntry(t.AnimationType_S1, RandomTexture_1_Index) == AnimationType::Normal && !sparkle.empty())
      AnimateParticle(sparkle);
  } else if (CurrentStage == Stage::two) {
    c->Celebrate(RandomTexture_2_Index, 2);
    std::string sparkle = themeEntry(t.Stage2Particles, RandomTexture_2_Index);
    if (themeEntry(t.AnimationType_S2, RandomTexture_2_Index) == AnimationType::Normal && !sparkle.empty())
      AnimateParticle(sparkle);
  }
}

// Puts a sparkle on every third point of each stroke, starting at point 1, and delays it by its
// index: point 1 plays after 0.03 s, point 4 after 0.12 s, point 31 after 0.93 s. The index
// restarts for each rig, so all strokes sparkle side by side, not one after another. If the
// template cannot be instantiated, the whole method ends.
void WormRendering::AnimateParticle(const std::string& templateName) {
  Templates& templates = engine().templates();
  Tweens& tweens = engine().tweens();
  for (const StrokeRig& rig : rigs_) {
    if (!rig.line || !rig.part) continue;
    for (int i = 1; i < rig.line->positionCount(); i += 3) {
      Object* sparkle = templates.instantiate(templateName, rig.part->scene(), rig.part.get());
      if (!sparkle) return;
      Vec3 p = rig.line->getPosition(i);
      sparkle->setLocalPosition({p.x, p.y, p.z - 0.2f});
      prepareEffects(*sparkle);
      Ref<Object> ref(sparkle);
      tweens.delay(*sparkle, kSparkleSecondsPerPoint * float(i)).onComplete([ref] {
        if (ref) playEffects(*ref);
      });
    }
  }
  // A dot gets one sparkle, 0.6 above its first point, playing at once.
  for (auto& dot : DotLineRen) {
    if (!dot || dot->positionCount() == 0) continue;
    Object* sparkle = templates.instantiate(templateName, dot->object().scene(), &dot->object());
    if (!sparkle) return;
    Vec3 p = dot->getPosition(0);
    sparkle->setLocalPosition({p.x, p.y + 0.6f, p.z - 0.2f});
    prepareEffects(*sparkle);
    playEffects(*sparkle);
  }
}

// Unlike the sparkles above, this effect skips prepareEffects and so keeps the template's own
// sorting order.
void WormRendering::CreatParticleAt(const std::string& templateName, Vec3 pos, Object& parent) {
  if (Object* fx = engine().templates().instantiate(templateName, parent.scene(), &parent)) {
    fx->setLocalPosition({pos.x, pos.y, pos.z - 0.2f});
    playEffects(*fx);
  }
}

}  // namespace lawh
