// The screens of the activities not built yet say so and lead back to the main menu.
#include "scenes/placeholder_scenes.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "platform/text_shaper.h"
#include "scenes/menu_scenes.h"

namespace lawh {
namespace {

// Runs one test for each entry of kPlaceholderScreens: it starts the scene, compares the notice
// and the title with their shaped texts, then presses the back key and waits for the main menu.
// The menu registration has to supply both the placeholder scenes and the menu they return to.
class PlaceholderScreenTest : public ::testing::TestWithParam<PlaceholderScreen> {};

TEST_P(PlaceholderScreenTest, SaysTheActivityIsNotReadyAndBackOpensTheMainMenu) {
  HeadlessRunner run;
  registerMenuScenes(run.engine());
  run.start(std::string(GetParam().scene));
  Object* notice = run.find("NotReady");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->get<Text>()->text, shapeArabic(kNotReadyText));
  EXPECT_EQ(run.find("Title")->get<Text>()->text, shapeArabic(GetParam().title));
  run.stepSeconds(1);
  run.pressKey(Key::Back);
  EXPECT_TRUE(run.stepUntil([&] { return run.engine().activeSceneName() == "MainMenu"; }, 120));
}

// The scene name becomes the test's name, so it must be unique in the list and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, PlaceholderScreenTest, ::testing::ValuesIn(kPlaceholderScreens),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace lawh
