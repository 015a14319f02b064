// Stage two: the drag along the stroke, the retraction, the bounce and the idle hint.
#include "tracing/guided_drag.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "shell/sound_manager.h"
#include "tracing/drawing_loop.h"
#include "tracing/object_queries.h"
#include "tracing/stroke_path.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

constexpr float kDrawRayLength = 400;
constexpr int kWindow = 7;           // a touch counts within six points of the progress
// With 20 points, progress 17, 18 or 19 completes the stroke.
constexpr int kCompleteFromEnd = 3;  // the stroke is done from its last three points
constexpr float kDragZ = -0.5f;
constexpr int kBounceTurn = 12;  // the picture runs out to point 13
constexpr int kHintTurn = 14;    // and to point 15 in the hint
constexpr float kHintStepSeconds = 0.032f;

}  // namespace

// --- the drag ---

void GuidedDrag::prepareDragPictures() {
  auto dragSprite = themeEntry(tracing_.themes().Stage_2_DragSprites, tracing_.state().stageTwoTheme);
  for (StrokeRig& rig : tracing_.state().rigs) {
    if (rig.dragImg) {
      if (Object* img = livePath(*rig.dragImg, "Img")) {
        img->setLocalPosition({0, -0.12f, -0.02f});
        if (auto* s = img->get<SpriteRenderer>()) s->sprite = dragSprite;
      }
      rig.dragImg->setLocalScale({0.75f, 0.75f, 0.75f});
    }
    if (rig.reveal) rig.reveal->setEnabled(true);
  }
}

// Taken for a held frame that does not advance the stroke. It raises the flag that lets the reveal
// line retract and clears isDrawing, so the next counted touch starts the drag sound again.
void GuidedDrag::notCounted() {
  TracingState& s = tracing_.state();
  if (s.drawingDone) return;
  s.tweenTextureBack = true;
  SoundManager::Instance(tracing_.engine()).StopAudSrc(SoundChannel::DrawingLoop);
  s.isDrawing = false;
}

// A touch must pass three gates: the stage is ready for drawing, the ray hits a collider tagged
// with the current stroke, and the nearest stroke point lies close to the progress. The last gate
// keeps the child from skipping ahead or jumping to another part of a stroke that crosses itself.
void GuidedDrag::handleDraw() {
  TracingState& s = tracing_.state();
  if (!s.tipPlayed2 || s.drawingDone || !s.currentLine) return notCounted();
  auto hit = tracing_.castTouchRay(kDrawRayLength, tracing_.assets.drawingRayMask);
  if (!hit ||
      hit->object->tag().find("Part_" + std::to_string(s.currentStrokeIndex + 1)) == std::string::npos)
    return notCounted();

  // These stops come before the window test. A touch on the stroke but too far from the progress
  // therefore halts the retraction, and notCounted starts it again from its slow pace.
  stopRetraction();
  if (isBouncing_) stopBounce();
  if (isHinting_) stopHint();
  s.idleTimer = 0;

  const int k = tracing_.sides().getMinDistanceIndex(hit->point.xy(), *s.currentLine,
                                                     nameContains(*hit->object, "Before"));
  const int p = s.indexOfCurrentPos;
  // Both comparisons are strict: at progress 10, points 4 to 16 count.
  if (!(p - kWindow < k && k < p + kWindow)) return notCounted();
  const int n = s.currentLine->positionCount();
  // Judged by the progress already reached, not by k, so the frame that first enters the last
  // three points only moves the progress and the next counted frame completes the stroke.
  if (p >= n - kCompleteFromEnd) return completeStroke(k);
  followFinger(k, n);
}

// Covers a finger that lifts right after reaching the last points, before another held frame could
// complete the stroke in handleDraw.
void GuidedDrag::release() {
  const TracingState& s = tracing_.state();
  const int n = s.currentLine ? s.currentLine->positionCount() : 0;
  if (!s.drawingDone && n > 0 && s.indexOfCurrentPos >= n - kCompleteFromEnd)
    completeStroke(s.indexOfCurrentPos);
}

void GuidedDrag::followFinger(int k, int n) {
  TracingState& s = tracing_.state();
  soundDrawingLoopWhileMoving(tracing_.engine());
  SoundManager& sound = SoundManager::Instance(tracing_.engine());
  rotateTickOnDraw();
  // Must be tested before isDrawing is set below: the loop is started only on the change from not
  // drawing to drawing, not on each frame.
  if (!s.isDrawing)
    sound.PlaySound(themeEntry(tracing_.themes().SFX_Drag_S2, s.stageTwoTheme), SoundChannel::DrawingLoop,
                    0.6f);
  s.isDrawing = true;
  s.indexOfCurrentPos = k;
  tracing_.sides().followProgress(k);
  showDragImg(true);
  // At the first and last point the picture keeps its previous place and facing.
  if (k > 0 && k < n - 1) placeDragImg(k, k + 1, false);
  showProgress(k);
}

