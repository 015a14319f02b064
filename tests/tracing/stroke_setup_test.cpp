// The glyph's strokes and dots as the tracing engine prepares them: densified strokes, letters hidden
// until faded in, dots as short bars, and the travelling effect each stage-one theme clones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/controls/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tracing/object_queries.h"
#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::glyph;
using testing::TracingRun;

// A line with fewer than two points gives 0, which passes any upper bound.
float longestSegment(const LineRenderer& line) {
  float longest = 0;
  for (int i = 0; i + 1 < line.positionCount(); ++i)
    longest = std::max(longest, Vec3::distance(line.getPosition(i), line.getPosition(i + 1)));
  return longest;
}

TEST(Creation, DensifiesEveryStrokeLetterTwentyTwoWithItsOwnSegments) {
  TracingRun t(glyph(GlyphKind::Letter, 22, {1, 3}));
  ASSERT_EQ(t.tracing().state().lineRenderers.size(), 2u);
  EXPECT_LE(longestSegment(t.stroke(0)), 0.53f);
  // The lower bound is what proves the special length: a stroke split at the usual 0.4 would also
  // pass the 0.53 check above.
  EXPECT_GT(longestSegment(t.stroke(0)), 0.4f);
  EXPECT_LE(longestSegment(t.stroke(1)), 0.1f);
  TracingRun other(glyph(GlyphKind::Letter, 5, {1, 2, -1}));
  for (auto& line : other.tracing().state().lineRenderers) EXPECT_LE(longestSegment(*line), 0.4f);
}

TEST(Creation, LettersStayTransparentUntilFadedInButNumbersShowAtOnce) {
  TracingRun letter(glyph(GlyphKind::Letter, 5, {1, 2, -1}));
  TracingRun number(glyph(GlyphKind::Number, 3, {1, 2, 3}));
  // No stage has been entered yet; the run has stepped a single frame, so these are the colours
  // the engine's start leaves behind.
  for (auto& line : letter.tracing().state().lineRenderers) EXPECT_EQ(line->material->color.a, 0);
  for (auto& line : number.tracing().state().lineRenderers) EXPECT_EQ(line->material->color.a, 1);
  EXPECT_FALSE(letter.tracing().isNumberScene());
  EXPECT_TRUE(number.tracing().isNumberScene());
  auto& first = letter.stroke(0);
  EXPECT_FLOAT_EQ(first.widthMultiplier, TracingEngine::MainLineWidth);
  EXPECT_FALSE(first.useWorldSpace);
  EXPECT_EQ(first.numCapVertices, 0);
}

TEST(Creation, EachDotIsAShortVerticalBarWithTheDefaultDotTexture) {
  TracingRun t(glyph(GlyphKind::Letter, 3, {1, -1, -1}));
  ASSERT_EQ(t.tracing().state().dotLines.size(), 2u);
  for (auto& dot : t.tracing().state().dotLines) {
    // The bar is 0.65 + 0.65 = 1.3 long and 1.3 wide, so the line covers a square on which the dot
    // texture is stretched.
    EXPECT_EQ(dot->positions(), (std::vector<Vec3>{{0, -0.65f, 0}, {0, 0.65f, 0}}));
    EXPECT_FLOAT_EQ(dot->widthMultiplier, 1.3f);
    EXPECT_EQ(dot->material->mainTexture, t.tracing().assets.dotDefaultTex);
    EXPECT_EQ(dot->textureMode, LineTextureMode::Stretch);
  }
}

TEST(TravellingEffects, OnlyAThemeWithAnEffectClonesOne) {
  struct Case {
    int theme;
    const char* carrier;  // nullptr: none
  };
  for (Case c : {Case{0, nullptr}, Case{1, "ObjToMove2"}, Case{2, "ObjToMove1"}}) {
    SCOPED_TRACE("stage-one theme " + std::to_string(c.theme));
    TracingRun t;
    // The bag is reduced to one theme before the stage is entered, because entering draws the
    // theme; set afterwards, it would come too late for this stage.
    t.controller().bag.List_Random_1 = {c.theme};
    t.enterStage(1);
    Object& part = *t.tracing().object().find("Parts/Part_1");
    // Both carriers are checked in each case, so a clone under the wrong one fails as well as a
    // lacking one.
    for (const char* obj : {"ObjToMove1", "ObjToMove2"}) {
      bool has = liveChild(*part.find(obj), "testParticle") != nullptr;
      // The null check comes first because a std::string must not be built from a null pointer;
      // theme 0 therefore expects false for both carriers.
      EXPECT_EQ(has, c.carrier && std::string(c.carrier) == obj) << obj;
    }
  }
}

}  // namespace
}  // namespace lawh
