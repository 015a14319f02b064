// The tracing engine's travelling objects: the stage-one demonstration and the finishing animations
// that run along every stroke (one object, several objects in a row, or the mask painting a second
// texture over the glyph).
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
#include "tracing/worm_rendering.h"

namespace lawh {

namespace {

// A travel hops two points at a time from here, so it visits 4, 6, 8 and so on.
constexpr int kFirstHopPoint = 4;  // a travel starts at the fifth point (a mask run at the first)
constexpr float kTravelZ = -0.15f, kMaskZ = -0.18f;
constexpr float kTurnSpeed = 5;  // the turn's interpolation per second
constexpr float kHopReached = 0.2f;
// Despite the name, a smaller value is faster: it scales the duration of each hop.
constexpr float kDemoSpeed = 0.8f, kFinishSpeed = 0.93f;  // GenSpeed at the start
constexpr float kAcceleration = 1.7f, kFastestSpeed = 0.1f;
constexpr int kFadeOutPoints = 7;
constexpr float kTrailLifetime = 1000;

void playSystem(Object* effect) {
  if (!effect) return;
  if (Object* system = liveChild(*effect, "system"))
    if (auto* ps = system->get<ParticleSystem>()) ps->play();
}

// A fade still running on the sprite is dropped first, so two fades never pull at the same alpha.
void fadeSprite(Engine& engine, SpriteRenderer* sprite, float alpha, float seconds) {
  if (!sprite) return;
  engine.tweens().killTarget(*sprite);
  engine.tweens().to(
      *sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, alpha,
      seconds);
}

}  // namespace

// Adds offsets only; rotation and scale of the parents play no part.
Vec3 WormRendering::pointInWorld(const LineRenderer& line, Vec3 localPoint) const {
  return object().localPosition() + line.object().localPosition() + localPoint;
}

void WormRendering::faceTowards(Object& o, Vec3 worldTarget) const {
  Vec3 d = worldTarget - o.position();
  // A target right on top of the object has no direction; atan2 would give 0 and snap the object
  // to face right.
  if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) return;
  o.setRotation(Quat::euler({0, 0, std::atan2(d.y, d.x) * kRadToDeg}));
}

