// The tracing engine's creation, stage entries and frame loop: densified strokes, dots, the stage
// reset, theme draws, releases during a demonstration, the background tint and the idle timer.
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

using testing::TracingRun;
using Stage = TracingEngine::Stage;
using Status = TracingEngine::Status;

// Drives the tracing engine through a scripted run and reads its state and scene objects after
// creation, after a stage entry and over many frames. A test builds a run for a glyph, enters a
// stage, then steps frames or taps markers, since tints and idle pulses come about only as frames
// pass. In the answer list a positive entry stands for a stroke's tick and -1 for a dot, so {1, 2,
// -1} is two strokes and one dot. The helpers here build those options, measure point spacing and
// count frames until a marker grows.
TracingTestSceneOptions level(GlyphKind kind, int n, std::vector<int> answer) {
  TracingTestSceneOptions o;
  o.kind = kind;
  o.level = n;
  o.answer = std::move(answer);
  return o;
}

float longestSegment(const LineRenderer& line) {
  float longest = 0;
  // Writing the bound as i + 1 keeps a line with no points or one point from being read past its
  // end; such a line gives 0.
  for (int i = 0; i + 1 < line.positionCount(); ++i)
    longest = std::max(longest, Vec3::distance(line.getPosition(i), line.getPosition(i + 1)));
  return longest;
}

TEST(Creation, DensifiesEveryStrokeLetterTwentyTwoWithItsOwnSegments) {
  TracingRun t(level(GlyphKind::Letter, 22, {1, 3}));
  ASSERT_EQ(t.worm().state().lineRenderers.size(), 2u);
  EXPECT_LE(longestSegment(t.stroke(0)), 0.53f);
  // The lower bound matters as much as the upper one: it proves that this stroke really has wider
  // spacing than the 0.4 that letter 5 keeps to below.
  EXPECT_GT(longestSegment(t.stroke(0)), 0.4f);
  EXPECT_LE(longestSegment(t.stroke(1)), 0.1f);
  TracingRun other(level(GlyphKind::Letter, 5, {1, 2, -1}));
  for (auto& line : other.worm().state().lineRenderers) EXPECT_LE(longestSegment(*line), 0.4f);
}

TEST(Creation, LettersStayTransparentUntilFadedInButNumbersShowAtOnce) {
  TracingRun letter(level(GlyphKind::Letter, 5, {1, 2, -1}));
  TracingRun number(level(GlyphKind::Number, 3, {1, 2, 3}));
  // The alpha is read before any step of the test's own, so this is the state that creation leaves
  // behind: 0 for a letter, 1 for a number.
  for (auto& line : letter.worm().state().lineRenderers) EXPECT_EQ(line->material->color.a, 0);
  for (auto& line : number.worm().state().lineRenderers) EXPECT_EQ(line->material->color.a, 1);
  EXPECT_FALSE(letter.worm().isNumberScene());
  EXPECT_TRUE(number.worm().isNumberScene());
  auto& first = letter.stroke(0);
  EXPECT_FLOAT_EQ(first.widthMultiplier, TracingEngine::MainLineWidth);
  EXPECT_FALSE(first.useWorldSpace);
  EXPECT_EQ(first.numCapVertices, 0);
}

TEST(Creation, EachDotIsAShortVerticalBarWithTheDefaultDotTexture) {
  TracingRun t(level(GlyphKind::Letter, 3, {1, -1, -1}));
  ASSERT_EQ(t.worm().state().dotLines.size(), 2u);
  for (auto& dot : t.worm().state().dotLines) {
    // The bar runs from -0.65 to 0.65, so it is 1.3 long, the same as its width. The dot texture
    // is stretched over a square and keeps its proportions.
    EXPECT_EQ(dot->positions(), (std::vector<Vec3>{{0, -0.65f, 0}, {0, 0.65f, 0}}));
    EXPECT_FLOAT_EQ(dot->widthMultiplier, 1.3f);
    EXPECT_EQ(dot->material->mainTexture, t.worm().assets.dotDefaultTex);
    EXPECT_EQ(dot->textureMode, LineTextureMode::Stretch);
  }
}