// Fills the reveal line with the whole stroke, then either prepares the next stroke or starts the
// finishing animation. The picture is hidden before the move because showDragImg acts on whichever
// stroke is current.
void GuidedDrag::completeStroke(int k) {
  TracingState& s = tracing_.state();
  s.indexOfCurrentPos = k;
  if (s.revealLine && s.currentLine) s.revealLine->setPositions(s.currentLine->positions());
  showDragImg(false);
  if (tracing_.completion().moveToNextStroke(&StrokeRig::cols)) {
    tracing_.markers().expectEntry();
    tracing_.setCurrentStroke(s.currentStrokeIndex);
  } else {
    tracing_.finishing().startTextureAnimation();
  }
  tracing_.sides().checkForCheckPoint();
}

// The reveal line keeps its number of points; those beyond the progress are stacked on the
// progress point and add no length. With five points and progress 2 it takes stroke points 0, 1,
// 2, 2, 2.
void GuidedDrag::showProgress(int p) {
  const TracingState& s = tracing_.state();
  if (!s.revealLine || !s.currentLine) return;
  const auto& stroke = s.currentLine->positions();
  if (stroke.empty()) return;
  // Guarded: progress counts points from 1, so "stroke point p" is clamped to the last point.
  const int last = int(stroke.size()) - 1;
  const int shown = std::clamp(p, 0, last);
  std::vector<Vec3> reveal(std::size_t(s.revealLine->positionCount()));
  for (int i = 0; i < int(reveal.size()); ++i)
    reveal[std::size_t(i)] = stroke[std::size_t(std::min({i, shown, last}))];
  s.revealLine->setPositions(std::move(reveal));
}

void GuidedDrag::placeDragImg(int at, int facing, bool flatZ) {
  const TracingState& s = tracing_.state();
  StrokeRig* rig = tracing_.currentRig();
  if (!rig || !rig->dragImg || !s.currentLine) return;
  const int n = s.currentLine->positionCount();
  if (n == 0) return;
  // Guarded: both points are clamped into the stroke.
  Vec3 a = s.currentLine->getPosition(std::clamp(at, 0, n - 1));
  Vec3 b = s.currentLine->getPosition(std::clamp(facing, 0, n - 1));
  rig->dragImg->setLocalPosition({a.x, a.y, flatZ ? kDragZ : a.z + kDragZ});
  tracing_.travel().faceTowards(*rig->dragImg,
                                tracing_.travel().pointInWorld(*s.currentLine, {b.x, b.y, b.z + kDragZ}));
}

void GuidedDrag::showDragImg(bool on) {
  if (StrokeRig* rig = tracing_.currentRig())
    if (rig->dragImg) rig->dragImg->setActive(on);
}

// The tick turns once over the whole stroke: at progress 5 of 20 its angle is 360 - 90 = 270
// degrees. In the texture offset the total cancels out, leaving progress * -0.288 * density, so
// progress 10 at density 1 shifts it by -2.88.
void GuidedDrag::rotateTickOnDraw() {
  const TracingState& s = tracing_.state();
  if (!s.currentLine) return;
  const int n = s.currentLine->positionCount();
  if (n == 0) return;
  const float p = float(s.indexOfCurrentPos), total = float(n);
  if (s.revealLine && s.revealLine->material) {
    float density = GetVerticesDensity(*s.currentLine);
    s.revealLine->material->textureOffset = {p / total * (total * -0.288f * density), 0};
  }
  Object* ticks = tracing_.ticks();
  if (!ticks) return;
  std::string start = std::to_string(s.expectedTick);
  for (Object* tick : liveChildren(*ticks))
    if (nameContains(*tick, start)) tick->setLocalEulerAngles({0, 0, 360 - p / total * 360});
}

// --- the retraction ---

void GuidedDrag::stopRetraction() {
  delayTextureBackMax_ = 4;
  tracing_.state().tweenTextureBack = false;
  delayTextureBackCount_ = 0;
  delayTextureBackInc_ = 1;
  delaySpeedUp_ = false;
}

