// Stage two: dragging the picture along a stroke, the six-point window, completion near the end, the
// retraction and the bounce when the finger leaves, and the drag sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::straightStroke;
using testing::TracingRun;

// Stage two of a 50-point stroke, its instruction played, with the Normal theme 0 (no finishing run).
struct StageTwo : ::testing::Test {
  TracingRun t{straightStroke(50)};
  void SetUp() override {
    t.controller().bag.List_Random_2 = {0};
    t.enterStageReady(2);
    t.run.audio().clearEvents();
  }
  LineRenderer& reveal() { return *t.tracing().state().revealLine; }
  // The revealed part ends on stroke point p (0-based), every later point lies on it.
  bool showsProgress(int p) {
    for (int i = 0; i < reveal().positionCount(); ++i)
      if (reveal().getPosition(i) != t.stroke(0).getPosition(std::min(i, p))) return false;
    return true;
  }
};

TEST_F(StageTwo, DraggingFromTheStartRevealsTheStrokeBehindThePicture) {
  t.dragAlong(0, 0, 9);
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 10);
  EXPECT_TRUE(t.tracing().state().isDrawing);
  EXPECT_TRUE(showsProgress(10));
  Object& drag = *t.tracing().object().find("Parts/Part_1/DragImg");
  EXPECT_TRUE(drag.activeSelf());
  Vec3 at = t.stroke(0).getPosition(10);
  EXPECT_EQ(drag.localPosition(), Vec3(at.x, at.y, at.z - 0.5f));
  EXPECT_EQ(t.playsOf(5, t.controller().SFX_Drag_S2[0]), 1);
}

TEST_F(StageTwo, AFirstTouchInTheMiddleDoesNotDraw) {
  t.down(t.strokePoint(0, 19));  // point 20
  t.moveTo(t.strokePoint(0, 20));
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 0);
  EXPECT_FALSE(t.tracing().state().isDrawing);
  EXPECT_TRUE(t.tracing().state().tweenTextureBack);
  EXPECT_TRUE(showsProgress(0));
  EXPECT_TRUE(t.plays(5).empty());
  EXPECT_TRUE(t.plays(6).empty());  // nothing to retract
}

TEST_F(StageTwo, AJumpOfSevenPointsEndsTheDragAndTheRevealSlidesBack) {
  t.dragAlong(0, 0, 9);            // progress 10
  t.moveTo(t.strokePoint(0, 16));  // nearest point 17: seven ahead
  EXPECT_FALSE(t.tracing().state().isDrawing);
  EXPECT_TRUE(t.tracing().state().tweenTextureBack);
  EXPECT_FALSE(SoundManager::Instance(t.engine()).channel(5)->isPlaying());
  // While the finger stays on the stroke every frame starts the retraction again...
  t.run.step(10);
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 10);
  // ...once it is lifted, the last frame on the stroke and the release are its first two frames.
  t.up();
  t.run.step(2);
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 10);
  t.run.step(1);  // the fifth frame takes a point
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 9);
}

TEST_F(StageTwo, SixPointsAheadStillCount) {
  t.dragAlong(0, 0, 9);
  t.moveTo(t.strokePoint(0, 15));  // point 16: six ahead
  EXPECT_TRUE(t.tracing().state().isDrawing);
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 16);
}

TEST_F(StageTwo, AFiftyPointStrokeIsCompleteAtProgressFortySevenWithOneClick) {
  t.dragAlong(0, 0, 46);  // progress 47
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 47);
  EXPECT_EQ(t.tracing().state().tickOrderIndex, 0);
  t.run.step();  // the finger still near: done
  EXPECT_EQ(t.tracing().state().tickOrderIndex, 1);
  EXPECT_TRUE(t.tracing().state().drawingDone);
  EXPECT_EQ(reveal().positions(), t.stroke(0).positions());
  EXPECT_FALSE(t.tracing().object().find("Parts/Part_1/DragImg")->activeSelf());
  t.run.step(30);
  t.up();
  EXPECT_EQ(t.playsOf(1, t.tracing().assets.audClick), 1);
  EXPECT_EQ(t.tracing().state().currentStatus, TracingEngine::Status::Finish);
}

TEST_F(StageTwo, LiftingWithinTheLastPointsCompletesTheStroke) {
  struct Case {
    int lastPoint;  // 0-based point where the finger lifts; the stroke has 50
    bool done;
  };
  for (Case c : {Case{46, true}, Case{48, true}, Case{45, false}}) {
    SCOPED_TRACE("lifted at point " + std::to_string(c.lastPoint));
    t.enterStageReady(2);
    t.dragAlong(0, 0, c.lastPoint);
    t.up();
    EXPECT_EQ(t.tracing().state().tickOrderIndex, c.done ? 1 : 0);
  }
}

