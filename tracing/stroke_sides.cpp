// The nearest points, checkpoints and the two collider sides of a self-crossing stroke.
#include "tracing/stroke_sides.h"

#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "tracing/object_queries.h"
#include "tracing/stroke_path.h"
#include "tracing/tracing_engine.h"

namespace lawh {

namespace {

// Depths of the two collider sides: the ray cast from the camera hits the nearer side first.
constexpr float kFrontZ = -0.2f;
constexpr float kBackZ = 0.5f;

}  // namespace

// Picks the side before it measures: with a checkpoint known, the touched side's colliders come
// forward and searchRange gets isBefore to limit the points compared.
int StrokeSides::getMinDistanceIndex(Vec2 pos, const LineRenderer& line, bool isBefore) {
  TracingState& s = tracing_.state();
  if (s.isThereCheckPoint) {
    if (isBefore)
      hideAfterCollider();
    else
      hideBeforeCollider();
  }
  PointRange range = searchRange(line.positionCount(), s.isThereCheckPoint, s.lengthOfCheckPoint, isBefore);
  // Part names count from 1, so stroke index 0 looks for "Part_1". The part's offset is taken off
  // the touch before it is compared with the line's points.
  if (Object* part = tracing_.object().find("Parts/Part_" + std::to_string(s.currentStrokeIndex + 1)))
    pos -= part->localPosition().xy();
  return nearestPointIndex(line.positions(), pos, range);
}

void StrokeSides::checkForCheckPoint() {
  TracingState& s = tracing_.state();
  // Cleared before the search, so that getMinDistanceIndex neither moves colliders nor limits the
  // range by the previous stroke's checkpoint.
  s.isThereCheckPoint = false;
  StrokeRig* rig = tracing_.currentRig();
  if (!rig || !rig->checkPoint || !rig->line) return;
  s.lengthOfCheckPoint = getMinDistanceIndex(rig->checkPoint->position().xy(), *rig->line, false);
  s.isThereCheckPoint = true;
}

Object* StrokeSides::activeColliderGroup(const StrokeRig& rig) const {
  return tracing_.state().currentStage == TracingState::Stage::three ? rig.s3cols.get() : rig.cols.get();
}

// Changes depth only; x and y stay. The front test runs last, so a name holding both words ends in
// front.
void StrokeSides::setColliderSides(const char* front, const char* back) {
  StrokeRig* rig = tracing_.currentRig();
  Object* group = rig ? activeColliderGroup(*rig) : nullptr;
  if (!group) return;
  for (Object* c : liveChildren(*group)) {
    Vec3 p = c->localPosition();
    if (nameContains(*c, back)) c->setLocalPosition({p.x, p.y, kBackZ});
    if (nameContains(*c, front)) c->setLocalPosition({p.x, p.y, kFrontZ});
  }
}

// Reaching the checkpoint counts: with lengthOfCheckPoint 12, progress 11 changes nothing and 12
// brings the after side forward.
void StrokeSides::followProgress(int progress) {
  const TracingState& s = tracing_.state();
  if (s.isThereCheckPoint && progress >= s.lengthOfCheckPoint) hideBeforeCollider();
}

void StrokeSides::hideAfterCollider() {
  setColliderSides("Before", "After");
}
void StrokeSides::hideBeforeCollider() {
  setColliderSides("After", "Before");
}

}  // namespace lawh
