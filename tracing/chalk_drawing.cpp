// Stage three: free drawing in chalk, attempts given up and wiped off, failed tries and the arrows hint.
#include "tracing/chalk_drawing.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "shell/sound_manager.h"
#include "tracing/drawing_loop.h"
#include "tracing/object_queries.h"
#include "tracing/stroke_path.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

using Stage = TracingState::Stage;

constexpr float kDrawRayLength = 400;
constexpr int kLastStartPoint = 4;  // an attempt starts on one of the first four points
constexpr int kJump = 16;           // points ahead that count as a jump
constexpr float kChalkStep = 0.2f;  // chalk points are at least this far apart
constexpr int kTriesPerHint = 3;
constexpr int kCompleteFromEnd = 3;    // lifting within the last points completes the stroke
constexpr float kStartReach = 0.45f;   // an attempt may start this near the stroke's first point
constexpr float kForgivenBack = 0.7f;  // a finger this near the furthest point reached has not gone back

}  // namespace

void ChalkDrawing::prepareArrows() {
  TracingState& s = tracing_.state();
  for (StrokeRig& rig : s.rigs)
    if (rig.reveal) {
      rig.reveal->material = std::make_shared<Material>();
      rig.reveal->material->mainTexture = tracing_.assets.arrowsTexture;
      rig.reveal->setEnabled(false);
    }
  tracing_.setCurrentStroke(s.currentStrokeIndex);
  if (s.revealLine && s.currentLine) s.revealLine->setPositions(s.currentLine->positions());
  if (s.currentLine) stage3PossibleLength_ = s.currentLine->positionCount() - 1;
}

void ChalkDrawing::notDrawing() {
  TracingState& s = tracing_.state();
  if (s.drawingDone) return;
  if (s.isDrawing) countFailedTry();
  abandonStageThree();
}

void ChalkDrawing::handleDraw() {
  TracingState& s = tracing_.state();
  if (!s.tipPlayed3 || s.drawingDone || !s.currentLine) return notDrawing();
  auto hit = tracing_.castTouchRay(kDrawRayLength, tracing_.assets.drawingRayMask);
  if (!hit) return notDrawing();

  int& p = s.indexOfCurrentPos;
  int& last = lastIndexOfDrawStage3_;
  const int k = tracing_.sides().getMinDistanceIndex(hit->point.xy(), *s.currentLine,
                                                     nameContains(*hit->object, "Before"));
  const Vec3 letter = tracing_.object().localPosition(), stroke = s.currentLine->object().localPosition();
  Vec3 q{hit->point.x - letter.x - stroke.x, hit->point.y - letter.y - stroke.y, 0};
  p = k;
  // An attempt starts on one of the first points, or near the start of a finely spaced stroke.
  const bool lateStart = k > kLastStartPoint && awayFrom(q, 1) > kStartReach;
  if ((lateStart && last == 0) || k - last >= kJump) {
    p = 0;
    last = 0;
    return;
  }
  if (k < last) {
    // Back by two points or more, and further from the furthest point reached than a finger's wobble
    // (the nearest point of a finger beside a corner may lie a few points back), wipes the attempt.
    if (k < last - 1 && awayFrom(q, last) > kForgivenBack) abandonStageThree();
    return;
  }
  if (hit->object->tag().find("S3_Part" + std::to_string(s.currentStrokeIndex + 1)) == std::string::npos)
    return leftTheStroke();
  s.tweenTextureBack = false;
  if (p < s.currentLine->positionCount()) return draw(k, q);
  completeStroke(q);
}

float ChalkDrawing::awayFrom(Vec3 q, int point) const {
  const LineRenderer& line = *tracing_.state().currentLine;
  const int i = std::clamp(point - 1, 0, line.positionCount() - 1);
  return Vec2::distance(q.xy(), line.getPosition(i).xy());
}

void ChalkDrawing::leftTheStroke() {
  if (tracing_.state().drawingDone) return;
  abandonStageThree();
  if (tracing_.state().currentStage == Stage::three) tracing_.showTicks();
}

void ChalkDrawing::draw(int k, Vec3 q) {
  TracingState& s = tracing_.state();
  soundDrawingLoopWhileMoving(tracing_.engine());
  SoundManager& sound = SoundManager::Instance(tracing_.engine());
  if (!s.isDrawing) {
    sound.PlaySound(tracing_.assets.chalkAudio, SoundChannel::DrawingLoop, 0.7f);
    hideLines();
  }
  s.isDrawing = true;
  s.indexOfCurrentPos = lastIndexOfDrawStage3_ = k;
  tracing_.sides().followProgress(k);
  appendChalk(q);
}