// Carries one object along the current stroke by a chain of short tweens, then hands over to
// endTravel. It serves the stage-one demonstration and, with IsMoveAfter, the finishing runs.
// Flags and numbers are copied into locals at the start, because the routine is suspended between
// frames while members can change.
Routine WormRendering::MoveObjOnLetter(bool IsMoveAfter) {
  const bool maskRun = IsSecondMask;
  int nextIndex = maskRun ? 0 : kFirstHopPoint;
  float timer = 0;
  // This status makes SetTiks leave the markers alone during the travel.
  CurrentStatus = Status::MovingObj;
  const float zIndex = maskRun ? kMaskZ : kTravelZ;
  setCurrentStroke(IndexOfCurrentLineRend);
  StrokeRig* rig = currentRig();
  const TracingThemes& t = themes();
  const bool mul =
      CurrentStage == Stage::two && !themeEntry(t.Stage2MulMovableObj, RandomTexture_2_Index).Array.empty();
  // MoveMulObsjOnLetter raises MulObjNumber while earlier objects are still under way, so each
  // travel needs its own copy.
  const int mulNumber = MulObjNumber;
  const bool laterObject = mul && mulNumber >= 2;

  Object* mover = nullptr;
  int count = 0;
  if (rig && rig->line) {
    count = rig->line->positionCount();
    ObjToMove_1 = rig->objToMove1;
    ObjToMove_2 = rig->objToMove2;
    // The mask run takes precedence, then the numbered object of a row; ObjToMove_1 is left for
    // the stage-one demonstration.
    mover = maskRun ? rig->secondMask.get()
            : mul   ? liveChild(*rig->part, "MulMove" + std::to_string(mulNumber))
            : (CurrentStage == Stage::two || IsMoveAfter) ? ObjToMove_2.get()
                                                          : ObjToMove_1.get();
  }
  // Guarded: a stroke of fewer than five points starts on its last point, and "point + 1" never reads
  // past the end; a stroke without points or rig ends the travel at once.
  auto pointAt = [&](int i) {
    Vec3 p = rig->line->getPosition(std::clamp(i, 0, count - 1));
    return Vec3{p.x, p.y, zIndex};
  };
  Ref<Object> moving(mover);
  if (!mover || count == 0) {
    // Even a travel that cannot run goes through endTravel, which advances the stroke and releases
    // StartMoveObj; otherwise the loop over the strokes would never move on.
    endTravel(moving, IsMoveAfter, mul, laterObject);
    co_return;
  }
  nextIndex = std::min(nextIndex, count - 1);
  // pos is the point the object heads for, nextPos the one after it, used for facing and hop
  // length.
  Vec3 pos = pointAt(nextIndex), nextPos = pointAt(nextIndex + 1);

  SoundManager& sound = SoundManager::Instance(engine());
  bool isLinear = false;
  if (CurrentStage == Stage::one) {
    bool finishingWithDots = LetterTiksOrderInc > int(LineRenderersList.size());
    sound.PlaySound(
        themeEntry(finishingWithDots ? t.SFX_MovableObj_1_After : t.SFX_MovableObj_1, RandomTexture_1_Index),
        2, 0.7f);
  } else if (CurrentStage == Stage::two) {
    // Keeps the sound to one start: for a row of objects the first one plays it, otherwise the
    // first stroke does.
    if (mul ? mulNumber == 1 : IndexOfCurrentLineRend == 0)
      sound.PlaySound(themeEntry(t.SFX_MovableObj_2, RandomTexture_2_Index), 2, 0.7f);
    isLinear = themeEntry(t.Stage_2_EaseTypeLinear, RandomTexture_2_Index);
  }
  // A lifetime this long keeps the trail visible behind the object instead of fading during the
  // run.
  if (maskRun && rig->maskTrail)
    rig->maskTrail->time = kTrailLifetime;
  else if (!maskRun && CurrentStage == Stage::one && rig->trail1)
    rig->trail1->time = kTrailLifetime;

  mover->setActive(true);
  Object* movable = liveChild(*mover, "Movable");
  if (movable) movable->setActive(true);
  if (mul)
    if (Object* obj = livePath(*mover, "Movable/Obj")) obj->setActive(true);
  if (Object* fx = liveChild(*mover, "testParticle")) {
    fx->setActive(true);
    playSystem(fx);
  }
  mover->setLocalPosition(pos);
  Ref<Object> particle;
  if (mul && mulNumber == 1) {
    std::string effect = themeEntry(t.Stage_2_MovableObjParticle, RandomTexture_2_Index);
    if (!effect.empty())
      if (Object* fx = engine().templates().instantiate(effect, mover->scene(), mover)) {
        // endTravel looks the effect up by this name to stop it.
        fx->setName("testParticle");
        fx->setLocalPosition({});
        particle = fx;
      }
  }
  SpriteRenderer* movableSprite = movable ? movable->get<SpriteRenderer>() : nullptr;
  fadeSprite(engine(), movableSprite, 1, 0.2f);
  bool moveNext = true;
  float GenSpeed = IsMoveAfter ? kFinishSpeed : kDemoSpeed;
  // The Ref lets the loop notice after each wait that the line is gone, without going through the
  // rig again.
  const Ref<LineRenderer> line = rig->line;
  const Ref<Object> part = rig->part;

  co_await NextFrame{};
  // Each pass turns the object a little; a new tween begins only when moveNext is set, which
  // happens once per hop.
  while (moving && line) {
    timer += kTurnSpeed * time().delta;
    if (moveNext) {
      playSystem(particle.get());
      timer = 0;
      float d = Vec3::distance(pos, nextPos);
      // The duration follows from the distance, so GenSpeed alone sets the pace: a hop of 1 unit
      // at 0.8 takes 0.4 seconds.
      engine().tweens().moveLocal(*moving, pos, d * GenSpeed * 0.5f).setEase(Ease::Linear);
      if (!isLinear)
        GenSpeed = GenSpeed > kFastestSpeed ? GenSpeed - kAcceleration * time().delta : kFastestSpeed;
      moveNext = false;
      // The travel counts as finished when the last hop begins; its tween carries on by itself.
      if (nextIndex >= count - 1) {
        endTravel(moving, IsMoveAfter, mul, laterObject);
        co_return;
      }
      // With 20 points the fade starts at index 14, the first visited index of at least 13.
      if (nextIndex >= count - kFadeOutPoints) {
        Object* m = liveChild(*moving, "Movable");
        fadeSprite(engine(), m ? m->get<SpriteRenderer>() : nullptr, 0, 0.2f);
        if (mul && m && m->getInChildren<SpriteRenderer>(true))
          if (Object* obj = livePath(*moving, "Movable/Obj"))
            fadeSprite(engine(), obj->get<SpriteRenderer>(), 0, 1);
      }
    }
    // The aim slides from the coming point to the one after it within 0.2 seconds, which rounds
    // off the turn at each hop.
    faceTowards(*moving, pointInWorld(*line, Vec3::lerp(pos, nextPos, clamp01(timer))));
    if (Vec2::distance(moving->localPosition().xy(), pos.xy()) < kHopReached) {
      // Clamped so that the last point is never skipped: with 20 points, index 18 is followed by
      // 19.
      nextIndex = std::min(nextIndex + 2, count - 1);
      if (nextIndex + 1 < count) nextPos = pointAt(nextIndex + 1);
      pos = pointAt(nextIndex);
      moveNext = true;
    }
    co_await NextFrame{};
  }
}

