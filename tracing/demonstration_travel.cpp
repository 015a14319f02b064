// The travel of an object along the current stroke.
#include "tracing/demonstration_travel.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

using Stage = TracingState::Stage;
using Status = TracingState::Status;

constexpr int kFirstHopPoint = 4;  // a travel starts at the fifth point (a mask run at the first)
constexpr float kTravelZ = -0.15f, kMaskZ = -0.18f;
constexpr float kTurnSpeed = 5;  // the turn's interpolation per second
constexpr float kHopReached = 0.2f;
constexpr float kDemoSpeed = 0.8f, kFinishSpeed = 0.93f;  // seconds per unit (halved) at the start
constexpr float kAcceleration = 1.7f, kFastestSpeed = 0.1f;
constexpr int kFadeOutPoints = 7;
constexpr float kTrailLifetime = 1000;

void playSystem(Object* effect) {
  if (!effect) return;
  if (Object* system = liveChild(*effect, "system"))
    if (auto* ps = system->get<ParticleSystem>()) ps->play();
}

// Killing the sprite's running tween first keeps an unfinished fade-in from working against a
// later fade-out.
void fadeSprite(Engine& engine, SpriteRenderer* sprite, float alpha, float seconds) {
  if (!sprite) return;
  engine.tweens().killTarget(*sprite);
  engine.tweens().to(
      *sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, alpha,
      seconds);
}

}  // namespace

// Only offsets are added, so the result holds while the tracing object and the line are neither
// turned nor scaled.
Vec3 DemonstrationTravel::pointInWorld(const LineRenderer& line, Vec3 localPoint) const {
  return tracing_.object().localPosition() + line.object().localPosition() + localPoint;
}

void DemonstrationTravel::faceTowards(Object& o, Vec3 worldTarget) const {
  Vec3 d = worldTarget - o.position();
  // Without a direction atan2 would give 0 and snap the object to face +x; it keeps its last turn
  // instead.
  if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) return;
  o.setRotation(Quat::euler({0, 0, std::atan2(d.y, d.x) * kRadToDeg}));
}

// Each frame may start a hop, then turns the mover and tests whether it is near the hop's target.
// moveNext starts out true, so the first hop targets the point where showMover has already put the
// object, and turnAndReach advances at once. On 12 points the targets are 4, 6, 8, 10 and 11.
Routine DemonstrationTravel::moveObjOnLetter(bool isMoveAfter) {
  Run run = beginRun(isMoveAfter);
  // A run without a mover or points still goes through endTravel, so the travel is closed and a
  // single-object run moves on to the next stroke.
  if (!run.moving || run.count == 0) {
    endTravel(run);
    co_return;
  }
  startRun(run);
  co_await NextFrame{};
  while (run.moving && run.line) {
    run.timer += kTurnSpeed * tracing_.time().delta;
    if (run.moveNext && startHop(run)) {
      endTravel(run);
      co_return;
    }
    turnAndReach(run);
    co_await NextFrame{};
  }
}

DemonstrationTravel::Run DemonstrationTravel::beginRun(bool isMoveAfter) {
  TracingState& s = tracing_.state();
  const FinishingRuns& finishing = tracing_.finishing();
  Run run;
  run.moveAfter = isMoveAfter;
  run.maskRun = finishing.isSecondMask();
  run.nextIndex = run.maskRun ? 0 : kFirstHopPoint;
  s.currentStatus = Status::MovingObj;
  run.zIndex = run.maskRun ? kMaskZ : kTravelZ;
  tracing_.setCurrentStroke(s.currentStrokeIndex);
  run.rig = tracing_.currentRig();
  run.mul = s.currentStage == Stage::two &&
            !themeEntry(tracing_.themes().Stage2MulMovableObj, s.stageTwoTheme).templates.empty();
  // Copied for this run, because moveMulObjsOnLetter raises the number while earlier objects may
  // still be travelling.
  run.mulNumber = finishing.mulObjNumber();
  run.laterObject = run.mul && run.mulNumber >= 2;
  if (run.rig && run.rig->line) {
    run.count = run.rig->line->positionCount();
    s.objToMove1 = run.rig->objToMove1;
    s.objToMove2 = run.rig->objToMove2;
    run.moving = chooseMover(run);
    run.line = run.rig->line;
  }
  return run;
}