// From a wait of 4, the slow phase steps back on the fifth call, then after four and three more: 3
// points in 12 calls. The wait is then 1, which switches to the fast phase, where each call moves
// back delayTextureBackInc_ points and the wait of 22 paces the growth of that step.
void GuidedDrag::retractionStep() {
  TracingState& s = tracing_.state();
  const int n = s.currentLine ? s.currentLine->positionCount() : 0;
  if (s.indexOfCurrentPos < 1) return retractedToStart();
  // A latch, so the sound starts once per retraction. It has to be unmuted first because the end
  // of an earlier retraction muted the channel.
  if (!isTextureBack_) {
    SoundManager& sound = SoundManager::Instance(tracing_.engine());
    sound.UnMuteAudSrc(SoundChannel::Dragging);
    sound.PlaySound(themeEntry(tracing_.themes().SFX_Drag_S2, s.stageTwoTheme), SoundChannel::Dragging, 0.6f);
    isTextureBack_ = true;
  }
  // The bounce and the hint move the progress themselves, so the retraction leaves it alone
  // meanwhile, though its counters run on.
  const bool held = isBouncing_ || isHinting_;
  if (++delayTextureBackCount_ > delayTextureBackMax_) slowRetraction(held, n);
  if (delaySpeedUp_) fastRetraction(held, n);
  if (delayTextureBackMax_ == 1) {
    delaySpeedUp_ = true;
    delayTextureBackMax_ = 22;
  }
  rotateTickOnDraw();
}

void GuidedDrag::retractedToStart() {
  if (!isBouncing_) showDragImg(false);
  delayTextureBackMax_ = 4;
  delayTextureBackCount_ = 0;
  delayTextureBackInc_ = 1;
  delaySpeedUp_ = false;
  if (isTextureBack_) SoundManager::Instance(tracing_.engine()).MuteAudSrc(SoundChannel::Dragging);
  isTextureBack_ = false;
}

// Every delayTextureBackMax frames: one point back (the wait shortens), or, once fast, one more point
// per frame.
void GuidedDrag::slowRetraction(bool held, int n) {
  int& p = tracing_.state().indexOfCurrentPos;
  delayTextureBackCount_ = 0;
  if (delaySpeedUp_) {
    ++delayTextureBackInc_;
    return;
  }
  --delayTextureBackMax_;
  if (!held) p -= delayTextureBackInc_;
  if (p > 0 && p < n - 1) placeDragImg(p - 1, p + 1, true);
  showProgress(p);
}

// The step may carry the progress below zero, for example from 1 to -2 with a step of 3. Only this
// phase starts the bounce; a stroke so short that slow steps bring it back to the start ends
// without one.
void GuidedDrag::fastRetraction(bool held, int n) {
  int& p = tracing_.state().indexOfCurrentPos;
  if (!held) p -= delayTextureBackInc_;
  if (p > 0 && p < n - 1) placeDragImg(p, p + 1, false);
  if (p >= 1) {
    showProgress(p);
    return;
  }
  if (!isBouncing_ && !isHinting_) tracing_.startRoutine(bounceTexture(), "BounceTexture");
  SoundManager::Instance(tracing_.engine()).MuteAudSrc(SoundChannel::Dragging);
}

// --- the bounce and the hint ---

void GuidedDrag::followBounce() {
  const int p = tracing_.state().indexOfCurrentPos;
  if (isBouncing_) placeDragImg(p, p + 1, false);
}

Routine GuidedDrag::bounceTexture() {
  // A reference into the tracing state, held across the waits, so each step is visible to showing
  // and placing code at once.
  int& p = tracing_.state().indexOfCurrentPos;
  isBouncing_ = true;
  showDragImg(true);
  // Guarded: the last retraction step may overshoot the start; the bounce starts from it.
  p = std::max(p, 0);
  // From 0 the progress runs 1 to 13, turns because 13 exceeds kBounceTurn, and runs back to 0,
  // one point per frame.
  int direction = 1;
  while (true) {
    p += direction;
    if (p > kBounceTurn) direction = -1;
    if (direction < 0 && p <= 0) break;
    co_await NextFrame{};
  }
  p = 0;
  isBouncing_ = false;
  showDragImg(false);
}

// A stopped routine does not reach its closing lines, so the flag is cleared here. The progress
// stays where the bounce had carried it, and handleDraw measures its window from there.
void GuidedDrag::stopBounce() {
  isBouncing_ = false;
  tracing_.stopRoutine("BounceTexture");
}

void GuidedDrag::startHint() {
  tracing_.startRoutine(hintTexture(), "HintTexture");
}

// Moves the progress like the bounce, but on a timed step: from 0 it takes 15 waits out and 14
// back, about 0.93 s. Starting beyond point 14, it turns back at once.
Routine GuidedDrag::hintTexture() {
  int& p = tracing_.state().indexOfCurrentPos;
  isHinting_ = true;
  showDragImg(true);
  int direction = 1;
  while (true) {
    p += direction;
    if (p > kHintTurn) direction = -1;
    if (direction < 0 && p <= 0) break;
    co_await WaitSeconds{kHintStepSeconds};
  }
  p = 0;
  isHinting_ = false;
  showDragImg(false);
}

void GuidedDrag::stopHint() {
  isHinting_ = false;
  tracing_.stopRoutine("HintTexture");
}

}  // namespace lawh
