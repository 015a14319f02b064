// A child's whole journey, from the splash to a finished level and home again, with fingers and the
// back key only: the carousel is turned to Letters, Letters is tapped, the loading screen floats letter
// balloons over a rising progress bar, level 5 (ج) is opened with the greeting, the word animation
// plays, the three stages are traced, and back leads to the map with level 5 achieved, then home.
//
// The journey's touches are recorded as it goes; with LAWH_JOURNEY_RECORD=<file> the test writes them
// out (scripts/journey.input is made that way), and another test replays that file. A third one checks
// that the real activity keeps the finished tracing as the gallery's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/controls/button.h"
#include "engine/controls/slider.h"
#include "engine/render/text_mesh.h"
#include "engine/settings_store.h"
#include "platform/png_io.h"
#include "platform/sdl_renderer.h"
#include "platform/text_shaper.h"
#include "scenes/journey_driver.h"
#include "scenes/journey_steps.h"
#include "shell/move_star.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"
#include "tracing/save_screen_shot.h"
#include "tracing/select_stage.h"
#include "tracing/word_pictures.h"

namespace lawh {
namespace {

using namespace testing;

constexpr int kLevel = 5;
const std::filesystem::path kJourneyFile =
    std::filesystem::path(LAWH_SOURCE_DIR) / "scripts" / "journey.input";

// --- what the child sees, as the tests ask it ---

int completed(JourneyDriver& j) {
  return j.engine().settings().getInt(keys::letterCompleted(kLevel));
}

bool unlocked(JourneyDriver& j, int stage) {
  Object* b = j.find("Btn_" + std::to_string(stage));
  return b && b->get<Button>() && b->get<Button>()->interactable;
}

bool pulsing(JourneyDriver& j, int stage) {
  Object* b = j.find("Btn_" + std::to_string(stage));
  auto* pulse = b ? b->get<StageButtonAnimator>() : nullptr;
  return pulse && pulse->enabled();
}

bool titleShown(JourneyDriver& j, std::string_view word) {
  Object* planet = j.find("Plane_" + std::string(word), true);
  Object* title = planet && planet->parent() ? planet->parent()->find("Canvas/Text") : nullptr;
  return title && title->activeSelf();
}

// The planet nearest the menu's camera.
std::string frontPlanet(JourneyDriver& j) {
  Vec3 eye = Camera::main(j.engine())->object().position();
  std::string nearest;
  float best = 1e9f;
  for (const char* word : {"Letters", "Numbers", "Shapes", "Colors"}) {
    Object* p = j.find(std::string("Plane_") + word);
    if (p && Vec3::distance(eye, p->position()) < best) {
      best = Vec3::distance(eye, p->position());
      nearest = word;
    }
  }
  return nearest;
}

std::vector<std::string> voicesOn(JourneyDriver& j, int channel) {
  std::vector<std::string> out;
  auto source = SoundManager::Instance(j.engine()).channel(channel)->sourceId();
  for (auto& e : j.run.audio().eventsOf(AudioEvent::Kind::Play, source)) out.push_back(e.clip);
  return out;
}

// The header of the recorded journey file.
std::string journeyFileHeader(std::int64_t lastFrame) {
  std::ostringstream h;
  h << "# A child's journey, from the splash to a finished level 5 and home again (1280x720, 60 frames a\n"
       "# second, positions in pixels from the bottom-left; see engine/input_script.h). Written by the\n"
       "# journey test (tests/scenes/journey_test.cpp) with LAWH_JOURNEY_RECORD=<this file>; regenerate it\n"
       "# when the screens change. It starts past the welcome screen (a parent has left it before), so\n"
       "# scripts/replay_journey.sh BUILD_DIR [--shots DIR --shot-every 60] stores \"splash_login\" = 1\n"
       "# in a fresh data folder, then runs\n"
       "#   lawh --headless --size 1280x720 --frames "
    << lastFrame + 5 * kSeconds
    << " --data DIR --input scripts/journey.input\n"
       "# The carousel is turned away from Letters and back; Letters is tapped; the loading screen shows\n"
       "# letter balloons; level 5 is opened on the map (the greeting, then 2.9 s); after the word\n"
       "# animation stage one taps the start ticks and watches each demonstration, stages two and three\n"
       "# drag along every stroke of ج and tap its dot; back returns to the map with level 5 achieved,\n"
       "# back again opens the main menu.\n";
  return h.str();
}

TEST(Journey, FromTheSplashThroughTheCarouselAndTheMapToAllThreeStagesOfLevelFiveAndHomeAgain) {
  JourneyDriver j;
  SettingsStore& settings = j.engine().settings();

  // The main menu, Letters in front.
  reachMainMenu(j);
  if (HasFatalFailure()) return;
  EXPECT_EQ(settings.getString(keys::kLastSceneOpened), "MainMenu");
  EXPECT_EQ(frontPlanet(j), "Letters");
  EXPECT_TRUE(titleShown(j, "Letters"));

  // A swipe of 450 pixels turns the carousel a quarter round: Numbers comes to the front, is named and
  // shows its title, and nothing opens.
  const std::size_t voicesBefore = voicesOn(j, 4).size();
  j.swipe({300, 90}, 450);
  j.stepSeconds(3);
  EXPECT_EQ(j.scene(), "MainMenu");
  EXPECT_EQ(frontPlanet(j), "Numbers");
  EXPECT_TRUE(titleShown(j, "Numbers"));
  EXPECT_FALSE(titleShown(j, "Letters"));
  ASSERT_GT(voicesOn(j, 4).size(), voicesBefore);
  EXPECT_EQ(voicesOn(j, 4).back(), "Numbers");

  // Swiped back, Letters faces front again.
  j.swipe({750, 90}, -450);
  j.stepSeconds(3);
  EXPECT_EQ(frontPlanet(j), "Letters");
  EXPECT_TRUE(titleShown(j, "Letters"));
  EXPECT_EQ(voicesOn(j, 4).back(), "Letters");

  // Tapping Letters: the loading screen with letter balloons and a progress bar that rises to full.
  j.tap(j.run.toScreen(j.find("Plane_Letters")->position()));
  std::vector<float> progress;
  bool fourLetterBalloons = false, letterShown = false;
  for (int i = 0; i < 10 * kSeconds && j.scene() == "MainMenu"; ++i) {
    if (Object* panel = j.find("ProgressPanel"))
      if (auto* slider = panel->getInChildren<Slider>()) progress.push_back(slider->value());
    if (Object* balloons = j.find("Balloons"); balloons && balloons->childCount() == 4) {
      fourLetterBalloons = true;
      for (auto& b : balloons->children()) {
        auto* balloon = b->get<MoveStar>();
        fourLetterBalloons &= balloon != nullptr;
        Object* txt = b->find("txt");
        if (balloon && txt && txt->activeSelf())
          letterShown |= std::find(std::begin(MoveStar::kLetters), std::end(MoveStar::kLetters),
                                   balloon->character()) != std::end(MoveStar::kLetters);
      }
    }
    j.step();
  }
  ASSERT_EQ(j.scene(), "Letter");
  EXPECT_EQ(settings.getString(keys::kLoadingAnimToPlay), "Letters");
  EXPECT_TRUE(fourLetterBalloons) << "four letter balloons float on the loading screen";
  EXPECT_TRUE(letterShown) << "a balloon shows one of the letters (not a digit) before the map opens";
  ASSERT_GE(progress.size(), 3u) << "the progress panel showed";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "the bar never falls back";
  EXPECT_LT(progress.front(), 0.5f);
  EXPECT_GT(progress.back(), 0.8f);
  EXPECT_GE(std::set<float>(progress.begin(), progress.end()).size(), 3u) << "the bar rises step by step";

  // The map: level 5, opened from the main menu, greets and waits 2.9 s before the fader closes.
  EXPECT_NE(settings.getString(keys::kLastSceneOpened).find("MainMenu"), std::string::npos);
  const std::size_t voicesBeforeLevel = voicesOn(j, 4).size();
  openLevel(j, kLevel);
  if (HasFatalFailure()) return;
  const std::vector<std::string> greeting = voicesOn(j, 4);
  ASSERT_EQ(greeting.size(), voicesBeforeLevel + 1) << "the map greets as the level is touched";
  EXPECT_EQ(greeting.back(), "Letters");
  j.stepSeconds(3.3f);
  EXPECT_FALSE(j.find("TracingActivity")) << "still the greeting's 2.9 s and the 0.5 s fade";
  j.step(10);
  EXPECT_TRUE(j.find("TracingActivity"));
  EXPECT_FALSE(j.find("LevelMap"));
  EXPECT_EQ(settings.getInt(keys::kSelectedLevel), kLevel);

  // The word animation of جمل, then stage one with only its own button open.
  ASSERT_TRUE(j.tracing()) << "level 5's letter object";
  EXPECT_FALSE(j.letter().activeSelf()) << "the glyph waits for the word animation";
  EXPECT_EQ(j.controller()->TxtWord->text, shapeArabic(letterWord(kLevel)));
  EXPECT_EQ(j.tracing()->state().tickOrder, (std::vector<int>{1, 2, -1}));
  ASSERT_TRUE(j.waitFor([&] { return stageReady(j, 1); }, 30 * kSeconds)) << "the word animation never ended";
  EXPECT_TRUE(j.letter().activeSelf());
  EXPECT_EQ(completed(j), 0);
  EXPECT_TRUE(unlocked(j, 1));
  EXPECT_FALSE(unlocked(j, 2));
  EXPECT_FALSE(unlocked(j, 3));

  // Stage one: the demonstrations.
  ASSERT_TRUE(playStageOne(j));
  EXPECT_EQ(completed(j), 1);
  EXPECT_TRUE(unlocked(j, 2));
  EXPECT_FALSE(unlocked(j, 3));
  EXPECT_TRUE(pulsing(j, 2));
  j.stepSeconds(3);  // the praise and the celebration

  // Stage two: the picture dragged along each stroke.
  ASSERT_TRUE(playDrawingStage(j, 2));
  EXPECT_EQ(completed(j), 2);
  EXPECT_TRUE(unlocked(j, 3));
  EXPECT_TRUE(pulsing(j, 3));
  j.stepSeconds(3);

  // Stage three: in chalk.
  ASSERT_TRUE(playDrawingStage(j, 3));
  EXPECT_EQ(completed(j), 3);
  j.stepSeconds(4);  // the win sound and the confetti

  // Back: the map, with level 5 achieved; no scene loads.
  j.pressBack();
  j.stepSeconds(1);
  EXPECT_EQ(j.scene(), "Letter");
  EXPECT_TRUE(j.find("LevelMap"));
  EXPECT_FALSE(j.find("TracingActivity"));
  EXPECT_TRUE(showsLook(j, kLevel, "Achieved"));
  EXPECT_FALSE(showsLook(j, kLevel, "Open"));
  EXPECT_TRUE(showsLook(j, kLevel + 1, "Open"));

  // Back again: the main menu.
  j.pressBack();
  EXPECT_TRUE(j.waitFor([&] { return j.scene() == "MainMenu"; }, 10 * kSeconds));
  j.stepSeconds(2);

  if (const char* file = std::getenv("LAWH_JOURNEY_RECORD")) {
    std::ofstream out(file);
    out << journeyFileHeader(j.frame()) << formatInputScript(j.recorded());
    EXPECT_TRUE(out) << "could not write " << file;
  }
}

TEST(Journey, TheFinishedTracingIsKeptAsAPictureForTheLettersGallery) {
  HeadlessOptions small;
  small.width = 960;  // a small screen keeps the software renderer quick
  small.height = 540;
  JourneyDriver j(small);
  j.start("Letter");
  openLevel(j, kLevel);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(playStageOne(j));
  j.stepSeconds(3);
  ASSERT_TRUE(playDrawingStage(j, 2));
  j.stepSeconds(3);
  j.engine().setRenderer(SdlRenderer::headless());  // the picture is taken of the drawn frame
  ASSERT_TRUE(playDrawingStage(j, 3));
  SaveScreenShot* shot = j.controller()->SaveShotScript.get();
  ASSERT_TRUE(shot) << "the activity has its capture";
  ASSERT_TRUE(j.waitFor([&] { return shot->savesEnded() == 1; }, 10 * kSeconds));
  EXPECT_TRUE(shot->lastSaveSucceeded());

  const auto file = j.run.dataFolder() / "ScreenShots" / "Letters" / "Lvl_5.png";
  DecodedPng png = readPng(file);
  ASSERT_TRUE(png.ok()) << file << ": " << png.error;
  EXPECT_LT(png.image.width, small.width) << "the middle band, without the buttons at the sides";
  EXPECT_EQ(png.image.height, small.height);
  std::ifstream in(file, std::ios::binary);
  std::vector<char> header(26);
  in.read(header.data(), 26);
  EXPECT_EQ(header[24], 8) << "bit depth";
  EXPECT_EQ(header[25], 2) << "colour type: RGB, no alpha";
}

TEST(Journey, TheRecordedJourneyReplaysToLevelFiveAchievedAndTheMainMenu) {
  std::string error;
  auto events = readInputScriptFile(kJourneyFile, error);
  ASSERT_TRUE(events) << error;
  ASSERT_FALSE(events->empty());

  HeadlessRunner run(JourneyDriver::screen1280x720());
  registerPlatformLoaders(run.engine());
  registerAllScenes(run.engine());
  auto replay = std::make_unique<InputReplay>(std::move(*events));
  InputReplay& script = *replay;
  run.engine().addInputSource(std::move(replay));
  run.engine().settings().setInt(keys::kSplashLogin, 1);  // a parent has left the welcome screen before
  run.start("Splash");
  bool sawAchievedMap = false;
  while (!script.finished()) {
    run.step();
    Object* button = run.engine().find("Level_5");
    if (Object* look = button ? button->find("Achieved") : nullptr)
      sawAchievedMap |= look->activeInHierarchy();
  }
  run.stepSeconds(3);
  const char* stale = " (when the screens change, write the file again: LAWH_JOURNEY_RECORD=" LAWH_SOURCE_DIR
                      "/scripts/journey.input test_scenes --gtest_filter='Journey.From*')";
  EXPECT_EQ(run.engine().settings().getInt(keys::letterCompleted(kLevel)), 3) << stale;
  EXPECT_TRUE(sawAchievedMap) << "the map showed level 5 achieved" << stale;
  EXPECT_EQ(run.engine().activeSceneName(), "MainMenu") << stale;
}

}  // namespace
}  // namespace lawh
