// The finishing animations of stages one and two.
#include "tracing/finishing_runs.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_of.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

using Stage = TracingState::Stage;

}  // namespace

void FinishingRuns::startTextureAnimation() {
  tracing_.completion().playWordVoice();
  const Stage stage = tracing_.state().currentStage;
  if (stage == Stage::one)
    startStageOneAnimation();
  else if (stage == Stage::two)
    startStageTwoAnimation();
  else
    tracing_.completion().finishStage();
}

// startRolling is the gate that rollTextures tests; a theme without isRoll does not open it here.
void FinishingRuns::rollIfRolling() {
  TracingState& s = tracing_.state();
  if (s.isRoll) s.startRolling = true;
}

void FinishingRuns::startStageOneAnimation() {
  switch (themeEntry(tracing_.themes().AnimationType_S1, tracing_.state().stageOneTheme)) {
    case AnimationType::SecondMask:
      tracing_.invoke("StartMaskEffect", 1, [this] { startMaskEffect(); });
      break;
    case AnimationType::MoveObjAfter:
      tracing_.startRoutine(moveObjOnLetterStage2N3(), "MoveObjOnLetterStage2N3");
      break;
    // MoveObjAfterMul lands here too, so in stage one it finishes at once.
    default:
      tracing_.completion().finishStage();
      break;
  }
  rollIfRolling();
}

void FinishingRuns::startStageTwoAnimation() {
  TracingState& s = tracing_.state();
  for (auto& line : s.lineRenderers)
    if (line) line->widthMultiplier = 0;
  switch (themeEntry(tracing_.themes().AnimationType_S2, s.stageTwoTheme)) {
    case AnimationType::MoveObjAfter:
      rollIfRolling();
      tracing_.startRoutine(moveObjOnLetterStage2N3(), "MoveObjOnLetterStage2N3");
      break;
    case AnimationType::MoveObjAfterMul:
      rollIfRolling();
      tracing_.startRoutine(moveMulObjsOnLetter(), "MoveMulObsjOnLetter");
      break;
    // The one case that does not start the rolling here.
    case AnimationType::SecondMask:
      tracing_.invoke("StartMaskEffect", 1, [this] { startMaskEffect(); });
      break;
    default:
      rollIfRolling();
      tracing_.completion().finishStage();
      break;
  }
}

// One run along each stroke in turn.
Routine FinishingRuns::moveObjOnLetterStage2N3() {
  TracingState& s = tracing_.state();
  s.currentStrokeIndex = 0;
  // Each travel raises the stroke index in endTravel, which also finishes the stage once the
  // strokes and answers are done. Without strokes the body still runs once, so endTravel is
  // reached.
  do {
    co_await WaitSeconds{0.2f};
    co_await tracing_.travel().moveObjOnLetter(true);
  } while (s.currentStrokeIndex < int(s.lineRenderers.size()));
}

void FinishingRuns::startMaskEffect() {
  // Set before the routine starts, because beginRun reads it to pick the second mask, the first
  // point and the mask's depth.
  isSecondMask_ = true;
  tracing_.startRoutine(moveObjOnLetterStage2N3(), "MoveObjOnLetterStage2N3");
}

// The objects follow one another along each stroke. Three of them at a gap of 0.365 s start at 0,
// 0.365 and 0.73 s, and only the last is waited for before the next stroke.
Routine FinishingRuns::moveMulObjsOnLetter() {
  // A copy, so the names stay valid while the routine is suspended.
  const std::vector<std::string> array =
      themeEntry(tracing_.themes().Stage2MulMovableObj, tracing_.state().stageTwoTheme).templates;
  const int k = int(array.size());
  tracing_.setCurrentStroke(0);
  mulObjNumber_ = 1;
  bool skeletal = false;
  StrokeRig* rig = tracing_.currentRig();
  // The objects for all strokes are built together, so an existing MulMove1 means they can be
  // reused.
  if (rig && rig->part && !liveChild(*rig->part, "MulMove1")) buildMultiObjects(array, skeletal);
  TracingState& s = tracing_.state();
  const int strokes = int(s.lineRenderers.size());
  while (true) {
    co_await WaitSeconds{0.2f};
    for (int i = 1; i <= k; ++i) {
      RoutineHandle travel = tracing_.startRoutine(tracing_.travel().moveObjOnLetter(true));
      if (i < k) {
        // Raised only after the start, since beginRun takes the number for the object just
        // started.
        ++mulObjNumber_;
        co_await WaitSeconds{skeletal ? 0.51f : 0.365f};
      } else {
        co_await travel;
      }
    }
    ++s.currentStrokeIndex;
    if (s.currentStrokeIndex >= strokes) break;
    mulObjNumber_ = 1;
    co_await WaitSeconds{0.2f};
  }
  SoundManager::Instance(tracing_.engine()).FadeOutAudSrc(SoundChannel::Effects);
  co_await WaitSeconds{0.9f};
  // Multi-object travels do not raise the stroke index, so finishing the stage is left to this
  // routine.
  tracing_.completion().finishStage();
}

