// Finishing the tracing stages: progress keys, stage buttons, praise, celebrations, sparkles, and after
// stage three the win sound, the usage event, the saved picture and the confetti. The scripted child
// touches the glyph through the camera and the ray casts like a finger.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/controls/button.h"
#include "engine/render/particle_system.h"
#include "engine/settings_store.h"
#include "platform/png_io.h"
#include "platform/sdl_renderer.h"
#include "platform/usage_events_service.h"
#include "shell/settings_keys.h"
#include "tracing/save_screen_shot.h"
#include "tracing/support/trace_script.h"

namespace lawh {
namespace {

using testing::TracingRun;
using Status = WormRendering::Status;

TracingTestSceneOptions glyph(GlyphKind kind, int level, std::vector<int> answer) {
  TracingTestSceneOptions o;
  o.kind = kind;
  o.level = level;
  o.answer = std::move(answer);
  return o;
}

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
  EXPECT_EQ(t.stages().pulsesStarted, std::vector<int>{2});

  ASSERT_TRUE(testing::playDrawingStage(t, 2));
  EXPECT_EQ(settings.getInt(c.key), 2);
  EXPECT_TRUE(interactable(3));
  EXPECT_EQ(t.stages().pulsesStarted, (std::vector<int>{2, 3}));
  EXPECT_TRUE(events.recorded().empty());

  t.engine().setRenderer(SdlRenderer::headless());  // the picture is taken of the drawn frame
  ASSERT_TRUE(testing::playDrawingStage(t, 3));
  EXPECT_EQ(settings.getInt(c.key), 3);
  ASSERT_EQ(events.recorded().size(), 1u);
  EXPECT_EQ(events.recorded()[0].name, c.event);
  EXPECT_EQ(events.recorded()[0].params,
            (UsageEvents::Params{{c.event + std::to_string(c.level), "Finish"}}));

  auto* shot = t.controller().SaveShotScript.get();
  ASSERT_TRUE(t.run.stepUntil([&] { return shot->savesEnded() == 1; }, 600));
  EXPECT_TRUE(shot->lastSaveSucceeded());
  auto file = t.run.dataFolder() / "ScreenShots" / c.folder / ("Lvl_" + std::to_string(c.level) + ".png");
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  std::vector<char> header(26);
  in.read(header.data(), 26);
  EXPECT_EQ(header[24], 8);  // bit depth
  EXPECT_EQ(header[25], 2);  // colour type: RGB, no alpha
  DecodedPng png = readPng(file);
  ASSERT_TRUE(png.ok()) << png.error;
  EXPECT_EQ(png.image.width, 653);  // the middle band: round(0.68 x 960)
  EXPECT_EQ(png.image.height, 540);
}

INSTANTIATE_TEST_SUITE_P(LetterWithADotAndNumber, FullTraceTest,
                         ::testing::Values(FullTrace{GlyphKind::Letter, 5, {1, 2, -1}, "Letter_5_Completed",
                                                     "Letters", "Letter"},
                                           FullTrace{GlyphKind::Number, 3, {1, 2, 3}, "NumLetter_3_Completed",
                                                     "Numbers", "Number"}));

}  // namespace
}  // namespace lawh
