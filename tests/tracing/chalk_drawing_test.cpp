// Stage three: chalk drawn forward along the stroke, attempts wiped when the finger starts late, jumps,
// goes back or leaves, failed tries and the arrows hint, finished strokes kept.
#include <gtest/gtest.h>

#include "engine/object.h"
#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::straightStroke;
using testing::TracingRun;

struct StageThree : ::testing::Test {
  TracingRun t{straightStroke(50, 2)};
  void SetUp() override { t.enterStageReady(3); }
  LineRenderer& chalk(int k) {
    return *t.tracing()
                .object()
                .find("Parts/Part_" + std::to_string(k + 1) + "/MovingLineRenderer2")
                ->get<LineRenderer>();
  }
  int puffs() {
    int n = 0;
    for (auto& root : t.engine().activeScene().roots())
      if (root->name().find("ChalkDisapearParticle") != std::string::npos && !root->destroyed()) ++n;
    return n;
  }
  // One failed attempt: ten points of the first stroke, then the finger lifts.
  void failOnce() {
    t.dragAlong(0, 0, 9);
    t.up();
  }
};

TEST_F(StageThree, ChalkFollowsTheFingerForwardAndTheGuideVanishes) {
  t.dragAlong(0, 1, 19);
  EXPECT_TRUE(t.tracing().state().isDrawing);
  EXPECT_EQ(chalk(0).positionCount(), 19);  // points 0.3 apart: every one is kept
  EXPECT_LT(Vec3::distance(chalk(0).getPosition(18), t.stroke(0).getPosition(19)), 1e-3f);
  EXPECT_EQ(t.playsOf(5, t.tracing().assets.chalkAudio), 1);
  for (auto& line : t.tracing().state().lineRenderers) EXPECT_EQ(line->widthMultiplier, 0);
}

TEST_F(StageThree, ATouchBeginningOnPointFiveDrawsNothing) {
  t.dragAlong(0, 4, 20);
  EXPECT_EQ(chalk(0).positionCount(), 0);
  EXPECT_FALSE(t.tracing().state().isDrawing);
  t.up();
  t.dragAlong(0, 3, 10);  // point 4 is still a start
  EXPECT_GT(chalk(0).positionCount(), 0);
}

TEST_F(StageThree, GoingBackThreePointsWipesTheChalkButOneIsForgiven) {
  t.dragAlong(0, 1, 29);  // points 2 to 30
  ASSERT_EQ(chalk(0).positionCount(), 29);
  t.moveTo(t.strokePoint(0, 28));  // back to 29: kept
  EXPECT_EQ(chalk(0).positionCount(), 29);
  t.moveTo(t.strokePoint(0, 26));  // back to 27: wiped, in puffs of chalk
  EXPECT_EQ(chalk(0).positionCount(), 0);
  EXPECT_EQ(puffs(), 9);  // points 2, 5, ..., 26
  EXPECT_FALSE(t.tracing().state().isDrawing);
}

TEST_F(StageThree, AJumpOfSixteenPointsIsNotDrawn) {
  t.dragAlong(0, 0, 9);            // furthest point 10
  t.moveTo(t.strokePoint(0, 25));  // point 26
  EXPECT_EQ(chalk(0).positionCount(), 10);
  EXPECT_EQ(t.tracing().chalk().lastIndexOfDrawStage3(), 0);
}

