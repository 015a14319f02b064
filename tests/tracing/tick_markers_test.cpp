// The tracing engine's markers: placement with its flights, landing sounds and the instruction that
// opens drawing; taps on ticks and dots; the answer indication; retired ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/tween.h"
#include "tracing/support/tracing_run.h"

namespace lawh {
namespace {

using testing::TracingRun;
using Status = TracingEngine::Status;

// Three tick places and two dots: a stroke 1->2, a stroke 2->3, two dots below.
Glyph threeTicksTwoDots() {
  Glyph g;
  g.level = 91;
  g.strokes = {{{{4, 3}, {0, 3}}, std::nullopt}, {{{0, 3}, {0, -3}}, std::nullopt}};
  g.ticks = {{4, 3}, {0, 3}, {0, -3}};
  g.dots = {{-4, -4}, {-2, -5}};
  return g;
}

TracingTestSceneOptions handMade(Glyph g, std::vector<int> answer) {
  TracingTestSceneOptions o;
  o.level = g.level;
  o.glyph = std::move(g);
  o.answer = std::move(answer);
  return o;
}

TEST(TickPlacement, MarkersFlyInAtTheirDelaysAndTheInstructionFollowsTheLastOne) {
  TracingRun t(handMade(threeTicksTwoDots(), {1, 2, -1, -1}));
  t.enterStage(2);
  const std::vector<std::string> names = {"tik_1", "tik_2", "tik_3", "tikdot_4", "tikdot_5"};
  std::map<std::string, int> firstGrowth;
  AudioClipPtr tip = t.tracing().assets.audStage2Tip;
  int instruction = 0;
  for (int frame = 1; frame <= 130; ++frame) {
    t.run.step();
    for (auto& n : names)
      if (Object* m = t.marker(n); m && m->localScale().x > 0 && !firstGrowth.count(n))
        firstGrowth[n] = frame;
    if (!instruction && t.playsOf(4, tip) == 1) instruction = frame;
  }
  // Frames after the stage entry. Placement starts one frame later, and a marker's growth tween counts
  // that frame, so it starts growing once its delay (0.23 i + 0.35 s for tick i, 0.23 (N + j) s for dot
  // j) has passed since the entry: 0.58, 0.81, 1.04 s for the ticks, 0.92 and 1.15 s for the dots.
  EXPECT_EQ(firstGrowth["tik_1"], 35);     // 0.58 s = 34.8 frames
  EXPECT_EQ(firstGrowth["tik_2"], 49);     // 0.81 s
  EXPECT_EQ(firstGrowth["tikdot_4"], 56);  // 0.92 s: before tick 3
  EXPECT_EQ(firstGrowth["tik_3"], 63);     // 1.04 s
  EXPECT_EQ(firstGrowth["tikdot_5"], 69);  // 1.15 s
  // Dot 5 has grown for 0.8 s: the instruction plays 1.95 s into the placement.
  EXPECT_EQ(instruction, 117);
  EXPECT_EQ(t.playsOf(4, tip), 1);
}

TEST(TickPlacement, LandingSoundsRiseWithEachMarkersDelay) {
  TracingRun t(handMade(threeTicksTwoDots(), {1, 2, -1, -1}));
  t.enterStageReady(1);
  std::vector<float> pitches;
  for (auto& e : t.plays(1))
    if (e.clip == t.tracing().assets.tickLanding->name()) pitches.push_back(e.pitch);
  std::vector<float> expected = {1.3f * 0.58f, 1.3f * 0.81f, 1.3f * 0.92f, 1.3f * 1.04f, 1.3f * 1.15f};
  ASSERT_EQ(pitches.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-4);
}

TEST(TickPlacement, MarkersLandOnTheirPlaces) {
  TracingRun t(handMade(threeTicksTwoDots(), {1, 2, -1, -1}));
  t.enterStageReady(3);
  Object& letter = t.tracing().object();
  // A flight ends as soon as the marker is within 0.2 of its place (0.2 behind the place).
  Vec3 place = letter.find("Parts/TiksPlaces")->child(1)->position();
  EXPECT_LT(Vec3::distance(t.markerPosition("tik_2"), place + Vec3{0, 0, 0.2f}), 0.2f);
  Vec3 dot = letter.position() + letter.find("Dots")->child(0)->localPosition();
  EXPECT_LT(Vec3::distance(t.markerPosition("tikdot_4"), dot + Vec3{0, 0, 0.2f}), 0.2f);
  EXPECT_EQ(t.marker("tik_1")->localScale(), Vec3(1, 1, 1));
}

TEST(TickPlacement, DrawingIsRefusedUntilTheInstructionHasPlayed) {
  TracingRun t;  // letter 5
  t.enterStage(2);
  t.run.step(60);  // the markers are still growing (the last, the dot, has grown after 103 frames)
  ASSERT_FALSE(t.tracing().state().tipPlayed2);
  t.dragAlong(0, 0, 10);
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 0);
  EXPECT_TRUE(t.plays(5).empty());
  t.up();
  t.run.stepUntil([&] { return t.tracing().state().tipPlayed2; }, 60);
  t.dragAlong(0, 0, 10);
  EXPECT_EQ(t.tracing().state().indexOfCurrentPos, 11);
}

TracingTestSceneOptions letter(int level, std::vector<int> answer) {
  TracingTestSceneOptions o;
  o.level = level;
  o.answer = std::move(answer);
  return o;
}

TEST(Taps, ADotTappedBeforeItsTurnIsWrongAndChangesNothingElse) {
  TracingRun t(letter(2, {1, -1}));
  t.enterStageReady(1);
  t.run.audio().clearEvents();
  t.tapMarker("tikdot_3");
  EXPECT_EQ(t.playsOf(1, t.tracing().assets.wrongClick), 1);
  EXPECT_EQ(t.playsOf(4, t.tracing().assets.tryAgainAud), 1);
  EXPECT_TRUE(t.plays(3).empty());
  EXPECT_EQ(t.tracing().state().tickOrderIndex, 0);
  EXPECT_EQ(t.tracing().state().expectedTick, 1);
  EXPECT_EQ(t.tracing().state().currentStatus, Status::Idle);
  EXPECT_FALSE(t.tracing().state().travelling);
  // The flash: red, back to white within a second.
  auto* sprite = t.marker("tikdot_3")->get<SpriteRenderer>();
  EXPECT_GT(sprite->color.r, sprite->color.g);
  t.run.stepSeconds(1);
  EXPECT_EQ(sprite->color, Color::white());
}

TEST(Taps, TheStartTickRunsTheDemonstrationAndTapsDuringItAreIgnored) {
  TracingRun t(letter(2, {1, -1}));
  t.enterStageReady(1);
  t.run.audio().clearEvents();
  t.tapMarker("tik_1");
  EXPECT_EQ(t.playsOf(3, t.tracing().assets.audClick), 1);
  EXPECT_EQ(t.tracing().state().currentStatus, Status::MovingObj);
  EXPECT_TRUE(t.tracing().state().travelling);
  EXPECT_EQ(t.tracing().state().expectedTick, -1);  // the dot comes next
  ASSERT_TRUE(t.tracing().state().objToMove1);
  EXPECT_TRUE(t.tracing().state().objToMove1->activeInHierarchy());

  t.run.audio().clearEvents();
  t.tapMarker("tikdot_3");
  t.tapMarker("tik_1");
  EXPECT_TRUE(t.plays(3).empty());
  EXPECT_TRUE(t.plays(4).empty());
  EXPECT_EQ(t.tracing().state().tickOrderIndex, 1);

  ASSERT_TRUE(t.run.stepUntil([&] { return !t.tracing().state().travelling; }, 600));
  EXPECT_EQ(t.tracing().state().currentStatus, Status::Idle);
  t.tapMarker("tikdot_3");
  EXPECT_EQ(t.tracing().state().tickOrderIndex, 2);
  EXPECT_EQ(t.tracing().state().dotLines[0]->material->mainTexture,
            t.controller().Stage1_DotsTextures[std::size_t(t.tracing().state().stageOneTheme)]);
  // The finishing animation began with the word's voice (a theme without one finishes at once, and the
  // finish says the word again).
  ASSERT_FALSE(t.words().voicesPlayed.empty());
  EXPECT_EQ(t.words().voicesPlayed.front(), 1);
}

TEST(Taps, TicksCannotBeTappedInStagesTwoAndThreeButTheExpectedDotCan) {
  for (int stage : {2, 3}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    TracingRun t(letter(2, {1, -1}));
    t.enterStageReady(stage);
    t.run.audio().clearEvents();
    t.tapMarker("tik_1");
    EXPECT_TRUE(t.plays(3).empty());
    EXPECT_EQ(t.tracing().state().tickOrderIndex, 0);
    t.traceStroke(0);
    ASSERT_EQ(t.tracing().state().expectedTick, -1);
    t.tapMarker("tikdot_3");
    EXPECT_EQ(t.playsOf(3, t.tracing().assets.audClick), 1);
    auto expected = stage == 3
                        ? t.tracing().assets.dotChalkTex
                        : t.controller().Stage2_DotsTextures[std::size_t(t.tracing().state().stageTwoTheme)];
    EXPECT_EQ(t.tracing().state().dotLines[0]->material->mainTexture, expected);
    t.run.stepSeconds(0.5f);
    EXPECT_FALSE(t.marker("tikdot_3")->activeSelf());  // shrunk away
  }
}

TEST(HoverIndication, AFingerHeldOnAWrongTickInStageTwoFlashesRedEveryFrame) {
  TracingRun t(letter(1, {1, 3, 4}));
  t.enterStageReady(2);
  t.run.audio().clearEvents();
  t.down(t.markerPosition("tik_3"));
  t.run.step(9);
  EXPECT_EQ(t.playsOf(1, t.tracing().assets.wrongClick), 10);
  EXPECT_EQ(t.playsOf(4, t.tracing().assets.tryAgainAud), 10);
  // Set red every frame; the frame's fade back to white has just begun.
  Color c = t.marker("tik_3")->get<SpriteRenderer>()->color;
  EXPECT_EQ(c.r, 1);
  EXPECT_LT(c.g, 0.05f);
  t.up();
}

TEST(HoverIndication, TheExpectedTickShowsGreenWithoutASound) {
  TracingRun t(letter(1, {1, 3, 4}));
  t.enterStageReady(2);
  t.run.audio().clearEvents();
  t.down(t.markerPosition("tik_1"));
  Color c = t.marker("tik_1")->get<SpriteRenderer>()->color;
  EXPECT_EQ(c.g, 1);
  EXPECT_LT(c.r, 0.05f);
  EXPECT_TRUE(t.plays(1).empty());
  t.up();
}

TEST(RetiredTicks, FinishingAStrokeKeepsItsEndTickWhenTheNextStrokeStartsThere) {
  TracingRun t(letter(1, {1, 3, 4}));
  t.enterStageReady(2);
  t.traceStroke(0);  // tick 1 -> 2: tick 3 starts the next stroke, so both retire
  EXPECT_EQ(t.tracing().state().disabledTicks, (std::vector<int>{1, 2}));
  t.traceStroke(1);  // tick 3 -> 4: tick 4 starts the next stroke and stays
  EXPECT_EQ(t.tracing().state().disabledTicks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(t.tracing().state().expectedTick, 4);
  t.run.audio().clearEvents();
  t.down(t.markerPosition("tik_4"));
  EXPECT_LT(t.marker("tik_4")->get<SpriteRenderer>()->color.r, 0.05f);  // green
  t.up();
  t.down(t.markerPosition("tik_2"));  // retired: no indication at all
  EXPECT_TRUE(t.plays(1).empty());
  t.up();
}

}  // namespace
}  // namespace lawh
