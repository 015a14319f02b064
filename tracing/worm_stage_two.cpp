// Stage two of the tracing engine: the drag along the stroke with the reveal line behind the picture,
// the retraction when the finger leaves, the bounce at the start and the idle hint.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "shell/sound_manager.h"
#include "tracing/object_queries.h"
#include "tracing/stroke_path.h"
#include "tracing/worm_rendering.h"

namespace lawh {

namespace {

constexpr float kDrawRayLength = 400;
// The comparison is strict on both sides: progress 10 accepts points 4 to 16.
constexpr int kWindow = 7;           // a touch counts within six points of the progress
constexpr int kCompleteFromEnd = 3;  // the stroke is done from its last three points
constexpr float kStillPointer = 0.1f;
constexpr float kDragZ = -0.5f;
constexpr int kBounceTurn = 12;  // the picture runs out to point 13
constexpr int kHintTurn = 14;    // and to point 15 in the hint
constexpr float kHintStepSeconds = 0.032f;

}  // namespace

// Each call either advances the drag or ends in notCounted, which raises TweenTextureBack to
// request the retraction. Unlike stage three, lifting the finger does not wipe the stroke:
// progress stays in IndexOfCurrentPos and can be picked up again on the way back.
void WormRendering::HandleDrawStage2() {
  auto notCounted = [this] {
    if (DoneDrawStage23) return;
    TweenTextureBack = true;
    SoundManager::Instance(engine()).StopAudSrc(5);
    IsDrawing = false;
  };
  if (!IsTipSoundPlayed_2 || DoneDrawStage23 || !CurrentLineRenderer) return notCounted();
  auto hit = castTouchRay(kDrawRayLength, IgnorMask);
  if (!hit ||
      hit->object->tag().find("Part_" + std::to_string(IndexOfCurrentLineRend + 1)) == std::string::npos)
    return notCounted();

  // The bounce and the hint also write IndexOfCurrentPos, so they have to stop before it is read
  // below. Neither stop resets it, so the drag continues from wherever the animation had brought
  // it.
  stopRetraction();
  if (IsBouncing) StopBounce();
  if (IsHinting) StopHint();
  TimerForTutorial = 0;

  const int k =
      GetMinDistanceIndex(hit->point.xy(), *CurrentLineRenderer, nameContains(*hit->object, "Before"));
  const int p = IndexOfCurrentPos;
  // Keeps the finger from skipping along the stroke, for example where two parts of it run close
  // together. A rejected touch sets TweenTextureBack again, although stopRetraction has just
  // cleared it.
  if (!(p - kWindow < k && k < p + kWindow)) return notCounted();
  const int n = CurrentLineRenderer->positionCount();
  // Tests the stored progress, not the new k: with 30 points, a touch that reaches 27 is only
  // stored, and the next accepted touch completes the stroke.
  if (p >= n - kCompleteFromEnd) return completeStrokeStage2(k);

  SoundManager& sound = SoundManager::Instance(engine());
  Vec2 moved = engine().input().pointerDelta();
  if (std::fabs(moved.x + moved.y) < kStillPointer)
    sound.MuteAudSrc(5);
  else
    sound.UnMuteAudSrc(5);
  RotateTikOnDraw();
  if (!IsDrawing) sound.PlaySound(themeEntry(themes().SFX_Drag_S2, RandomTexture_2_Index), 5, 0.6f);
  IsDrawing = true;
  IndexOfCurrentPos = k;
  if (StrokeRig* rig = currentRig())
    if (rig->dragImg) rig->dragImg->setActive(true);
  // The picture needs a following point to face, so at either end of the stroke it keeps its last
  // place.
  if (k > 0 && k < n - 1) placeDragImg(k, k + 1, false);
  showProgress(k);
}

// The full reveal and the hiding of the picture come first, because moveToNextStroke makes another
// stroke and rig current.
void WormRendering::completeStrokeStage2(int k) {
  IndexOfCurrentPos = k;
  StrokeRig* rig = currentRig();
  if (MovingLineRenderer && CurrentLineRenderer)
    MovingLineRenderer->setPositions(CurrentLineRenderer->positions());
  if (rig && rig->dragImg) rig->dragImg->setActive(false);
  if (moveToNextStroke(&StrokeRig::cols)) {
    expectEntry();
    setCurrentStroke(IndexOfCurrentLineRend);
  } else {
    StartTextureAnimation();
  }
  CheckForCheckPoint();
}

// Shared by stages two and three; the member pointer picks which collider group of the next rig is
// switched on. Returns whether LetterTiksOrder still has entries. With two strokes and a dot in an
// order of three, the second stroke sets DoneDrawStage23 yet returns true, since the dot is still
// to be tapped.
bool WormRendering::moveToNextStroke(Ref<Object> StrokeRig::*colliders) {
  SoundManager& sound = SoundManager::Instance(engine());
  sound.StopAudSrc(5);
  IsDrawing = false;
  const int strokes = int(LineRenderersList.size());
  if (IndexOfCurrentLineRend == strokes - 1) DoneDrawStage23 = true;
  sound.PlaySound(AudClick, 1, 0.7f);
  IndexOfCurrentPos = 0;
  // Has to precede DisableDots, which looks up the entry that follows the finished one.
  ++LetterTiksOrderInc;
  if (IndexOfCurrentLineRend + 1 < strokes) {
    setCurrentStroke(IndexOfCurrentLineRend + 1);
    if (StrokeRig* next = currentRig())
      if (Object* group = (next->*colliders).get()) group->setActive(true);
  }
  DisableDots();
  return LetterTiksOrderInc < int(LetterTiksOrder.size());
}

// The reveal line keeps its point count; points beyond the progress are stacked on the last one
// shown. With 10 points and p = 3, points 0 to 3 follow the stroke and 4 to 9 all lie on stroke
// point 3. A negative p collapses the line onto point 0.
void WormRendering::showProgress(int p) {
  if (!MovingLineRenderer || !CurrentLineRenderer) return;
  const auto& stroke = CurrentLineRenderer->positions();
  if (stroke.empty()) return;
  // Guarded: progress counts points from 1, so "stroke point p" is clamped to the last point.
  const int last = int(stroke.size()) - 1;
  const int shown = std::clamp(p, 0, last);
  std::vector<Vec3> reveal(std::size_t(MovingLineRenderer->positionCount()));
  for (int i = 0; i < int(reveal.size()); ++i)
    reveal[std::size_t(i)] = stroke[std::size_t(std::min({i, shown, last}))];
  MovingLineRenderer->setPositions(std::move(reveal));
}

void WormRendering::placeDragImg(int at, int facing, bool flatZ) {
  StrokeRig* rig = currentRig();
  if (!rig || !rig->dragImg || !CurrentLineRenderer) return;
  const int n = CurrentLineRenderer->positionCount();
  if (n == 0) return;
  // Guarded: both points are clamped into the stroke.
  Vec3 a = CurrentLineRenderer->getPosition(std::clamp(at, 0, n - 1));
  Vec3 b = CurrentLineRenderer->getPosition(std::clamp(facing, 0, n - 1));
  // The position is set before the turn, because faceTowards measures the direction from where the
  // object stands.
  rig->dragImg->setLocalPosition({a.x, a.y, flatZ ? kDragZ : a.z + kDragZ});
  faceTowards(*rig->dragImg, pointInWorld(*CurrentLineRenderer, {b.x, b.y, b.z + kDragZ}));
}

// Puts the counters back to their slow start; retractionStep restores the same values once
// progress is below 1.
void WormRendering::stopRetraction() {
  DelayTextureBackMax = 4;
  TweenTextureBack = false;
  DelayTextureBackCount = 0;
  DelayTextureBackInc = 1;
  DelaySpeedUp = false;
}

// Moves progress back slowly at first, then ever faster. From the starting values, calls 5, 9 and
// 12 each take one point off as DelayTextureBackMax falls from 4 to 1. From call 13 a point goes
// on each call, and at call 35 the step grows to two, growing again after every further 23 calls.
void WormRendering::retractionStep() {
  int& p = IndexOfCurrentPos;
  const int n = CurrentLineRenderer ? CurrentLineRenderer->positionCount() : 0;
  SoundManager& sound = SoundManager::Instance(engine());
  StrokeRig* rig = currentRig();
  // At the start of the stroke: the counters are reset for the next retraction, and clearing
  // IsTextureBack lets its sound start anew.
  if (p < 1) {
    if (!IsBouncing && rig && rig->dragImg) rig->dragImg->setActive(false);
    DelayTextureBackMax = 4;
    DelayTextureBackCount = 0;
    DelayTextureBackInc = 1;
    DelaySpeedUp = false;
    if (IsTextureBack) sound.MuteAudSrc(6);
    IsTextureBack = false;
    return;
  }
  if (!IsTextureBack) {
    sound.UnMuteAudSrc(6);
    sound.PlaySound(themeEntry(themes().SFX_Drag_S2, RandomTexture_2_Index), 6, 0.6f);
    IsTextureBack = true;
  }
  // During a bounce or hint those routines own the index. This method then leaves it alone but
  // still draws the picture and reveal line from it, which the routines do not do themselves.
  const bool held = IsBouncing || IsHinting;
  if (++DelayTextureBackCount > DelayTextureBackMax) {
    DelayTextureBackCount = 0;
    if (DelaySpeedUp) {
      ++DelayTextureBackInc;
    } else {
      --DelayTextureBackMax;
      if (!held) p -= DelayTextureBackInc;
      if (p > 0 && p < n - 1) placeDragImg(p - 1, p + 1, true);
      showProgress(p);
    }
  }
  if (DelaySpeedUp) {
    if (!held) p -= DelayTextureBackInc;
    if (p > 0 && p < n - 1) placeDragImg(p, p + 1, false);
    if (p >= 1) {
      showProgress(p);
    } else {
      // Reached only in the fast phase, so a drag that got no further than point 3 returns without
      // a bounce; from point 4 it bounces.
      if (!IsBouncing && !IsHinting) startRoutine(BounceTexture(), "BounceTexture");
      sound.MuteAudSrc(6);
    }
  }
  // The slow phase ends here. The new limit of 22 now paces the growth of the step instead of the
  // steps themselves.
  if (DelayTextureBackMax == 1) {
    DelaySpeedUp = true;
    DelayTextureBackMax = 22;
  }
  RotateTikOnDraw();
}

// Runs the index from 0 up to 13 and back to 0, one point per frame.
Routine WormRendering::BounceTexture() {
  IsBouncing = true;
  if (StrokeRig* rig = currentRig())
    if (rig->dragImg) rig->dragImg->setActive(true);
  // Guarded: the last retraction step may overshoot the start; the bounce starts from it.
  IndexOfCurrentPos = std::max(IndexOfCurrentPos, 0);
  int direction = 1;
  while (true) {
    IndexOfCurrentPos += direction;
    if (IndexOfCurrentPos > kBounceTurn) direction = -1;
    if (direction < 0 && IndexOfCurrentPos <= 0) break;
    co_await NextFrame{};
  }
  IndexOfCurrentPos = 0;
  IsBouncing = false;
  if (StrokeRig* rig = currentRig())
    if (rig->dragImg) rig->dragImg->setActive(false);
}

// Clears the flag by hand, since a stopped routine never reaches its own last lines. The index and
// the picture stay as they are.
void WormRendering::StopBounce() {
  IsBouncing = false;
  stopRoutine("BounceTexture");
}

Routine WormRendering::HintTexture() {
  IsHinting = true;
  if (StrokeRig* rig = currentRig())
    if (rig->dragImg) rig->dragImg->setActive(true);
  int direction = 1;
  while (true) {
    IndexOfCurrentPos += direction;
    if (IndexOfCurrentPos > kHintTurn) direction = -1;
    if (direction < 0 && IndexOfCurrentPos <= 0) break;
    co_await WaitSeconds{kHintStepSeconds};
  }
  IndexOfCurrentPos = 0;
  IsHinting = false;
  if (StrokeRig* rig = currentRig())
    if (rig->dragImg) rig->dragImg->setActive(false);
}

void WormRendering::StopHint() {
  IsHinting = false;
  stopRoutine("HintTexture");
}

// Ties the texture scroll and the tick's turn to progress. At point 10 of 40 the tick stands at
// 360 - 90 = 270 degrees. The point count cancels out of the offset, leaving -0.288 times density
// times progress.
void WormRendering::RotateTikOnDraw() {
  if (!CurrentLineRenderer) return;
  const int n = CurrentLineRenderer->positionCount();
  // An empty stroke would otherwise divide by zero.
  if (n == 0) return;
  const float p = float(IndexOfCurrentPos), total = float(n);
  if (MovingLineRenderer && MovingLineRenderer->material) {
    float density = GetVerticesDinsity(*CurrentLineRenderer);
    MovingLineRenderer->material->textureOffset = {p / total * (total * -0.288f * density), 0};
  }
  if (!tiks_) return;
  std::string start = std::to_string(IndexOfTrueDot1);
  for (Object* tick : liveChildren(*tiks_))
    if (nameContains(*tick, start)) tick->setLocalEulerAngles({0, 0, 360 - p / total * 360});
}

}  // namespace lawh
