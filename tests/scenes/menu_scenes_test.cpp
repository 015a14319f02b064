// From the main menu to a level and back, with fingers and the back key, across the real scenes.
#include "scenes/menu_scenes.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "scenes/shell_scenes.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

TEST(MenuScenes, TheLettersPlanetLeadsToTheMapWhereLevelFiveOpensWithTheGreetingAndBackLeadsHome) {
  HeadlessRunner run;
  registerShellScenes(run.engine());
  registerMenuScenes(run.engine());
  run.engine().settings().setInt(keys::kSplashLogin, 1);  // a parent has left the welcome screen before
  run.start("MainMenu");
  run.stepSeconds(1);
  run.tap(run.toScreen(run.find("Plane_Letters")->position()));
  run.stepSeconds(1.5f);
  run.step(2);
  Object* balloons = run.find("Balloons");
  ASSERT_TRUE(balloons);
  ASSERT_EQ(balloons->childCount(), 4);
  EXPECT_EQ(balloons->child(0)->name(), "StarBalloon(Clone)");
  ASSERT_TRUE(run.stepUntil([&] { return run.engine().activeSceneName() == "Letter"; }, 120));

  run.stepSeconds(2.5f);  // the map's refresh and the buttons' pop-in
  run.tap(screenRect(*run.find("Level_5")).center());
  auto greeting = run.audio().lastPlay(SoundManager::Instance(run.engine()).channel(4)->sourceId());
  ASSERT_TRUE(greeting) << "opened from the main menu, the map greets";
  EXPECT_EQ(greeting->clip, "Letters");
  run.stepSeconds(3.5f);
  EXPECT_EQ(run.engine().settings().getInt(keys::kSelectedLevel), 5);
  EXPECT_TRUE(run.find("TracingActivity"));

  run.pressKey(Key::Back);
  EXPECT_TRUE(run.find("LevelMap"));
  EXPECT_EQ(run.engine().activeSceneName(), "Letter");
  run.stepSeconds(1);
  run.pressKey(Key::Back);
  EXPECT_TRUE(run.stepUntil([&] { return run.engine().activeSceneName() == "MainMenu"; }, 120));
}

}  // namespace
}  // namespace lawh