TEST(StageEntry, ResetsTheStrokesForTheStage) {
  TracingRun t;  // letter 5: two strokes and a dot
  t.enterStage(2);
  EXPECT_EQ(t.worm().state().currentStage, Stage::two);
  EXPECT_EQ(t.worm().state().currentStatus, Status::Idle);
  EXPECT_EQ(t.worm().state().expectedTick, 1);
  // Ticks come in start and end pairs, so the first stroke runs from tick 1 to tick 2. Only that
  // stroke's colliders are on, which keeps the second from being touched early.
  EXPECT_EQ(t.worm().state().expectedEndTick, 2);
  Object& first = *t.worm().object().find("Parts/Part_1");
  Object& second = *t.worm().object().find("Parts/Part_2");
  EXPECT_TRUE(first.find("cols")->activeSelf());
  EXPECT_FALSE(second.find("cols")->activeSelf());
  EXPECT_FALSE(first.find("S3cols")->activeSelf());
  EXPECT_FALSE(first.find("DragImg")->activeSelf());
  EXPECT_FLOAT_EQ(first.find("DragImg")->localScale().x, 0.75f);
  // The reveal line: as many points as the stroke, all on its first point, with the theme's texture.
  auto& reveal = *first.find("MovingLineRenderer")->get<LineRenderer>();
  ASSERT_EQ(reveal.positionCount(), t.pointCount(0));
  for (Vec3 p : reveal.positions()) EXPECT_EQ(p, t.stroke(0).getPosition(0));
  EXPECT_EQ(reveal.material->mainTexture,
            t.controller().Stage2Textures[std::size_t(t.worm().state().stageTwoTheme)]);
  EXPECT_EQ(reveal.material->textureScale, Vec2(TracingEngine::TilingScale, 1));
  auto& chalk = *first.find("MovingLineRenderer2")->get<LineRenderer>();
  // The chalk line starts with no points at all, unlike the reveal line, which has its full number
  // of points folded onto the start.
  EXPECT_EQ(chalk.positionCount(), 0);
  EXPECT_EQ(chalk.numCapVertices, 90);
  EXPECT_EQ(t.stroke(0).material->shader, TracingEngine::BaseMaterialType);
  // A figure of the stage-two theme under "ObjToMove2/Movable", turned 90 degrees.
  Object* figure = first.find("ObjToMove2/Movable/SpineObj");
  ASSERT_NE(figure, nullptr);
  EXPECT_NEAR(figure->localEulerAngles().z, 90, 1e-3);
}

TEST(StageEntry, StageThreeDrawsInChalkAndPreparesTheArrows) {
  TracingRun t;
  t.enterStage(3);
  Object& first = *t.worm().object().find("Parts/Part_1");
  EXPECT_TRUE(first.find("S3cols")->activeSelf());
  EXPECT_FALSE(first.find("cols")->activeSelf());
  EXPECT_EQ(t.stroke(0).material->shader, TracingEngine::TopMaterialType);
  auto& reveal = *first.find("MovingLineRenderer")->get<LineRenderer>();
  EXPECT_FALSE(reveal.enabled());
  EXPECT_EQ(reveal.material->mainTexture, t.worm().assets.arrowsTexture);
  // The arrows already lie along the whole stroke, but their renderer is off, so they are prepared
  // without being seen.
  EXPECT_EQ(reveal.positions(), t.stroke(0).positions());
  // The length is counted in segments, one fewer than the points: a stroke of 30 points gives 29.
  EXPECT_EQ(t.worm().chalk().stage3PossibleLength(), t.pointCount(0) - 1);
  EXPECT_EQ(t.controller().BGImage->color, t.controller().BG_ColorS2[1]);
}

TEST(StageEntry, EnteringStageTwoTwiceDrawsTwoDifferentThemes) {
  TracingRun t;
  std::vector<int> drawn;
  // As many entries as there are themes, so a draw without repeats must use each of them once.
  for (int i = 0; i < kStageTwoThemes; ++i) {
    t.enterStage(2);
    drawn.push_back(t.worm().state().stageTwoTheme);
  }
  // Compared before sorting, because sorting loses the order in which the themes were drawn.
  EXPECT_NE(drawn[0], drawn[1]);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end());  // each of the twelve once
}

