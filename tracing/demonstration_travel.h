#pragma once

// One travel of an object along the tracing engine's current stroke: the stage-one demonstration after
// its start tick is tapped, and each run of the finishing animations (tracing/finishing_runs.h). The
// object hops two points at a time from the fifth point (a mask run from the first), speeding up as it
// goes, turns towards where it heads and fades out over the last seven points. At the end the next
// stroke becomes current; once every stroke and answer is done, the finishing animation starts (or,
// after a finishing run, the stage finishes).

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace lawh {

class LineRenderer;
class Object;
class TracingEngine;
struct StrokeRig;

class DemonstrationTravel {
 public:
  explicit DemonstrationTravel(TracingEngine& tracing) : tracing_(tracing) {}

  // isMoveAfter: a run of the finishing animation rather than the demonstration.
  Routine moveObjOnLetter(bool isMoveAfter);
  // Turns `o` about z so that +x points at `worldTarget`.
  void faceTowards(Object& o, Vec3 worldTarget) const;
  // A point of the stroke `line` (in its own space) in world space.
  Vec3 pointInWorld(const LineRenderer& line, Vec3 localPoint) const;

 private:
  struct Run {
    bool moveAfter = false, maskRun = false, mul = false, laterObject = false;
    int mulNumber = 1;
    float zIndex = 0;
    StrokeRig* rig = nullptr;
    Ref<LineRenderer> line;
    Ref<Object> moving, particle;
    int count = 0, nextIndex = 0;
    Vec3 pos, nextPos;
    float speed = 0, timer = 0;
    bool isLinear = false, moveNext = true;
  };

  Run beginRun(bool isMoveAfter);
  Object* chooseMover(const Run& run) const;
  Vec3 pointAt(const Run& run, int i) const;
  void startRun(Run& run);
  void playStartSound(Run& run);
  void showMover(Run& run);
  void addFirstOfManyEffect(Run& run);
  // Tweens towards the next hop; true once the last point is reached.
  bool startHop(Run& run);
  void fadeOutNearEnd(const Run& run);
  void turnAndReach(Run& run);
  void endTravel(const Run& run);

  TracingEngine& tracing_;
};

}  // namespace lawh