// Decides what follows a travel. A demonstration that completes the order leads to
// StartTextureAnimation, whose runs come back here with IsMoveAfter set and then end in
// FinishStage. A missing mover is allowed, since the bookkeeping is needed all the same.
void WormRendering::endTravel(const Ref<Object>& mover, bool IsMoveAfter, bool mul, bool laterObject) {
  if (Object* m = mover.get()) {
    if (Object* fx = liveChild(*m, "testParticle")) HideParticleAftewre(*fx);
    if (Object* movable = liveChild(*m, "Movable")) movable->setActive(false);
  }
  SoundManager& sound = SoundManager::Instance(engine());
  if (!laterObject) sound.PlaySound(AudClick, 1, 0.7f);
  const int strokes = int(LineRenderersList.size());
  if (IndexOfCurrentLineRend < strokes) {
    CurrentStatus = Status::Idle;
    // For a row of objects the index stays, because the others still run on this stroke;
    // MoveMulObsjOnLetter advances it.
    if (!mul) ++IndexOfCurrentLineRend;
    if (IndexOfCurrentLineRend < strokes) setCurrentStroke(IndexOfCurrentLineRend);
  }
  if (IndexOfCurrentLineRend >= strokes && LetterTiksOrderInc >= int(LetterTiksOrder.size())) {
    if (IsMoveAfter)
      FinishStage();
    else
      StartTextureAnimation();
  }
  if (CurrentStage == Stage::one && !laterObject)
    sound.PlaySound(themeEntry(themes().SFX_MovableObjEnd_1, RandomTexture_1_Index), 2, 0.7f);
  StartMoveObj = false;
}

// Picks the finishing animation from the theme of the current stage. The cases without a travel
// call FinishStage directly; the others leave that call to the end of their runs.
void WormRendering::StartTextureAnimation() {
  playWordVoice();
  const TracingThemes& t = themes();
  auto rollIfRolling = [this] {
    if (IsRoll) StartRolling = true;
  };
  if (CurrentStage == Stage::one) {
    switch (themeEntry(t.AnimationType_S1, RandomTexture_1_Index)) {
      case AnimationType::SecondMask:
        invoke("StartMaskEffect", 1, [this] { StartMaskEffect(); });
        break;
      case AnimationType::MoveObjAfter:
        startRoutine(MoveObjOnLetterStage2N3(), "MoveObjOnLetterStage2N3");
        break;
      default:
        FinishStage();
        break;
    }
    rollIfRolling();
  } else if (CurrentStage == Stage::two) {
    // The guide strokes are hidden before the finishing objects run over them.
    for (auto& line : LineRenderersList)
      if (line) line->widthMultiplier = 0;
    switch (themeEntry(t.AnimationType_S2, RandomTexture_2_Index)) {
      case AnimationType::MoveObjAfter:
        rollIfRolling();
        startRoutine(MoveObjOnLetterStage2N3(), "MoveObjOnLetterStage2N3");
        break;
      case AnimationType::MoveObjAfterMul:
        rollIfRolling();
        startRoutine(MoveMulObsjOnLetter(), "MoveMulObsjOnLetter");
        break;
      case AnimationType::SecondMask:
        invoke("StartMaskEffect", 1, [this] { StartMaskEffect(); });
        break;
      default:
        rollIfRolling();
        FinishStage();
        break;
    }
  } else {
    FinishStage();
  }
}

// Runs the strokes one after another. The loop has no counter of its own: it relies on endTravel
// raising IndexOfCurrentLineRend, which also calls FinishStage after the last stroke.
Routine WormRendering::MoveObjOnLetterStage2N3() {
  IndexOfCurrentLineRend = 0;
  do {
    co_await WaitSeconds{0.2f};
    co_await MoveObjOnLetter(true);
  } while (IndexOfCurrentLineRend < int(LineRenderersList.size()));
}