TEST_F(StageTwo, LiftingAtTwentyLosesPointsAfterFiveFourAndThreeFramesThenEveryFrameAndBounces) {
  t.dragAlong(0, 0, 19);  // progress 20
  ASSERT_EQ(t.tracing().state().indexOfCurrentPos, 20);
  std::vector<int> progress;
  t.up();  // the release frame is the retraction's first
  progress.push_back(t.tracing().state().indexOfCurrentPos);
  for (int f = 0; f < 60; ++f) {
    t.run.step();
    progress.push_back(t.tracing().state().indexOfCurrentPos);
  }
  // One point after 5 frames, after 4 more, after 3 more, then one a frame down to the start...
  std::vector<int> expected(4, 20);
  expected.insert(expected.end(), 4, 19);
  expected.insert(expected.end(), 3, 18);
  for (int p = 17; p >= 1; --p) expected.push_back(p);
  // ...where the picture bounces out to point 13, one point a frame, and back.
  for (int p = 1; p <= 13; ++p) expected.push_back(p);
  for (int p = 12; p >= 0; --p) expected.push_back(p);
  expected.resize(progress.size(), 0);
  EXPECT_EQ(progress, expected);
  EXPECT_FALSE(t.tracing().drag().isBouncing());
  EXPECT_FALSE(t.tracing().object().find("Parts/Part_1/DragImg")->activeSelf());
  // The retraction sound played once on its channel and was muted at the start.
  EXPECT_EQ(t.playsOf(6, t.controller().SFX_Drag_S2[0]), 1);
  EXPECT_TRUE(t.muted(6));
}

TEST(StageTwoRetraction, SpeedsUpByOnePointEveryTwentyThreeFrames) {
  TracingRun r(straightStroke(120));
  r.controller().bag.List_Random_2 = {0};
  r.enterStageReady(2);
  r.dragAlong(0, 0, 99);  // progress 100
  r.up();
  r.run.step(11);  // 5 + 4 + 3 frames: from here one a frame
  int before = r.tracing().state().indexOfCurrentPos;
  r.run.step(22);
  EXPECT_EQ(before - r.tracing().state().indexOfCurrentPos, 22);
  int at = r.tracing().state().indexOfCurrentPos;
  r.run.step(1);  // the 23rd frame: two a frame from here
  EXPECT_EQ(at - r.tracing().state().indexOfCurrentPos, 2);
  at = r.tracing().state().indexOfCurrentPos;
  r.run.step(1);
  EXPECT_EQ(at - r.tracing().state().indexOfCurrentPos, 2);
}

TEST_F(StageTwo, HoldingStillMutesTheDragSoundAndMovingUnmutesItWithoutARestart) {
  t.dragAlong(0, 0, 5);
  EXPECT_FALSE(t.muted(5));
  t.run.step(3);  // the finger rests
  EXPECT_TRUE(t.muted(5));
  t.moveTo(t.strokePoint(0, 6));
  EXPECT_FALSE(t.muted(5));
  EXPECT_EQ(t.playsOf(5, t.controller().SFX_Drag_S2[0]), 1);
}

TEST(StageTwoStrokes, ATouchOnAnotherStrokeDoesNotCount) {
  TracingRun two(straightStroke(30, 2));
  two.enterStageReady(2);
  two.dragAlong(1, 0, 8);  // the second stroke while the first is expected
  EXPECT_EQ(two.tracing().state().indexOfCurrentPos, 0);
  EXPECT_FALSE(two.tracing().state().isDrawing);
}

TEST(StageTwoStrokes, AStrokeOfThreePointsIsDoneWithTheFirstTouch) {
  TracingRun t(straightStroke(3));
  t.controller().bag.List_Random_2 = {0};
  t.enterStageReady(2);
  t.down(t.strokePoint(0, 0));
  EXPECT_EQ(t.tracing().state().tickOrderIndex, 1);
  EXPECT_EQ(t.tracing().state().revealLine->positions(), t.stroke(0).positions());
  t.up();
  t.run.step(30);  // the retraction has nothing to take back
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 0);
  for (Vec3 p : t.tracing().state().revealLine->positions())
    EXPECT_FLOAT_EQ(p.y, 3);  // never a point off the stroke
}

}  // namespace
}  // namespace lawh
