// Stage three of the tracing engine: free drawing in chalk, attempts given up and wiped off, failed
// tries and the arrows hint.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/stroke_path.h"
#include "tracing/worm_rendering.h"

namespace lawh {

namespace {

constexpr float kDrawRayLength = 400;
constexpr int kLastStartPoint = 4;  // an attempt starts on one of the first four points
constexpr int kJump = 16;           // points ahead that count as a jump
constexpr float kChalkStep = 0.2f;  // chalk points are at least this far apart
constexpr float kStillPointer = 0.1f;
constexpr int kTriesPerHint = 3;

}  // namespace

// Accepts a touch step by step: the tip must have played, the ray must hit, and the nearest stroke
// point k must carry on from L, the furthest point of this attempt. Only a k that passes every
// check adds chalk.
void WormRendering::HandleDrawStage3() {
  auto notDrawing = [this] {
    // The failed try is counted before the wipe, because AbondonDrow3 clears IsDrawing; further
    // calls without a hit then count nothing.
    if (DoneDrawStage23) return;
    if (IsDrawing) countFailedTry();
    AbondonDrow3();
  };
  if (!IsTipSoundPlayed_3 || DoneDrawStage23 || !CurrentLineRenderer) return notDrawing();
  auto hit = castTouchRay(kDrawRayLength, IgnorMask);
  if (!hit) return notDrawing();

  int& p = IndexOfCurrentPos;
  int& L = LastIndexOfDrawStage3;
  const int k =
      GetMinDistanceIndex(hit->point.xy(), *CurrentLineRenderer, nameContains(*hit->object, "Before"));
  p = k;
  // While L is 0, only k from 0 to 4 can start an attempt. Later, L = 10 lets k run up to 25,
  // whereas 26 is a jump of 16: progress returns to 0 but the chalk stays.
  if ((k > kLastStartPoint && L == 0) || k - L >= kJump) {
    p = 0;
    L = 0;
    return;
  }
  // One point back is tolerated as jitter and adds no chalk: with L = 10, k = 9 is ignored and k =
  // 8 wipes. Such a wipe bypasses countFailedTry.
  if (k < L) {
    if (k < L - 1) AbondonDrow3();  // back by two points or more wipes the attempt
    return;
  }
  if (hit->object->tag().find("S3_Part" + std::to_string(IndexOfCurrentLineRend + 1)) == std::string::npos) {
    if (!DoneDrawStage23) {
      AbondonDrow3();
      if (CurrentStage == Stage::three) ShowTiks();
    }
    return;
  }
  // The hit is moved into the stroke's own coordinates by taking off the same two offsets that
  // pointInWorld adds.
  Vec3 q{hit->point.x - object().localPosition().x - CurrentLineRenderer->object().localPosition().x,
         hit->point.y - object().localPosition().y - CurrentLineRenderer->object().localPosition().y, 0};
  TweenTextureBack = false;
  // On a stroke of 20 points, k = 19 still draws and k = 20 falls through to completeStrokeStage3.
  if (p < CurrentLineRenderer->positionCount()) {
    SoundManager& sound = SoundManager::Instance(engine());
    Vec2 moved = engine().input().pointerDelta();
    if (std::fabs(moved.x + moved.y) < kStillPointer)
      sound.MuteAudSrc(5);
    else
      sound.UnMuteAudSrc(5);
    if (!IsDrawing) {
      sound.PlaySound(ChalkAudio, 5, 0.7f);
      HideLines();
    }
    IsDrawing = true;
    p = L = k;
    appendChalk(q);
    return;
  }
  completeStrokeStage3(q);
}

void WormRendering::completeStrokeStage3(Vec3 q) {
  if (DoneDrawStage23) return;
  appendChalk(q);
  RemoveArrowsHint();
  // True while LetterTiksOrder has entries left, which can still be so after the last stroke if
  // dots wait to be tapped.
  const bool more = moveToNextStroke(&StrokeRig::s3cols);
  NumOfTries = 0;
  if (more) {
    expectEntry();
    setCurrentStroke(IndexOfCurrentLineRend);
    ShowTiks();
  } else {
    FinishStage();
  }
  CheckForCheckPoint();
  for (auto& line : LineRenderersList)
    if (line) line->widthMultiplier = 0;
  for (auto& dot : DotLineRen)
    if (dot) dot->widthMultiplier = 0;
}

// The first three points go in at any distance; later ones need more than 0.2, so a resting finger
// does not pile up points. Testing n first also keeps getPosition away from index -1 on an empty
// line.
void WormRendering::appendChalk(Vec3 q) {
  LineRenderer* chalk = MovingLineRenderer2.get();
  if (!chalk) return;
  const int n = chalk->positionCount();
  if (n <= 2 || Vec3::distance(q, chalk->getPosition(n - 1)) > kChalkStep) InsertVectorIntoRend(*chalk, n, q);
}

// Fires on tries 3, 6, 9 and so on, counted per stroke since completeStrokeStage3 resets
// NumOfTries.
void WormRendering::countFailedTry() {
  ++NumOfTries;
  if (NumOfTries % kTriesPerHint == 0 && CurrentStage == Stage::three && IndexOfTrueDot1 != -1 &&
      !StartMovingArrows)
    StartArrowsHint();
}

// Resetting LastIndexOfDrawStage3 forces the next attempt to begin near the stroke's start again.
void WormRendering::AbondonDrow3() {
  if (CurrentStage == Stage::one) return;
  SoundManager::Instance(engine()).StopAudSrc(5);
  TweenTextureBack = true;
  IsDrawing = false;
  HideStage3Texture(MovingLineRenderer2 ? MovingLineRenderer2->positionCount() : 0);
  LastIndexOfDrawStage3 = 0;
}

// Puffs come from every third chalk point, so 8 points give puffs at 2 and 5. They must be placed
// before the line is emptied, and an already empty line gives none, which makes repeated calls
// harmless.
void WormRendering::HideStage3Texture(int count) {
  if (LineRenderer* chalk = MovingLineRenderer2.get()) {
    // Guarded: never beyond the chalk line's own points.
    count = std::min(count, chalk->positionCount());
    const Vec3 origin = chalk->object().position();
    for (int i = 2; i < count; i += 3)
      if (Object* puff = engine().templates().instantiate(ChalkDisapearParticle, object().scene()))
        puff->setPosition(origin + chalk->getPosition(i));
    chalk->setPositionCount(0);
  }
  if (CurrentStage == Stage::three) ShowTiks();
}

void WormRendering::HideLines() {
  // The lines stay hidden: a stroke shrink still under way must not bring them back.
  stopRoutine("AnimateWidth");
  if (Object* guide = newSprite()) guide->setActive(false);
  for (auto& line : LineRenderersList)
    if (line) line->widthMultiplier = 0;
  for (auto& dot : DotLineRen)
    if (dot) dot->widthMultiplier = 0;
}

void WormRendering::StartArrowsHint() {
  if (!MovingLineRenderer) return;
  MovingLineRenderer->setEnabled(true);
  if (Object* guide = newSprite()) guide->setActive(false);
  if (CurrentLineRenderer) MovingLineRenderer->setPositions(CurrentLineRenderer->positions());
  StartMovingArrows = true;
}

void WormRendering::RemoveArrowsHint() {
  if (MovingLineRenderer) MovingLineRenderer->setEnabled(false);
  StartMovingArrows = false;
}

}  // namespace lawh