TEST(FrameLoop, TintsTheSecondBackgroundLayerWithTheStagesColour) {
  TracingRun t;
  t.enterStage(1);
  // The tint is applied by the frame loop, so one step has to pass after the entry before the
  // colour can be read.
  t.run.step();
  auto& s = t.stages();
  // Two lookups: the drawn theme picks an index from the stage's colour list, and that index picks
  // the colour from the shared palette.
  Color one = s.Colors[std::size_t(s.StageOneColor[std::size_t(t.worm().state().stageOneTheme)])];
  EXPECT_EQ(s.BGImage2->color, one);
  t.enterStage(2);
  t.run.step();
  Color two = s.Colors[std::size_t(s.StageTwoColor[std::size_t(t.worm().state().stageTwoTheme)])];
  EXPECT_EQ(s.BGImage2->color, two);
}

TEST(FrameLoop, AReleaseDuringADemonstrationNeverReachesTheTapHandler) {
  TracingRun t(level(GlyphKind::Letter, 2, {1, -1}));
  t.enterStageReady(1);
  // The right tap starts the demonstration, and the assertion below makes sure it is still running
  // when the second tap comes.
  t.tapMarker("tik_1");
  ASSERT_EQ(t.worm().state().currentStatus, Status::MovingObj);
  // The first tap made sounds of its own. Clearing them means that whatever is found below comes
  // from the second tap.
  t.run.audio().clearEvents();
  t.tapMarker("tikdot_3");  // would be wrong now, and right later: neither is answered
  EXPECT_TRUE(t.plays(1).empty());
  EXPECT_TRUE(t.plays(3).empty());
  EXPECT_TRUE(t.plays(4).empty());
}

// Frames until a marker starts to pulse (its scale grows past 1), or -1.
int framesUntilPulse(TracingRun& t, const std::string& name, int maxFrames) {
  // Frames count from 1, so the result is the number of steps taken. The threshold lies slightly
  // above 1 to ignore rounding in the scale.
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
  // The limit of 700 frames leaves room to see a late pulse, so the exact 600 fails for a timer
  // that runs slow as well as for one that runs fast.
  EXPECT_EQ(pulse, 600);  // 10 s of frames without a drag since the entry
  // The click belongs to the top of the pulse, not its start, so nothing has sounded yet on the
  // first growing frame.
  EXPECT_EQ(t.playsOf(1, t.worm().assets.correctClick), 0);
  t.run.stepSeconds(0.25f);  // grown to 1.31, the click, back to 1
  EXPECT_EQ(t.playsOf(1, t.worm().assets.correctClick), 1);
  for (const char* other : {"tik_2", "tik_3", "tikdot_4"})
    EXPECT_FLOAT_EQ(t.marker(other)->localScale().x, 1);
}

TEST(IdleTimer, InStageTwoTheHintRunsAndTheExpectedTickPulses) {
  TracingRun t;
  t.enterStage(2);
  // One frame past the 600 of the idle time, enough for the hint to start and the marker to have
  // grown.
  t.run.step(601);
  EXPECT_TRUE(t.worm().drag().isHinting());
  EXPECT_GT(t.marker("tik_1")->localScale().x, 1);
}

TEST(IdleTimer, WhileADotIsExpectedStageTwoPulsesTheDotsWithoutAHint) {
  TracingRun t(level(GlyphKind::Letter, 2, {1, -1}));
  t.enterStageReady(2);
  t.traceStroke(0);
  // Tracing the single stroke leaves the dot as the next thing expected, shown by -1. Without this
  // the test would check the ordinary stroke hint instead.
  ASSERT_EQ(t.worm().state().expectedTick, -1);
  int pulse = framesUntilPulse(t, "tikdot_3", 700);
  // Only the fact of a pulse is checked, not its frame, because tracing the stroke took time after
  // the stage was entered.
  EXPECT_GT(pulse, 0);
  EXPECT_FALSE(t.worm().drag().isHinting());
  EXPECT_FLOAT_EQ(t.marker("tik_1")->localScale().x, 1);
}

TEST(IdleTimer, InStageThreeNothingPulses) {
  TracingRun t;
  t.enterStage(3);
  // 900 frames are 15 seconds, well beyond the 10 that set off a pulse in the other stages, so -1
  // means no pulse rather than one not yet due.
  EXPECT_EQ(framesUntilPulse(t, "tik_1", 900), -1);
  EXPECT_EQ(t.playsOf(1, t.worm().assets.correctClick), 0);
  EXPECT_FALSE(t.worm().drag().isHinting());
}

}  // namespace
}  // namespace lawh