void ChalkDrawing::completeStroke(Vec3 q) {
  TracingState& s = tracing_.state();
  if (s.drawingDone) return;
  appendChalk(q);
  removeArrowsHint();
  const bool more = tracing_.completion().moveToNextStroke(&StrokeRig::s3cols);
  numOfTries_ = 0;
  if (more) {
    tracing_.markers().expectEntry();
    tracing_.setCurrentStroke(s.currentStrokeIndex);
    tracing_.showTicks();
  } else {
    tracing_.completion().finishStage();
  }
  tracing_.sides().checkForCheckPoint();
  for (auto& line : s.lineRenderers)
    if (line) line->widthMultiplier = 0;
  for (auto& dot : s.dotLines)
    if (dot) dot->widthMultiplier = 0;
}

void ChalkDrawing::appendChalk(Vec3 q) {
  LineRenderer* chalk = tracing_.state().chalkLine.get();
  if (!chalk) return;
  const int n = chalk->positionCount();
  if (n <= 2 || Vec3::distance(q, chalk->getPosition(n - 1)) > kChalkStep) InsertVectorIntoRend(*chalk, n, q);
}

void ChalkDrawing::release() {
  const TracingState& s = tracing_.state();
  const int n = s.currentLine ? s.currentLine->positionCount() : 0;
  LineRenderer* chalk = s.chalkLine.get();
  if (s.drawingDone || !chalk || chalk->positionCount() == 0 || lastIndexOfDrawStage3_ < n - kCompleteFromEnd)
    return countFailedTry();
  completeStroke(chalk->getPosition(chalk->positionCount() - 1));
}

void ChalkDrawing::countFailedTry() {
  const TracingState& s = tracing_.state();
  ++numOfTries_;
  if (numOfTries_ % kTriesPerHint == 0 && s.currentStage == Stage::three && s.expectedTick != -1 &&
      !startMovingArrows_)
    startArrowsHint();
}

void ChalkDrawing::abandonStageThree() {
  TracingState& s = tracing_.state();
  if (s.currentStage == Stage::one) return;
  SoundManager::Instance(tracing_.engine()).StopAudSrc(SoundChannel::DrawingLoop);
  s.tweenTextureBack = true;
  s.isDrawing = false;
  hideStage3Texture(s.chalkLine ? s.chalkLine->positionCount() : 0);
  lastIndexOfDrawStage3_ = 0;
}

void ChalkDrawing::hideStage3Texture(int count) {
  if (LineRenderer* chalk = tracing_.state().chalkLine.get()) {
    // Guarded: never beyond the chalk line's own points.
    count = std::min(count, chalk->positionCount());
    const Vec3 origin = chalk->object().position();
    Templates& templates = tracing_.engine().templates();
    for (int i = 2; i < count; i += 3)
      if (Object* puff =
              templates.instantiate(tracing_.assets.chalkDisappearParticle, tracing_.object().scene()))
        puff->setPosition(origin + chalk->getPosition(i));
    chalk->setPositionCount(0);
  }
  if (tracing_.state().currentStage == Stage::three) tracing_.showTicks();
}

void ChalkDrawing::hideLines() {
  // The lines stay hidden: a stroke shrink still under way must not bring them back.
  tracing_.stopRoutine("AnimateWidth");
  if (Object* guide = tracing_.newSprite()) guide->setActive(false);
  TracingState& s = tracing_.state();
  for (auto& line : s.lineRenderers)
    if (line) line->widthMultiplier = 0;
  for (auto& dot : s.dotLines)
    if (dot) dot->widthMultiplier = 0;
}

void ChalkDrawing::startArrowsHint() {
  TracingState& s = tracing_.state();
  if (!s.revealLine) return;
  s.revealLine->setEnabled(true);
  if (Object* guide = tracing_.newSprite()) guide->setActive(false);
  if (s.currentLine) s.revealLine->setPositions(s.currentLine->positions());
  startMovingArrows_ = true;
}

void ChalkDrawing::removeArrowsHint() {
  TracingState& s = tracing_.state();
  if (s.revealLine) s.revealLine->setEnabled(false);
  startMovingArrows_ = false;
}

void ChalkDrawing::moveArrows() {
  TracingState& s = tracing_.state();
  if (!startMovingArrows_ || !s.revealLine) return;
  s.rollingOffset -= 2.4f * tracing_.time().delta;
  if (!s.revealLine->material) s.revealLine->material = std::make_shared<Material>();
  Material& m = *s.revealLine->material;
  m.textureOffset = {s.rollingOffset, 0};
  int n = s.currentLine ? s.currentLine->positionCount() : 0;
  float progress = n > 0 ? float(s.indexOfCurrentPos) / float(n) : 0;
  m.color = Color(1, 1, 1, 0.85f - progress);
}

}  // namespace lawh