// The mask is tested before the multi-object choice, and that before the stage; only a
// demonstration outside stage two uses objToMove1. Object number 2 is the child MulMove2, as named
// by buildMultiObjects.
Object* DemonstrationTravel::chooseMover(const Run& run) const {
  const TracingState& s = tracing_.state();
  if (run.maskRun) return run.rig->secondMask.get();
  if (run.mul) return liveChild(*run.rig->part, "MulMove" + std::to_string(run.mulNumber));
  return s.currentStage == Stage::two || run.moveAfter ? s.objToMove2.get() : s.objToMove1.get();
}

// Guarded: a stroke of fewer than five points starts on its last point, and "point + 1" never reads
// past the end.
Vec3 DemonstrationTravel::pointAt(const Run& run, int i) const {
  Vec3 p = run.line->getPosition(std::clamp(i, 0, run.count - 1));
  return Vec3{p.x, p.y, run.zIndex};
}

void DemonstrationTravel::startRun(Run& run) {
  // Needs at least one point, which moveObjOnLetter has checked. With 3 points a start at 4
  // becomes 2.
  run.nextIndex = std::min(run.nextIndex, run.count - 1);
  run.pos = pointAt(run, run.nextIndex);
  run.nextPos = pointAt(run, run.nextIndex + 1);
  playStartSound(run);
  const Stage stage = tracing_.state().currentStage;
  if (run.maskRun && run.rig->maskTrail)
    run.rig->maskTrail->time = kTrailLifetime;
  else if (!run.maskRun && stage == Stage::one && run.rig->trail1)
    run.rig->trail1->time = kTrailLifetime;
  showMover(run);
  run.speed = run.moveAfter ? kFinishSpeed : kDemoSpeed;
}

void DemonstrationTravel::playStartSound(Run& run) {
  const TracingState& s = tracing_.state();
  const TracingThemes& t = tracing_.themes();
  SoundManager& sound = SoundManager::Instance(tracing_.engine());
  if (s.currentStage == Stage::one) {
    // With two strokes, a tickOrderIndex of 3 picks the After sound and 2 the usual one.
    bool finishingWithDots = s.tickOrderIndex > int(s.lineRenderers.size());
    sound.PlaySound(
        themeEntry(finishingWithDots ? t.SFX_MovableObj_1_After : t.SFX_MovableObj_1, s.stageOneTheme),
        SoundChannel::Effects, 0.7f);
  } else if (s.currentStage == Stage::two) {
    // Many objects sound once per stroke, with the first of them; a single object sounds on the
    // first stroke only.
    if (run.mul ? run.mulNumber == 1 : s.currentStrokeIndex == 0)
      sound.PlaySound(themeEntry(t.SFX_MovableObj_2, s.stageTwoTheme), SoundChannel::Effects, 0.7f);
    run.isLinear = themeEntry(t.Stage_2_EaseTypeLinear, s.stageTwoTheme);
  }
}

void DemonstrationTravel::showMover(Run& run) {
  Object& mover = *run.moving;
  mover.setActive(true);
  Object* movable = liveChild(mover, "Movable");
  if (movable) movable->setActive(true);
  if (run.mul)
    if (Object* obj = livePath(mover, "Movable/Obj")) obj->setActive(true);
  if (Object* fx = liveChild(mover, "testParticle")) {
    fx->setActive(true);
    playSystem(fx);
  }
  mover.setLocalPosition(run.pos);
  if (run.mul && run.mulNumber == 1) addFirstOfManyEffect(run);
  fadeSprite(tracing_.engine(), movable ? movable->get<SpriteRenderer>() : nullptr, 1, 0.2f);
}

// The first object of a multi-object run carries the theme's travelling effect.
void DemonstrationTravel::addFirstOfManyEffect(Run& run) {
  std::string effect =
      themeEntry(tracing_.themes().Stage_2_MovableObjParticle, tracing_.state().stageTwoTheme);
  if (effect.empty()) return;
  Object& mover = *run.moving;
  if (Object* fx = tracing_.engine().templates().instantiate(effect, mover.scene(), &mover)) {
    // endTravel finds the effect by this name to hide it, while run.particle lets startHop replay
    // it on every hop.
    fx->setName("testParticle");
    fx->setLocalPosition({});
    run.particle = fx;
  }
}