void FinishingRuns::buildMultiObjects(const std::vector<std::string>& array, bool& skeletal) {
  const int k = int(array.size());
  Templates& templates = tracing_.engine().templates();
  for (StrokeRig& rig : tracing_.state().rigs) {
    if (!rig.part) continue;
    Object* movable = rig.objToMove2 ? livePath(*rig.objToMove2, "Movable") : nullptr;
    Quat q = movable ? movable->localRotation() : Quat{};
    Vec3 angles{q.x, q.y - 90, q.z};
    // A quarter turn about x has a q.x of about 0.707, which passes this test and ends at about
    // 90.7; an unturned object keeps 0.
    if (q.x >= 0.7f) angles.x += 90;
    Vec3 at = rig.objToMove2 ? rig.objToMove2->localPosition() : Vec3{};
    for (int i = 0; i < k; ++i) {
      Object* holder =
          templates.instantiate(tracing_.assets.mulMovePrefab, rig.part->scene(), rig.part.get());
      // Without a holder chooseMover finds no object of this number, and that travel ends at once.
      if (!holder) continue;
      holder->setName("MulMove" + std::to_string(i + 1));
      holder->setLocalPosition(at);
      Object* clone = templates.instantiate(array[std::size_t(i)], holder->scene(), holder);
      if (!clone) continue;
      // showMover, fadeOutNearEnd and endTravel look the object up by this name.
      clone->setName("Movable");
      clone->setLocalPosition({});
      if (clone->getInChildren<SpriteRenderer>(true)) {
        clone->setLocalScale({1, 1, 1});
        // Of three objects the first gets 3 and the last 1, so earlier ones are drawn on top.
        if (auto* sprite = componentAt<SpriteRenderer>(*clone, "Obj")) sprite->sortingOrder = k - i;
      } else {
        clone->setLocalScale({0.2f, 0.2f, 0.2f});
        // Makes moveMulObjsOnLetter use the wider gap of 0.51 s between objects.
        skeletal = true;
      }
      clone->setLocalEulerAngles(angles);
      // Stays off until showMover switches it on for this object's run.
      if (Object* obj = liveChild(*clone, "Obj")) obj->setActive(false);
    }
  }
}

// The system stops first and its object goes 3 s later, which leaves particles already out some
// time to end.
void FinishingRuns::hideParticleAfter(Object& go) {
  if (Object* system = liveChild(go, "system"))
    if (auto* ps = system->get<ParticleSystem>()) ps->stop();
  tracing_.startRoutine(hideParticleLater(Ref<Object>(&go)));
}

Routine FinishingRuns::hideParticleLater(Ref<Object> go) {
  co_await WaitSeconds{3};
  // The object may be gone after the wait.
  if (go) go->setActive(false);
}

void FinishingRuns::rollTextures() {
  TracingState& s = tracing_.state();
  if (!s.isRoll || !s.startRolling) return;
  // Falls by 0.9 a second. One second after 0, stage one has the offset (0.9, 0) for a horizontal
  // theme and (0, 0.45) otherwise; in stage two the reveal line has (-0.9, 0) and the mask trail
  // (0.9, 0), so they run opposite ways.
  s.rollingOffset -= 0.9f * tracing_.time().delta;
  const TracingThemes& t = tracing_.themes();
  if (s.currentStage == Stage::one) {
    bool horizontal = themeEntry(t.Stage_1_RollingType, s.stageOneTheme) == RollingType::Hor;
    Vec2 offset = horizontal ? Vec2{-s.rollingOffset, 0} : Vec2{0, -0.5f * s.rollingOffset};
    for (StrokeRig& rig : s.rigs)
      if (rig.trail1) materialOf(*rig.trail1).textureOffset = offset;
  } else if (s.currentStage == Stage::two) {
    bool mask = themeEntry(t.AnimationType_S2, s.stageTwoTheme) == AnimationType::SecondMask;
    for (StrokeRig& rig : s.rigs) {
      if (rig.reveal) materialOf(*rig.reveal).textureOffset = {s.rollingOffset, 0};
      if (mask && rig.maskTrail) materialOf(*rig.maskTrail).textureOffset = {-s.rollingOffset, 0};
    }
  }
}

}  // namespace lawh
