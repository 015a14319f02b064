// The scene loader: the loading screen while a scene loads, the progress slider, and the loading
// screen taken down once the load is through.
#include "shell/scene_loader.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/controls/slider.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_load.h"
#include "scenes/loading_screen.h"
#include "scenes/shell_scenes.h"
#include "shell/floating.h"

namespace lawh {
namespace {

// A component that leaves through the loader, as the menu and the back buttons do.
class Leaver : public Component {
 public:
  // The loader belongs to the component, so it lives exactly as long as the Leaver that the scene
  // owns.
  SceneLoader loader;
  // Looks the screen's parts up by name, so the loading screen must already be built when start()
  // runs.
  void start() override { loader.screen.findByName(engine()); }
  // Polled every frame while the component lives, so a Leaver that goes with its scene stops
  // checking.
  void update() override { loader.checkProgress(); }
};

// Builds a "From" scene holding the loading screen and a Leaver, and a "Next" scene to load. The
// builder reads keepAcrossLoads_ when "From" is built, so a test has to set it before calling
// start().
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.engine().registerScene("Next", [](Scene& s) { s.create("NextScreen"); });
    run_.engine().registerScene("From", [this](Scene& s) {
      buildSoundManager(s);
      LoadingScreenObjects parts = buildLoadingScreen(s, {true, {{"Character", U"\U0001F981"}}});
      Object& o = s.create("Leaver");
      auto& leaver = o.add<Leaver>();
      leaver.loader.screen.BalloonsParent = parts.balloons;
      leaver.loader.screen.ProgressPanel = parts.progressPanel;
      leaver.loader.screen.ProgressSlider = parts.progressSlider;
      // Without this the canvas would go together with "From", and its absence afterwards would
      // prove nothing about the loader.
      if (keepAcrossLoads_) {
        s.find("LoadingCanvas")->dontDestroyOnLoad();
        o.dontDestroyOnLoad();
      }
    });
  }

  void start() {
    run_.start("From");
    // This frame lets Leaver::start() find the screen's parts before a test calls load().
    run_.step();
    leaver_ = run_.engine().findComponent<Leaver>();
  }
  // The panel and the character are built for every test, so null here can also mean an object
  // that is present but inactive.
  bool shown(const char* name) { return run_.find(name) != nullptr; }
  SceneLoader& loader() { return leaver_->loader; }

  HeadlessRunner run_;
  bool keepAcrossLoads_ = false;
  Ref<Leaver> leaver_;
};

TEST_F(SceneLoaderTest, ShowsTheLoadingScreenWithTheProgressPanelAndTheCharacters) {
  start();
  // The flag reaches inactive objects, and the character stays inactive until a load shows it.
  Object* character = run_.engine().find("Character", true);
  loader().load(*leaver_, "Next", LoaderVariant::WithProgressPanel, character);
  for (const char* part :
       {"LoadingImg", "LoadingBG", "LoadingText", "Balloons", "ProgressPanel", "Character"})
    EXPECT_TRUE(shown(part)) << part;
  EXPECT_TRUE(run_.find("LoadingImg")->get<Floating>()->StartFloat);
}

// The slider is the progress divided by 0.9 and capped at 1: progress 0.45 reads 0.5, and 0.9 or
// more reads 1.
TEST_F(SceneLoaderTest, TheSliderShowsTheProgressOverNineTenthsThenTheSceneOpens) {
  start();
  loader().load(*leaver_, "Next", LoaderVariant::WithProgressPanel);
  Slider& slider = *run_.engine().findComponent<Slider>();
  auto operation = loader().operation();
  int frames = 0;
  // The limit of 600 frames ends the test if the load never completes.
  while (!operation->isDone() && frames < 600) {
    const float shown = slider.value();
    run_.step();
    ++frames;
    // The slider is not kept across loads here, so it must not be read once the scene has changed.
    if (operation->isDone()) break;
    // The routine sets the slider after the load advanced in the same frame.
    EXPECT_FLOAT_EQ(slider.value(), std::min(1.0f, operation->progress() / 0.9f));
    EXPECT_GE(slider.value(), shown);
  }
  // Shows that the loop compared many frames and the load did not end at once.
  EXPECT_GT(frames, 10);
  EXPECT_EQ(run_.engine().activeSceneName(), "Next");
}

TEST_F(SceneLoaderTest, WithoutTheProgressPanelOnlyTheLoadingScreenShows) {
  start();
  // The character is passed on purpose: the plain variant has to leave it hidden.
  loader().load(*leaver_, "Next", LoaderVariant::Plain, run_.engine().find("Character", true));
  run_.step();
  EXPECT_TRUE(shown("LoadingBG"));
  EXPECT_FALSE(shown("ProgressPanel"));
  EXPECT_FALSE(shown("Character"));
  EXPECT_TRUE(run_.stepUntil([&] { return run_.engine().activeSceneName() == "Next"; }, 120));
}

TEST_F(SceneLoaderTest, TheLoadingScreenGoesOnceTheProgressPassesNineTenths) {
  keepAcrossLoads_ = true;
  start();
  loader().load(*leaver_, "Next", LoaderVariant::WithProgressPanel);
  ASSERT_TRUE(run_.stepUntil([&] { return run_.engine().activeSceneName() == "Next"; }, 120));
  // One more frame lets the surviving Leaver poll the finished load.
  run_.step();
  for (const char* part : {"LoadingImg", "LoadingBG", "LoadingText", "Balloons"})
    EXPECT_FALSE(shown(part)) << part;
}

}  // namespace
}  // namespace lawh