TEST_F(StageThree, EveryThirdFailedAttemptShowsTheArrowsUntilTheStrokeIsDone) {
  failOnce();
  failOnce();
  EXPECT_FALSE(t.tracing().chalk().startMovingArrows());
  failOnce();
  EXPECT_TRUE(t.tracing().chalk().startMovingArrows());
  LineRenderer& arrows = *t.tracing().state().revealLine;
  EXPECT_TRUE(arrows.enabled());
  EXPECT_EQ(arrows.positions(), t.stroke(0).positions());
  float offset = arrows.material->textureOffset.x;
  t.run.step();
  EXPECT_LT(arrows.material->textureOffset.x, offset);  // the arrows scroll along the stroke

  t.tracing().chalk().removeArrowsHint();
  failOnce();
  failOnce();
  EXPECT_FALSE(t.tracing().chalk().startMovingArrows());
  failOnce();  // the sixth
  EXPECT_TRUE(t.tracing().chalk().startMovingArrows());

  t.traceStroke(0);
  EXPECT_FALSE(t.tracing().chalk().startMovingArrows());
  EXPECT_EQ(t.tracing().chalk().numOfTries(), 0);
  EXPECT_EQ(t.tracing().state().currentStrokeIndex, 1);
}

TEST_F(StageThree, TheArrowsFadeAsTheChildProgresses) {
  for (int i = 0; i < 3; ++i) failOnce();
  t.dragAlong(0, 0, 24);
  EXPECT_NEAR(t.tracing().state().revealLine->material->color.a, 0.85f - 25.0f / 50.0f, 1e-5);
}

TEST_F(StageThree, AFingerLeavingTheGlyphCountsAFailedTry) {
  t.dragAlong(0, 0, 9);
  t.moveTo({0, -8, 4});  // off every stroke
  EXPECT_EQ(t.tracing().chalk().numOfTries(), 1);
  EXPECT_EQ(chalk(0).positionCount(), 0);
  t.up();
  EXPECT_EQ(t.tracing().chalk().numOfTries(), 1);  // the release ends no drag
}

TEST_F(StageThree, AFinishedStrokesChalkStaysWhileTheNextIsDrawn) {
  t.traceStroke(0);
  int kept = chalk(0).positionCount();
  EXPECT_GT(kept, 40);
  EXPECT_EQ(t.tracing().state().tickOrderIndex, 1);
  EXPECT_EQ(t.tracing().state().expectedTick, 3);
  t.dragAlong(1, 0, 10);
  t.up();  // given up: only its own chalk goes
  EXPECT_EQ(chalk(0).positionCount(), kept);
  EXPECT_EQ(chalk(1).positionCount(), 0);
  t.traceStroke(1);
  EXPECT_EQ(t.tracing().state().currentStatus, TracingEngine::Status::Finish);
  EXPECT_EQ(chalk(0).positionCount(), kept);
  EXPECT_GT(chalk(1).positionCount(), 40);
}

TEST_F(StageThree, LiftingWithinTheLastPointsFinishesTheStrokeButEarlierIsAFailedTry) {
  struct Case {
    int lastPoint;  // 0-based point where the finger lifts; the stroke has 50
    bool done;
  };
  for (Case c : {Case{46, true}, Case{48, true}, Case{45, false}, Case{30, false}}) {
    SCOPED_TRACE("lifted at point " + std::to_string(c.lastPoint));
    t.enterStageReady(3);
    t.dragAlong(0, 0, c.lastPoint);
    t.up();
    EXPECT_EQ(t.tracing().state().tickOrderIndex, c.done ? 1 : 0);
    EXPECT_EQ(chalk(0).positionCount() > 0, c.done);  // kept when done, wiped when not
    EXPECT_EQ(t.tracing().chalk().numOfTries() > 0, !c.done);
  }
}

TEST(StageThreeStrokes, AStrokeOfThreePointsIsDoneAtItsLastPoint) {
  TracingRun t(straightStroke(3));
  t.enterStageReady(3);
  t.dragAlong(0, 0, 2);
  EXPECT_EQ(t.tracing().state().currentStatus, TracingEngine::Status::Finish);
  LineRenderer& chalk = *t.tracing().state().chalkLine;
  EXPECT_EQ(chalk.positionCount(), 3);
  for (Vec3 p : chalk.positions()) EXPECT_NEAR(p.y, 3, 1e-3);
}

}  // namespace
}  // namespace lawh
