// The finishing runs of one object, of several objects in a row and of the mask, and their sounds.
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

TEST(FinishingRun, BeginsOnTheFifthPointAndRunsEveryStroke) {
  TracingRun t(glyph(GlyphKind::Number, 3, {1, 2, 3}));
  t.controller().bag.List_Random_1 = {1};  // MoveObjAfter
  t.enterStageReady(1);
  for (const char* tick : {"tik_1", "tik_2", "tik_3"}) {
    t.tapMarker(tick);
    ASSERT_TRUE(t.run.stepUntil([&] { return !t.tracing().state().travelling; }, 600));
  }
  // The last demonstration started the finishing run; its first travel starts 0.2 s later.
  Object& runner = *t.tracing().object().find("Parts/Part_1/ObjToMove2");
  ASSERT_TRUE(t.run.stepUntil([&] { return runner.activeSelf(); }, 30));
  EXPECT_LT(planar(local(runner), t.stroke(0).getPosition(4)), 1e-5f);
  EXPECT_NE(runner.find("Movable/SpineObj"), nullptr);  // the theme's figure rides on it
  ASSERT_TRUE(t.run.stepUntil([&] { return t.tracing().state().currentStatus == Status::Finish; }, 1200));
  // Without dots the finishing run plays the travel sound, not the one after the dots.
  EXPECT_EQ(t.playsOf(2, t.controller().SFX_MovableObj_1[1]), 6);
  EXPECT_EQ(t.playsOf(2, t.controller().SFX_MovableObj_1_After[1]), 0);
}

TEST(FinishingRun, AfterTheDotsItPlaysItsOwnSound) {
  TracingRun t;                            // letter 5: its dot is tapped last
  t.controller().bag.List_Random_1 = {4};  // MoveObjAfter
  ASSERT_TRUE(testing::playStageOne(t));
  EXPECT_EQ(t.playsOf(2, t.controller().SFX_MovableObj_1_After[4]), 2);  // one per stroke
}

TEST(FinishingRun, TheMaskRunBeginsOnTheFirstPointASecondAfterTheLastEntry) {
  TracingRun t(glyph(GlyphKind::Number, 1, {1}));
  t.controller().bag.List_Random_1 = {2};  // SecondMask
  t.enterStageReady(1);
  t.tapMarker("tik_1");
  ASSERT_TRUE(t.run.stepUntil([&] { return !t.tracing().state().travelling; }, 600));
  Object& mask = *t.tracing().object().find("Parts/Part_1/SecondMask");
  EXPECT_FALSE(mask.activeSelf());
  t.run.stepSeconds(1.1f);
  EXPECT_FALSE(mask.activeSelf());
  ASSERT_TRUE(t.run.stepUntil([&] { return mask.activeSelf(); }, 12));
  EXPECT_LT(planar(local(mask), t.stroke(0).getPosition(0)), 1e-5f);
  EXPECT_EQ(mask.get<TrailRenderer>()->time, 1000);
  EXPECT_EQ(mask.get<TrailRenderer>()->material->mainTexture, t.controller().Stage1SecondTex[2]);
}

TEST(MultiObjectRun, ThreeObjectsFollowEachOtherAlongEveryStroke) {
  TracingRun t(glyph(GlyphKind::Number, 3, {1, 2, 3}));
  t.controller().bag.List_Random_2 = {3};  // three ducks
  t.enterStageReady(2);
  for (int k = 0; k < 3; ++k) t.traceStroke(k);
  t.run.audio().clearEvents();
  Object& part1 = *t.tracing().object().find("Parts/Part_1");
  ASSERT_TRUE(t.run.stepUntil(
      [&] { return part1.find("MulMove1") && part1.find("MulMove1")->find("Movable/Obj")->activeSelf(); },
      60));
  for (int k = 1; k <= 3; ++k) {
    Object& part = *t.tracing().object().find("Parts/Part_" + std::to_string(k));
    for (int i = 1; i <= 3; ++i) EXPECT_NE(part.find("MulMove" + std::to_string(i) + "/Movable"), nullptr);
  }
  // The second object sets off 0.365 s after the first.
  Object& second = *part1.find("MulMove2/Movable/Obj");
  EXPECT_FALSE(second.activeSelf());
  t.run.step(21);
  EXPECT_FALSE(second.activeSelf());
  t.run.step(1);
  EXPECT_TRUE(second.activeSelf());
  ASSERT_TRUE(t.run.stepUntil([&] { return t.tracing().state().currentStatus == Status::Finish; }, 1800));
  EXPECT_EQ(t.playsOf(2, t.controller().SFX_MovableObj_2[3]), 3);  // once per stroke
  EXPECT_EQ(t.playsOf(1, t.tracing().assets.audClick), 3);         // once per stroke
}

}  // namespace
}  // namespace lawh
