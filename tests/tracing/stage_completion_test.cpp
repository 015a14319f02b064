// Finishing the tracing stages: progress keys, stage buttons, praise, celebrations, sparkles, and after
// stage three the win sound, the usage event, the saved picture and the confetti. The scripted child
// touches the glyph through the camera and the ray casts like a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/controls/button.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings_store.h"
#include "platform/png_io.h"
#include "platform/sdl_renderer.h"
#include "platform/usage_events_service.h"
#include "shell/settings_keys.h"
#include "tracing/object_queries.h"
#include "tracing/save_screen_shot.h"
#include "tracing/support/trace_script.h"

namespace lawh {
namespace {

using testing::glyph;
using testing::TracingRun;
using Status = TracingEngine::Status;

// Runs tracing stages to their end with the scripted finger and watches what follows as the engine
// steps. The full run plays stages one, two and three in order on one scene, because finishing a
// stage raises the stored progress and opens the next button; a renderer is attached just before
// stage three, whose finish takes the picture. The shorter completion tests use number 1, several
// with a fixed theme, and step to just before and just after a timed change. The zoom test plays
// no stage and checks the entry movement instead.
struct FullTrace {
  GlyphKind kind;
  int level;
  std::vector<int> answer;
  std::string key, folder, event;
};

class FullTraceTest : public ::testing::TestWithParam<FullTrace> {};

TEST_P(FullTraceTest, AFingerTracesAllThreeStagesAndTheTracingIsSaved) {
  const FullTrace& c = GetParam();
  HeadlessOptions screen;
  screen.width = 960;  // a small screen keeps the software renderer quick
  screen.height = 540;
  TracingRun t(glyph(c.kind, c.level, c.answer), screen);
  auto& events = UsageEventsService::install(t.engine(), UsageEvents::recording());
  SettingsStore& settings = t.engine().settings();
  auto interactable = [&](int stage) {
    return t.run.find("Btn_" + std::to_string(stage))->get<Button>()->interactable;
  };

  ASSERT_TRUE(testing::playStageOne(t));
  EXPECT_EQ(settings.getInt(c.key), 1);
  EXPECT_TRUE(interactable(2));
  EXPECT_FALSE(interactable(3));
  // The list grows through the run: {2} here, {2, 3} after stage two.
  EXPECT_EQ(t.stages().pulsesStarted, std::vector<int>{2});

  ASSERT_TRUE(testing::playDrawingStage(t, 2));
  EXPECT_EQ(settings.getInt(c.key), 2);
  EXPECT_TRUE(interactable(3));
  EXPECT_EQ(t.stages().pulsesStarted, (std::vector<int>{2, 3}));
  // The usage event belongs to the finish of stage three, so two finished stages leave the
  // recording empty.
  EXPECT_TRUE(events.recorded().empty());

  t.engine().setRenderer(SdlRenderer::headless());  // the picture is taken of the drawn frame
  ASSERT_TRUE(testing::playDrawingStage(t, 3));
  EXPECT_EQ(settings.getInt(c.key), 3);
  ASSERT_EQ(events.recorded().size(), 1u);
  EXPECT_EQ(events.recorded()[0].name, c.event);
  EXPECT_EQ(events.recorded()[0].params,
            (UsageEvents::Params{{c.event + std::to_string(c.level), "Finish"}}));

  auto* shot = t.controller().SaveShotScript.get();
  // The save ends some frames after the finish, so the test steps until it is counted, for at most
  // 600 frames, before looking for the file.
  ASSERT_TRUE(t.run.stepUntil([&] { return shot->savesEnded() == 1; }, 600));
  EXPECT_TRUE(shot->lastSaveSucceeded());
  auto file = t.run.dataFolder() / "ScreenShots" / c.folder / ("Lvl_" + std::to_string(c.level) + ".png");
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  // 26 bytes reach just past the colour type: 8 of signature, 8 of chunk length and type, 8 of
  // width and height, then the bit depth at index 24 and the colour type at 25.
  std::vector<char> header(26);
  in.read(header.data(), 26);
  EXPECT_EQ(header[24], 8);  // bit depth
  EXPECT_EQ(header[25], 2);  // colour type: RGB, no alpha
  DecodedPng png = readPng(file);
  ASSERT_TRUE(png.ok()) << png.error;
  // 652.8 rounds up to 653, while the full screen height of 540 is kept.
  EXPECT_EQ(png.image.width, 653);  // the middle band: round(0.68 x 960)
  EXPECT_EQ(png.image.height, 540);
}

INSTANTIATE_TEST_SUITE_P(
    LetterWithADotAndNumber, FullTraceTest,
    ::testing::Values(FullTrace{GlyphKind::Letter, 5, {1, 2, -1}, "Letter_5_Completed", "Letters", "Letter"},
                      FullTrace{
                          GlyphKind::Number, 3, {1, 2, 3}, "NumLetter_3_Completed", "Numbers", "Number"}));

TracingTestSceneOptions numberOne() {
  return glyph(GlyphKind::Number, 1, {1});
}

// Stage one of number 1 (one stroke, no dots) played with the stage-one theme `theme`.
void finishStageOne(TracingRun& t, int theme) {
  // A bag with one theme leaves the draw a single possible result, so it is filled before the
  // stage is entered.
  t.controller().bag.List_Random_1 = {theme};
  ASSERT_TRUE(testing::playStageOne(t));
}

TEST(Completion, FinishingStageOneNeverLowersTheProgressAndStillUnlocksStageTwo) {
  TracingRun t(numberOne());
  // Stored as if all three stages were done. Finishing stage one would otherwise write 1, so
  // reading 3 afterwards shows that the higher value wins.
  t.engine().settings().setInt(keys::numberCompleted(1), 3);
  finishStageOne(t, 0);
  EXPECT_EQ(t.engine().settings().getInt(keys::numberCompleted(1)), 3);
  EXPECT_TRUE(t.run.find("Btn_2")->get<Button>()->interactable);
  EXPECT_EQ(t.stages().pulsesStarted, std::vector<int>{2});
}

TEST(Completion, ThePraiseWordAlwaysMatchesTheSpokenClip) {
  const std::vector<std::string> words = {"رائع", "أحسنت", "ممتاز"};
  std::set<std::string> seen;
  // Six seeds give six draws, and the final check needs at least two different words among them. A
  // new run per seed also starts the praise list and the play counts afresh.
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    HeadlessOptions h;
    h.seed = seed;
    TracingRun t(numberOne(), h);
    finishStageOne(t, 0);
    EXPECT_TRUE(t.controller().praiseShown.empty());  // 0.1 s after the finish
    t.run.stepSeconds(0.1f);
    ASSERT_EQ(t.controller().praiseShown.size(), 1u);
    const std::string& word = t.controller().praiseShown[0];
    auto it = std::find(words.begin(), words.end(), word);
    ASSERT_NE(it, words.end());
    // The position of the word in the list picks the clip, so words has to keep the order of
    // GoodClips: the second word goes with GoodClips[1].
    EXPECT_EQ(t.playsOf(4, t.controller().GoodClips[std::size_t(it - words.begin())]), 1) << word;
    seen.insert(word);
  }
  EXPECT_GT(seen.size(), 1u);  // the word is drawn, not fixed
}

TEST(Completion, AThemeWithoutACelebrationFinishesWithoutOne) {
  TracingRun t(numberOne());
  finishStageOne(t, kStageOneThemeWithoutCelebration);
  EXPECT_EQ(t.tracing().state().currentStatus, Status::Finish);
  for (Object* c : liveChildren(*t.controller().CelebrationObj)) EXPECT_FALSE(c->activeSelf()) << c->name();
}

TEST(Completion, ACelebrationStopsAfterFourSecondsAndGoesSevenSecondsLater) {
  TracingRun t(numberOne());
  finishStageOne(t, 0);
  Object& celebration = *t.controller().CelebrationObj->find("Celeb1_0");
  auto& effect = *celebration.get<ParticleSystem>();
  EXPECT_TRUE(celebration.activeSelf());
  EXPECT_TRUE(effect.isPlaying());
  t.run.stepSeconds(4);
  EXPECT_FALSE(effect.isPlaying());
  // The total is 10.9 s here and 11.1 s after the next wait, on either side of the 11 s (4 + 7) at
  // which the object is hidden.
  t.run.stepSeconds(6.9f);
  EXPECT_TRUE(celebration.activeSelf());
  t.run.stepSeconds(0.2f);
  EXPECT_FALSE(celebration.activeSelf());
}

TEST(Completion, TheNightThemesStarsKeepFalling) {
  TracingRun t(numberOne());
  t.controller().bag.List_Random_2 = {10};
  ASSERT_TRUE(testing::playDrawingStage(t, 2));
  Object& celebration = *t.controller().CelebrationObj->find("Celeb2_10");
  // Five seconds is past the four after which the stage-one celebration above stops, so an effect
  // still playing here has no such limit.
  t.run.stepSeconds(5);
  EXPECT_TRUE(celebration.get<ParticleSystem>()->isPlaying());
  EXPECT_EQ(t.controller().BGImage->color, t.controller().BG_ColorS2[10]);  // the dark violet sky
}

TEST(Completion, SparklesRunAlongEachStrokeAtThirtyThreePointsASecond) {
  TracingRun t(numberOne());
  finishStageOne(t, 0);  // Normal, with the gold sparkles
  Object& part = *t.tracing().object().find("Parts/Part_1");
  std::vector<Object*> sparkles;
  for (Object* c : liveChildren(part))
    if (nameContains(*c, "CFX")) sparkles.push_back(c);
  const int n = t.pointCount(0);
  // Integer form of (n - 1) / 3 rounded up. With 11 points, 12 / 3 gives four sparkles, at 1, 4, 7
  // and 10; with 10 points, 11 / 3 gives three.
  ASSERT_EQ(int(sparkles.size()), (n - 1 + 2) / 3);  // points 1, 4, 7, ...
  Vec3 second = t.stroke(0).getPosition(4);
  // Index 1 is the sparkle at point 4, placed on the stroke's point but 0.2 lower in z.
  EXPECT_EQ(sparkles[1]->localPosition(), Vec3(second.x, second.y, second.z - 0.2f));
  auto playing = [](Object* o) { return o->get<ParticleSystem>()->isPlaying(); };
  // The sparkle at point 7 starts 0.21 s after the finish (its delay counts the frame it was made in).
  t.run.step(11);
  // 0.21 s is 12.6 frames at 60 a second, so the start falls in frame 13. The frame of creation
  // counts as the first, so 11 steps end one frame short and the twelfth starts the sparkle.
  EXPECT_FALSE(playing(sparkles[2]));
  t.run.step(1);
  EXPECT_TRUE(playing(sparkles[2]));
  // A new stage takes them away.
  t.enterStage(2);
  t.run.step();
  for (Object* c : liveChildren(part)) EXPECT_FALSE(nameContains(*c, "CFX"));
}

TEST(Completion, StageThreeLetsTheConfettiFallAndPlaysTheWinSound) {
  TracingRun t(numberOne());
  ASSERT_TRUE(testing::playDrawingStage(t, 3));
  EXPECT_EQ(t.playsOf(2, t.controller().AudWin), 1);
  EXPECT_EQ(t.run.audio().lastPlay(t.channelSource(2))->volume, 0.41f);
  Object& confetti = *t.controller().HappyParticle2;
  EXPECT_TRUE(confetti.activeSelf());
  EXPECT_TRUE(t.controller().HappyParticle3->activeSelf());
  EXPECT_EQ(confetti.localPosition(), Vec3(0, 8, 0));
  // The waits add up from the finish: 2.9 s is before the fall, 7.9 s within it, 12.9 s just short
  // of its end, and 13.1 s just past 3 + 10, when the confetti is at -10 and hidden.
  t.run.stepSeconds(2.9f);
  EXPECT_FLOAT_EQ(confetti.localPosition().y, 8);  // it falls after 3 s, for 10 s
  t.run.stepSeconds(5);
  EXPECT_LT(confetti.localPosition().y, 8);
  t.run.stepSeconds(5);
  EXPECT_TRUE(confetti.activeSelf());
  t.run.stepSeconds(0.2f);
  EXPECT_FLOAT_EQ(confetti.localPosition().y, -10);
  EXPECT_FALSE(confetti.activeSelf());
  // No theme celebration and no sparkles in stage three.
  for (Object* c : liveChildren(*t.controller().CelebrationObj)) EXPECT_FALSE(c->activeSelf());
}

TEST(EntryZoom, MovesTheLetterIntoPlaceAndAsksForStageOne) {
  TracingRun t;
  Object& letter = t.tracing().object();
  // Puts the letter well away from its place, so that arriving at (0, 0, 4) is the work of the
  // zoom.
  letter.setLocalPosition({0, -17, 59});
  t.tracing().zoomLetter();
  // Stopping at 0.55 s and again at 0.6 s brackets the end of the move: stage one is not yet
  // requested at the first stop, and at the second it has been requested once, with the letter in
  // place.
  t.run.stepSeconds(0.55f);
  EXPECT_EQ(t.controller().stageOneRequests, 0);
  t.run.stepSeconds(0.05f);
  EXPECT_EQ(letter.localPosition(), Vec3(0, 0, 4));
  EXPECT_EQ(t.controller().stageOneRequests, 1);
  EXPECT_EQ(t.tracing().state().currentStatus, Status::Idle);
}

}  // namespace
}  // namespace lawh
