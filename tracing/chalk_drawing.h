#pragma once

// Stage three of the tracing engine: the child writes the current stroke in chalk. An attempt starts
// on one of the stroke's first four points and follows the nearest point forward; a jump of sixteen
// points starts over, a step back of two points or more (or leaving the stroke's colliders) wipes the
// chalk off in puffs of dust. Every third failed try shows the arrows hint along the stroke.

#include "engine/math.h"

namespace lawh {

class TracingEngine;

class ChalkDrawing {
 public:
  explicit ChalkDrawing(TracingEngine& tracing) : tracing_(tracing) {}

  // The arrows texture on every reveal line (off until the hint); the current stroke's length.
  void prepareArrows();
  // One frame of a held finger in stage three.
  void handleDraw();
  // Gives up the attempt: the drag and chalk loop stops and the chalk is wiped.
  void abandonStageThree();
  // Wipes the first `count` chalk points in dust puffs.
  void hideStage3Texture(int count);
  // The strokes, dots and guide picture disappear while the child writes.
  void hideLines();
  // The finger lifts while drawing: a stroke written into its last points is complete, any other
  // attempt is a failed try.
  void release();
  void countFailedTry();
  void startArrowsHint();
  void removeArrowsHint();
  // The arrows scroll along the stroke and fade with the progress.
  void moveArrows();
  void stopArrows() { startMovingArrows_ = false; }

  int numOfTries() const { return numOfTries_; }
  bool startMovingArrows() const { return startMovingArrows_; }
  int lastIndexOfDrawStage3() const { return lastIndexOfDrawStage3_; }
  int stage3PossibleLength() const { return stage3PossibleLength_; }

 private:
  void notDrawing();
  void leftTheStroke();
  // The distance from the touch q (stroke coordinates) to the current stroke's point (from 1).
  float awayFrom(Vec3 q, int point) const;
  void draw(int k, Vec3 q);
  void completeStroke(Vec3 q);
  void appendChalk(Vec3 q);

  TracingEngine& tracing_;
  int lastIndexOfDrawStage3_ = 0;  // the attempt's progress (0: not started)
  int stage3PossibleLength_ = 0;
  int numOfTries_ = 0;
  bool startMovingArrows_ = false;
};

}  // namespace lawh
