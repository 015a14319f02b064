// The app's start: the splash plays the intro with its jingle, then "MainMenu" opens with the same
// sound manager, the menu loop and the mute button.
#include "scenes/shell_scenes.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "platform/text_shaper.h"
#include "platform/video_player.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

// Runs the shell scenes without a window, stepping frames by hand, and checks what a start of the
// app shows and plays. Each test gets a fresh runner and registers the scenes before it starts
// one, because scenes are started by name. From there the tests look up objects by name and read
// the recorded audio, the active scene and the engine's clock to follow the change from splash to
// menu.
class ShellScenesTest : public ::testing::Test {
 protected:
  void SetUp() override { registerShellScenes(run_.engine()); }
  bool onMainMenu() { return run_.engine().activeSceneName() == kMainMenuScene; }

  HeadlessRunner run_;
};

TEST_F(ShellScenesTest, TheSplashPlaysTheIntroWithItsJingleForAboutThreeSeconds) {
  run_.start(std::string(kSplashScene));
  run_.step();
  Object& video = *run_.find("VideoPlayer");
  ASSERT_TRUE(video.get<VideoPlayer>()->isPlaying());
  auto jingle = run_.audio().lastPlay(video.get<AudioSource>()->sourceId());
  ASSERT_TRUE(jingle);
  EXPECT_EQ(jingle->clip, "Intro");
  for (const char* planet : {"Planet_Letters", "Planet_Numbers", "Planet_Shapes", "Planet_Colors"})
    EXPECT_NE(video.find(planet), nullptr) << planet;
  EXPECT_EQ(video.find("Title")->get<TextMesh>()->text, shapeArabic("لوح"));

  // Stops just short of the change, so the splash's objects, and `video` with them, can still be
  // read; nothing touches `video` once the menu is up.
  run_.stepSeconds(2.9f);
  EXPECT_FALSE(onMainMenu());
  EXPECT_NEAR(video.find("Title")->localScale().x, 1.0f, 1e-3);  // the title has grown in
  // Waits 12 more frames at most; the clock then has to read between 2.99 and 3.11 seconds.
  ASSERT_TRUE(run_.stepUntil([&] { return onMainMenu(); }, 12));
  EXPECT_NEAR(run_.engine().time().sinceStart, 3.05, 0.06);
}

TEST_F(ShellScenesTest, TheMainMenuKeepsTheSplashsSoundManagerAndPlaysItsLoop) {
  run_.start(std::string(kSplashScene));
  run_.step();
  // The address is kept to show later that the same object lived through the scene change, not an
  // equal one built anew.
  SoundManager* splashManager = &SoundManager::Instance(run_.engine());
  ASSERT_TRUE(run_.stepUntil([&] { return onMainMenu(); }, 240));
  run_.stepSeconds(0.5f);

  // A menu that built its own manager beside the kept one would make this 2.
  EXPECT_EQ(run_.engine().findComponents<SoundManager>().size(), 1u);
  SoundManager& manager = SoundManager::Instance(run_.engine());
  EXPECT_EQ(&manager, splashManager);
  EXPECT_TRUE(manager.MuteBtn->object().activeInHierarchy());
  EXPECT_TRUE(manager.channel(0)->isPlaying());
  EXPECT_EQ(manager.channel(0)->clip()->name(), "MenuLoop");
  EXPECT_NE(run_.find("Title"), nullptr);
}

TEST_F(ShellScenesTest, ASplashWithoutItsIntroGoesStraightToTheMainMenu) {
  run_.engine().registerScene("SplashWithoutIntro", [](Scene& s) { buildSplash(s, "Videos/Missing"); });
  run_.start("SplashWithoutIntro");
  // A single frame is enough, as there is no intro to wait out.
  run_.step();
  EXPECT_TRUE(onMainMenu());
}

}  // namespace
}  // namespace lawh
