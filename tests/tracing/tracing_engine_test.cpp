// The tracing engine's frame loop: the background tint of the stage and releases during a
// demonstration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/controls/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::glyph;
using testing::TracingRun;
using Status = TracingEngine::Status;

TEST(FrameLoop, TintsTheSecondBackgroundLayerWithTheStagesColour) {
  TracingRun t;
  t.enterStage(1);
  t.run.step();
  auto& s = t.stages();
  Color one = s.Colors[std::size_t(s.StageOneColor[std::size_t(t.tracing().state().stageOneTheme)])];
  EXPECT_EQ(s.BGImage2->color, one);
  t.enterStage(2);
  t.run.step();
  Color two = s.Colors[std::size_t(s.StageTwoColor[std::size_t(t.tracing().state().stageTwoTheme)])];
  EXPECT_EQ(s.BGImage2->color, two);
}

TEST(FrameLoop, AReleaseDuringADemonstrationNeverReachesTheTapHandler) {
  TracingRun t(glyph(GlyphKind::Letter, 2, {1, -1}));
  t.enterStageReady(1);
  t.tapMarker("tik_1");
  ASSERT_EQ(t.tracing().state().currentStatus, Status::MovingObj);
  t.run.audio().clearEvents();
  t.tapMarker("tikdot_3");  // would be wrong now, and right later: neither is answered
  EXPECT_TRUE(t.plays(1).empty());
  EXPECT_TRUE(t.plays(3).empty());
  EXPECT_TRUE(t.plays(4).empty());
}

// Frames until a marker starts to pulse (its scale grows past 1), or -1.

}  // namespace
}  // namespace lawh
