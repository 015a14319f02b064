#pragma once

// The tracing engine's use of the stroke geometry: the nearest point of the current stroke to a touch,
// the checkpoint of a self-crossing stroke, and its two collider sides ("Before" and "After" in the
// colliders' names), of which the touched one is brought to the front.

#include "engine/math.h"

namespace lawh {

class LineRenderer;
class Object;
class TracingEngine;
struct StrokeRig;

class StrokeSides {
 public:
  explicit StrokeSides(TracingEngine& tracing) : tracing_(tracing) {}

  // The 1-based index of the current stroke's point nearest to the world point `pos` (x, y), on the
  // touched side of the checkpoint (isBefore: the collider's name holds "Before"); brings that side's
  // colliders to the front.
  int getMinDistanceIndex(Vec2 pos, const LineRenderer& line, bool isBefore);
  // Finds the current stroke's checkpoint ("CheckPoint") and its nearest point, if it has one.
  void checkForCheckPoint();
  // Once the progress has reached the checkpoint, the after side comes to the front: the finger goes on
  // there, even where the after side lies under the before side.
  void followProgress(int progress);
  void hideAfterCollider();   // before side in front
  void hideBeforeCollider();  // after side in front
  // The colliders of the stage: "S3cols" in stage three, "cols" before.
  Object* activeColliderGroup(const StrokeRig& rig) const;

 private:
  void setColliderSides(const char* front, const char* back);

  TracingEngine& tracing_;
};

}  // namespace lawh
