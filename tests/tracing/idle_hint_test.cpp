// The idle hint: after ten idle seconds the expected marker pulses, in stage two with the drag hint, or
// the dots when a dot is expected; nothing in stage three.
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

int framesUntilPulse(TracingRun& t, const std::string& name, int maxFrames) {
  for (int f = 1; f <= maxFrames; ++f) {
    t.run.step();
    if (Object* m = t.marker(name); m && m->localScale().x > 1.001f) return f;
  }
  return -1;
}

TEST(IdleTimer, AfterTenIdleSecondsInStageOneOnlyTheExpectedMarkerPulses) {
  TracingRun t;  // letter 5, tick 1 expected
  t.enterStage(1);
  int pulse = framesUntilPulse(t, "tik_1", 700);
  EXPECT_EQ(pulse, 600);  // 10 s of frames without a drag since the entry
  EXPECT_EQ(t.playsOf(1, t.tracing().assets.correctClick), 0);
  t.run.stepSeconds(0.25f);  // grown to 1.31, the click, back to 1
  EXPECT_EQ(t.playsOf(1, t.tracing().assets.correctClick), 1);
  for (const char* other : {"tik_2", "tik_3", "tikdot_4"})
    EXPECT_FLOAT_EQ(t.marker(other)->localScale().x, 1);
}

TEST(IdleTimer, InStageTwoTheHintRunsAndTheExpectedTickPulses) {
  TracingRun t;
  t.enterStage(2);
  t.run.step(601);
  EXPECT_TRUE(t.tracing().drag().isHinting());
  EXPECT_GT(t.marker("tik_1")->localScale().x, 1);
}

TEST(IdleTimer, WhileADotIsExpectedStageTwoPulsesTheDotsWithoutAHint) {
  TracingRun t(glyph(GlyphKind::Letter, 2, {1, -1}));
  t.enterStageReady(2);
  t.traceStroke(0);
  ASSERT_EQ(t.tracing().state().expectedTick, -1);
  int pulse = framesUntilPulse(t, "tikdot_3", 700);
  EXPECT_GT(pulse, 0);
  EXPECT_FALSE(t.tracing().drag().isHinting());
  EXPECT_FLOAT_EQ(t.marker("tik_1")->localScale().x, 1);
}

TEST(IdleTimer, InStageThreeNothingPulses) {
  TracingRun t;
  t.enterStage(3);
  EXPECT_EQ(framesUntilPulse(t, "tik_1", 900), -1);
  EXPECT_EQ(t.playsOf(1, t.tracing().assets.correctClick), 0);
  EXPECT_FALSE(t.tracing().drag().isHinting());
}

}  // namespace
}  // namespace lawh
