#pragma once

// Stage two of the tracing engine: the child drags a picture along the current stroke and the reveal
// line follows it. A touch counts within six points of the progress; the stroke is done from its last
// three points. When the finger leaves, the reveal line retracts, slowly and then faster, and at the
// start the picture bounces out to point 13 and back; after ten idle seconds a hint runs it out to 15.

#include "engine/ref.h"
#include "engine/routine.h"

namespace lawh {

class TracingEngine;

class GuidedDrag {
 public:
  explicit GuidedDrag(TracingEngine& tracing) : tracing_(tracing) {}

  // The drag pictures of the stage's theme on every stroke; the reveal lines on.
  void prepareDragPictures();
  // One frame of a held finger in stage two.
  void handleDraw();
  // The finger lifts while drawing: a stroke traced into its last points is complete.
  void release();
  // One frame of the retraction (while the reveal line goes back).
  void retractionStep();
  // While bouncing, the picture sits on the progress.
  void followBounce();
  void startHint();
  void stopBounce();
  void stopHint();
  // Turns the reveal texture and the start tick with the progress.
  void rotateTickOnDraw();

  bool isBouncing() const { return isBouncing_; }
  bool isHinting() const { return isHinting_; }

 private:
  void notCounted();
  void completeStroke(int k);
  void followFinger(int k, int n);
  void showProgress(int p);
  // Puts the drag picture on stroke point `at` (z of the point - 0.5, or -0.5 when flatZ), facing
  // point `facing`.
  void placeDragImg(int at, int facing, bool flatZ);
  void showDragImg(bool on);
  void stopRetraction();
  void retractedToStart();
  void slowRetraction(bool held, int n);
  void fastRetraction(bool held, int n);
  Routine bounceTexture();
  Routine hintTexture();

  TracingEngine& tracing_;
  // The retraction: every delayTextureBackMax frames one point back, the wait shortening to one frame;
  // then delayTextureBackInc points a frame, one more every 22 frames.
  int delayTextureBackCount_ = 0, delayTextureBackMax_ = 3, delayTextureBackInc_ = 1;
  bool isTextureBack_ = false, delaySpeedUp_ = false;
  bool isBouncing_ = false, isHinting_ = false;
};

}  // namespace lawh
