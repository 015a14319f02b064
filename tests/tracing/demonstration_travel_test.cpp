// The stage-one demonstration: the travel from the first point by hops to the fifth and on, painting
// the stroke, and strokes too short for the usual start.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/trail_renderer.h"
#include "tracing/object_queries.h"
#include "tracing/support/trace_script.h"

namespace lawh {
namespace {

using testing::glyph;
using testing::TracingRun;
using Status = TracingEngine::Status;

Vec3 local(const Object& o) {
  return o.localPosition();
}

float planar(Vec3 a, Vec3 b) {
  return Vec2::distance(a.xy(), b.xy());
}

TEST(Demonstration, BeginsOnTheFirstPointHopsToTheFifthAndPaintsTheWholeStroke) {
  TracingRun t;  // letter 5, two strokes and a dot
  t.controller().bag.List_Random_1 = {0};
  t.enterStageReady(1);
  t.run.audio().clearEvents();
  t.tapMarker("tik_1");
  Object& head = *t.tracing().state().objToMove1;
  LineRenderer& stroke = t.stroke(0);
  EXPECT_LT(planar(local(head), stroke.getPosition(0)), 1e-5f);
  EXPECT_EQ(t.playsOf(2, t.controller().SFX_MovableObj_1[0]), 1);
  t.run.step(3);  // on the way to the fifth point
  float toFifth = planar(local(head), stroke.getPosition(4));
  EXPECT_LT(toFifth, planar(stroke.getPosition(0), stroke.getPosition(4)));
  EXPECT_GT(planar(local(head), stroke.getPosition(0)), 0);

  ASSERT_TRUE(t.run.stepUntil([&] { return !t.tracing().state().travelling; }, 600));
  EXPECT_EQ(t.tracing().state().currentStatus, Status::Idle);
  EXPECT_EQ(t.tracing().state().currentStrokeIndex, 1);  // the next stroke is current
  EXPECT_FALSE(head.find("Movable")->activeSelf());
  EXPECT_EQ(t.playsOf(1, t.tracing().assets.audClick), 1);
  EXPECT_EQ(t.playsOf(2, t.controller().SFX_MovableObjEnd_1[0]), 1);
  t.run.step(10);
  EXPECT_LT(planar(local(head), stroke.getPosition(stroke.positionCount() - 1)), 1e-3f);
  // The trail stays: the stroke is painted from its first point to its last.
  auto& trail = *head.get<TrailRenderer>();
  EXPECT_EQ(trail.time, 1000);
  ASSERT_GT(trail.points().size(), 10u);
  // (A trail switched on in a frame records from the next one: within a frame's movement of the start.)
  EXPECT_LT(planar(trail.points().front().position, t.strokePoint(0, 0)), 0.2f);
  EXPECT_LT(planar(trail.points().back().position, t.strokePoint(0, stroke.positionCount() - 1)), 1e-3f);
}

TEST(Demonstration, AStrokeOfTwoPointsEndsOnItsLastPoint) {
  Glyph g;
  g.level = 95;
  g.strokes = {{{{0, 0}, {0.3f, 0}}, std::nullopt}};
  g.ticks = {{0, 0}, {0.3f, 0}};
  TracingTestSceneOptions o;
  o.level = g.level;
  o.glyph = g;
  o.answer = {1};
  TracingRun t(o);
  t.controller().bag.List_Random_1 = {0};
  t.enterStageReady(1);
  t.tapMarker("tik_1");
  ASSERT_TRUE(t.run.stepUntil([&] { return !t.tracing().state().travelling; }, 120));
  t.run.step(10);
  EXPECT_LT(planar(local(*t.tracing().state().objToMove1), {0.3f, 0, 0}), 1e-3f);
  EXPECT_EQ(t.tracing().state().currentStatus, Status::Finish);  // the theme finishes at once
}

}  // namespace
}  // namespace lawh
