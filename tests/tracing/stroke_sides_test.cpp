// The engine's checkpoint: the nearest point on the touched side of a stroke that runs back over
// itself, and the collider sides brought to the front.
#include <gtest/gtest.h>

#include "tracing/object_queries.h"
#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::TracingRun;

// Letter 14 (ص): its first stroke's loop comes back over its start.
TracingTestSceneOptions saad() {
  TracingTestSceneOptions o;
  o.level = 14;
  o.answer = {1, 2};
  return o;
}

// Reads the local depth of one side's object, where -0.2 is the front and 0.5 the back. The path
// must exist, since the result of find is dereferenced directly.
float sideZ(TracingRun& t, const char* group, const char* side) {
  return t.tracing().object().find(std::string("Parts/Part_1/") + group + "/" + side)->localPosition().z;
}

TEST(CheckPoint, TheMarkerFixesTheCheckpointIndexOfTheCurrentStroke) {
  TracingRun t(saad());
  t.enterStage(2);
  ASSERT_TRUE(t.tracing().state().isThereCheckPoint);
  const int c = t.tracing().state().lengthOfCheckPoint;
  Object* marker = t.tracing().object().find("Parts/Part_1/CheckPoint");
  ASSERT_NE(marker, nullptr);
  // The checkpoint index counts from 1 and strokePoint from 0, hence c - 1.
  EXPECT_LT(Vec3::distance(t.strokePoint(0, c - 1), marker->position()), 0.45f);
  // Lying strictly inside the stroke, the checkpoint leaves each side at least one point besides
  // the shared one.
  EXPECT_GT(c, 1);
  EXPECT_LT(c, t.pointCount(0));
}

TEST(CheckPoint, EachSideYieldsOnlyItsOwnPointsAndComesToTheFront) {
  TracingRun t(saad());
  t.enterStage(2);
  const int c = t.tracing().state().lengthOfCheckPoint, n = t.pointCount(0);
  for (int i = 0; i < n; ++i) {
    Vec2 touch = t.strokePoint(0, i).xy();
    // The query also moves the colliders, so the depths are read right after each call.
    // Alternating the sides for every point shows that the swap works in both directions.
    int before = t.tracing().sides().getMinDistanceIndex(touch, t.stroke(0), true);
    EXPECT_GE(before, 1);
    EXPECT_LE(before, c);
    EXPECT_FLOAT_EQ(sideZ(t, "cols", "Before"), -0.2f);
    EXPECT_FLOAT_EQ(sideZ(t, "cols", "After"), 0.5f);
    int after = t.tracing().sides().getMinDistanceIndex(touch, t.stroke(0), false);
    EXPECT_GE(after, c);
    EXPECT_LE(after, n);
    EXPECT_FLOAT_EQ(sideZ(t, "cols", "Before"), 0.5f);
    EXPECT_FLOAT_EQ(sideZ(t, "cols", "After"), -0.2f);
  }
  // The checkpoint belongs to both ranges, so a touch exactly on it gives c whichever side is
  // asked.
  Vec2 atCheckpoint = t.strokePoint(0, c - 1).xy();
  EXPECT_EQ(t.tracing().sides().getMinDistanceIndex(atCheckpoint, t.stroke(0), true), c);
  EXPECT_EQ(t.tracing().sides().getMinDistanceIndex(atCheckpoint, t.stroke(0), false), c);
}

TEST(CheckPoint, AReleaseBringsTheBeforeSideBackToTheFront) {
  TracingRun t(saad());
  t.enterStageReady(2);
  // Puts the After side in front first; otherwise the final depths could simply be left over from
  // entering the stage.
  t.tracing().sides().hideBeforeCollider();
  t.tap(t.strokePoint(0, 0));
  EXPECT_FLOAT_EQ(sideZ(t, "cols", "Before"), -0.2f);
  EXPECT_FLOAT_EQ(sideZ(t, "cols", "After"), 0.5f);
}

TEST(CheckPoint, AStrokeWithoutOneIsSearchedWhole) {
  TracingRun t(saad());
  t.enterStage(2);
  // The stroke is switched by hand, so the checkpoint must be looked up again; without that call
  // the state would still describe stroke 0.
  t.tracing().state().currentStrokeIndex = 1;
  t.tracing().sides().checkForCheckPoint();
  EXPECT_FALSE(t.tracing().state().isThereCheckPoint);
  int n = t.pointCount(1);
  // With a split, the before side could not reach the last point, nor the after side the first.
  // Getting n and 1 shows that the flag no longer matters.
  EXPECT_EQ(t.tracing().sides().getMinDistanceIndex(t.strokePoint(1, n - 1).xy(), t.stroke(1), true), n);
  EXPECT_EQ(t.tracing().sides().getMinDistanceIndex(t.strokePoint(1, 0).xy(), t.stroke(1), false), 1);
}

}  // namespace
}  // namespace lawh