void WormRendering::StartMaskEffect() {
  // Set first, since MoveObjOnLetter reads it at its start to choose the mask, its depth and its
  // first point.
  IsSecondMask = true;
  startRoutine(MoveObjOnLetterStage2N3(), "MoveObjOnLetterStage2N3");
}

// Sends a row of objects along each stroke with a short gap between them. Only the last is
// awaited, so with three objects at 0.365 seconds the starts fall at 0, 0.365 and 0.73. The array
// is copied because it is needed across many waits.
Routine WormRendering::MoveMulObsjOnLetter() {
  const std::vector<std::string> array =
      themeEntry(themes().Stage2MulMovableObj, RandomTexture_2_Index).Array;
  const int k = int(array.size());
  setCurrentStroke(0);
  MulObjNumber = 1;
  bool skeletal = false;
  StrokeRig* rig = currentRig();
  // Objects from an earlier run are reused rather than built twice.
  if (rig && rig->part && !liveChild(*rig->part, "MulMove1")) buildMultiObjects(array, skeletal);
  const int strokes = int(LineRenderersList.size());
  while (true) {
    co_await WaitSeconds{0.2f};
    for (int i = 1; i <= k; ++i) {
      RoutineHandle travel = startRoutine(MoveObjOnLetter(true));
      if (i < k) {
        // Names the object for the next start; the travel already running has its own copy.
        ++MulObjNumber;
        co_await WaitSeconds{skeletal ? 0.51f : 0.365f};
      } else {
        co_await travel;
      }
    }
    ++IndexOfCurrentLineRend;
    if (IndexOfCurrentLineRend >= strokes) break;
    MulObjNumber = 1;
    co_await WaitSeconds{0.2f};
  }
  SoundManager::Instance(engine()).FadeOutAudSrc(2);
  co_await WaitSeconds{0.9f};
  FinishStage();
}

// Gives every stroke its own set of objects, placed where its single object stood. Holders are
// numbered from 1 and the clones are called "Movable", the names by which MoveObjOnLetter finds
// them.
void WormRendering::buildMultiObjects(const std::vector<std::string>& array, bool& skeletal) {
  const int k = int(array.size());
  Templates& templates = engine().templates();
  for (StrokeRig& rig : rigs_) {
    if (!rig.part) continue;
    Object* movable = rig.objToMove2 ? livePath(*rig.objToMove2, "Movable") : nullptr;
    Quat q = movable ? movable->localRotation() : Quat{};
    Vec3 angles{q.x, q.y - 90, q.z};
    if (q.x >= 0.7f) angles.x += 90;
    Vec3 at = rig.objToMove2 ? rig.objToMove2->localPosition() : Vec3{};
    for (int i = 0; i < k; ++i) {
      Object* holder = templates.instantiate(MulMovePrefab, rig.part->scene(), rig.part.get());
      if (!holder) continue;
      holder->setName("MulMove" + std::to_string(i + 1));
      holder->setLocalPosition(at);
      Object* clone = templates.instantiate(array[std::size_t(i)], holder->scene(), holder);
      if (!clone) continue;
      clone->setName("Movable");
      clone->setLocalPosition({});
      if (clone->getInChildren<SpriteRenderer>(true)) {
        clone->setLocalScale({1, 1, 1});
        // Earlier objects are drawn in front: three of them get the orders 3, 2 and 1.
        if (auto* s = componentAt<SpriteRenderer>(*clone, "Obj")) s->sortingOrder = k - i;
      } else {
        clone->setLocalScale({0.2f, 0.2f, 0.2f});
        // An object without sprites also tells the caller to use the longer gap of 0.51 seconds.
        skeletal = true;
      }
      clone->setLocalEulerAngles(angles);
      // Stays hidden until MoveObjOnLetter switches it on at the start of its travel.
      if (Object* obj = liveChild(*clone, "Obj")) obj->setActive(false);
    }
  }
}

// Stops new particles at once but deactivates the object three seconds later, so those already in
// the air can finish.
void WormRendering::HideParticleAftewre(Object& go) {
  if (Object* system = liveChild(go, "system"))
    if (auto* ps = system->get<ParticleSystem>()) ps->stop();
  startRoutine(hideParticleLater(Ref<Object>(&go)));
}

Routine WormRendering::hideParticleLater(Ref<Object> go) {
  co_await WaitSeconds{3};
  // The object may have been destroyed during the wait.
  if (go) go->setActive(false);
}

}  // namespace lawh
