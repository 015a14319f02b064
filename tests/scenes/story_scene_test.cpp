// The story screen: the Shapes planet of the main menu opens it, and the back key returns to the menu.
#include "scenes/story_scene.h"

#include <gtest/gtest.h>

#include "engine/controls/button.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "scenes/menu_scenes.h"
#include "scenes/shell_scenes.h"
#include "shell/slide_planet.h"
#include "stories/navigate_with_flip.h"

namespace lawh {
namespace {

// Drives the app between the main menu and the story screen in both directions. The shell and menu
// scenes are both registered before a test starts one, because the tests cross from screen to
// screen. Scene changes take a number of frames, so each test steps until the expected screen is
// there or a frame limit runs out.
class StorySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerShellScenes(run.engine());
    registerMenuScenes(run.engine());
  }
  // The scene's name alone is not enough: the test goes on to use the book, so its component must
  // exist too.
  bool storyShown() {
    Object* book = run.find("Book");
    return run.engine().activeSceneName() == kStoryScene && book && book->get<NavigateWithFlip>();
  }
  HeadlessRunner run;
};

TEST_F(StorySceneTest, TheShapesPlanetOpensTheStoryAtItsIntro) {
  run.start("MainMenu");
  run.stepSeconds(1);
  // Calls the planet's method directly, so the test does not depend on where the planet stands on
  // the screen.
  run.engine().findComponent<SlidePlanet>()->FadeInScreen("Shapes");
  ASSERT_TRUE(run.stepUntil([&] { return storyShown(); }, 600));
  run.step();
  auto& book = *run.find("Book")->get<NavigateWithFlip>();
  EXPECT_TRUE(book.StartScene->activeSelf());
  EXPECT_TRUE(book.BtnStart->object().activeSelf());
  EXPECT_EQ(book.PagesPrefabs.size(), 9u);
}

TEST_F(StorySceneTest, TheBackKeyLeadsToTheMainMenu) {
  run.start(std::string(kStoryScene));
  run.stepSeconds(1);
  run.pressKey(Key::Back);
  EXPECT_TRUE(run.stepUntil([&] { return run.engine().activeSceneName() == "MainMenu"; }, 240));
}

}  // namespace
}  // namespace lawh