bool DemonstrationTravel::startHop(Run& run) {
  playSystem(run.particle.get());
  run.timer = 0;
  // The time comes from the gap between the target and the point after it, not from the way still
  // to go: a gap of 0.5 at speed 0.8 gives 0.5 * 0.8 * 0.5 = 0.2 s.
  float d = Vec3::distance(run.pos, run.nextPos);
  tracing_.engine().tweens().moveLocal(*run.moving, run.pos, d * run.speed * 0.5f).setEase(Ease::Linear);
  // Speed is seconds per unit, so lowering it quickens the hops: at 60 frames a second each hop
  // takes off about 0.028. A linear theme keeps the starting value.
  if (!run.isLinear)
    run.speed = run.speed > kFastestSpeed ? run.speed - kAcceleration * tracing_.time().delta : kFastestSpeed;
  run.moveNext = false;
  // The tween to the last point has already been started when this ends the run.
  if (run.nextIndex >= run.count - 1) return true;
  // With 20 points this holds for the targets 14, 16 and 18, and each of them restarts the fade
  // from the alpha reached.
  if (run.nextIndex >= run.count - kFadeOutPoints) fadeOutNearEnd(run);
  return false;
}

void DemonstrationTravel::fadeOutNearEnd(const Run& run) {
  Engine& e = tracing_.engine();
  Object* m = liveChild(*run.moving, "Movable");
  fadeSprite(e, m ? m->get<SpriteRenderer>() : nullptr, 0, 0.2f);
  if (run.mul && m && m->getInChildren<SpriteRenderer>(true))
    if (Object* obj = livePath(*run.moving, "Movable/Obj")) fadeSprite(e, obj->get<SpriteRenderer>(), 0, 1);
}

void DemonstrationTravel::turnAndReach(Run& run) {
  // The timer restarts with each hop, so the aim swings from the target to the point after it
  // within 0.2 s instead of jumping at the bend.
  faceTowards(*run.moving, pointInWorld(*run.line, Vec3::lerp(run.pos, run.nextPos, clamp01(run.timer))));
  if (Vec2::distance(run.moving->localPosition().xy(), run.pos.xy()) >= kHopReached) return;
  run.nextIndex = std::min(run.nextIndex + 2, run.count - 1);
  // On the last point no point follows, so nextPos keeps its old value and the next startHop ends
  // the travel.
  if (run.nextIndex + 1 < run.count) run.nextPos = pointAt(run, run.nextIndex + 1);
  run.pos = pointAt(run, run.nextIndex);
  run.moveNext = true;
}

void DemonstrationTravel::endTravel(const Run& run) {
  if (Object* m = run.moving.get()) {
    if (Object* fx = liveChild(*m, "testParticle")) tracing_.finishing().hideParticleAfter(*fx);
    if (Object* movable = liveChild(*m, "Movable")) movable->setActive(false);
  }
  TracingState& s = tracing_.state();
  SoundManager& sound = SoundManager::Instance(tracing_.engine());
  // Later objects of a multi-object run stay silent, or the click would sound once per object.
  if (!run.laterObject) sound.PlaySound(tracing_.assets.audClick, SoundChannel::Clicks, 0.7f);
  const int strokes = int(s.lineRenderers.size());
  if (s.currentStrokeIndex < strokes) {
    s.currentStatus = Status::Idle;
    // moveMulObjsOnLetter raises the index itself after the stroke's last object; raising it here
    // too would skip strokes.
    if (!run.mul) ++s.currentStrokeIndex;
    if (s.currentStrokeIndex < strokes) tracing_.setCurrentStroke(s.currentStrokeIndex);
  }
  // With three strokes the index reaches 3 after the last one, but finishing also waits until
  // tickOrderIndex has run through tickOrder.
  if (s.currentStrokeIndex >= strokes && s.tickOrderIndex >= int(s.tickOrder.size())) {
    if (run.moveAfter)
      tracing_.completion().finishStage();
    else
      tracing_.finishing().startTextureAnimation();
  }
  if (s.currentStage == Stage::one && !run.laterObject)
    sound.PlaySound(themeEntry(tracing_.themes().SFX_MovableObjEnd_1, s.stageOneTheme), SoundChannel::Effects,
                    0.7f);
  s.travelling = false;
}

}  // namespace lawh
