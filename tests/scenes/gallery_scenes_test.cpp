// The galleries show what the child saved and lead back to the main menu.
#include "scenes/gallery_scenes.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/controls/button.h"
#include "engine/controls/raw_image.h"
#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/object.h"
#include "platform/png_io.h"
#include "platform/text_shaper.h"
#include "scenes/menu_scenes.h"

namespace lawh {
namespace {

struct GalleryCase {
  GalleryScreen screen;
  std::string folder;
};

class GalleryScreenTest : public ::testing::TestWithParam<GalleryCase> {};

std::vector<std::string> thumbnails(HeadlessRunner& run) {
  std::vector<std::string> names;
  if (Object* grid = run.find("Grid"))
    for (auto& child : grid->children()) names.push_back(child->name());
  return names;
}

TEST_P(GalleryScreenTest, ShowsTheSavedPicturesAndBackOpensTheMainMenu) {
  HeadlessRunner run;
  const auto folder = run.dataFolder() / "ScreenShots" / GetParam().folder;
  std::filesystem::create_directories(folder);
  Image picture(8, 6, 3);
  for (int level : {3, 1})
    ASSERT_TRUE(writePng(picture, folder / ("Lvl_" + std::to_string(level) + ".png")).ok());
  registerMenuScenes(run.engine());
  run.start(std::string(GetParam().screen.scene));
  run.step(2);
  EXPECT_EQ(run.find("Title")->get<Text>()->text, shapeArabic(GetParam().screen.title));
  std::vector<std::string> shown = thumbnails(run);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"ImgLvl_1.", "ImgLvl_3."}));

  run.find("Grid")->child(0)->get<Button>()->onClick.invoke();
  EXPECT_TRUE(run.find("BigImage")->activeInHierarchy());
  EXPECT_EQ(run.find("BigImage")->get<RawImage>()->texture->width(), 8);

  run.stepSeconds(1);
  run.pressKey(Key::Back);
  EXPECT_TRUE(run.stepUntil([&] { return run.engine().activeSceneName() == "MainMenu"; }, 120));
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryScreenTest,
                         ::testing::Values(GalleryCase{kGalleryScreens[0], "Letters"},
                                           GalleryCase{kGalleryScreens[1], "Numbers"},
                                           GalleryCase{kGalleryScreens[2], "Paints"}),
                         [](const auto& info) { return std::string(info.param.screen.scene); });

TEST(GalleryScreen, AnEmptyGalleryShowsNoPicturesAndNoArrows) {
  HeadlessRunner run;
  registerMenuScenes(run.engine());
  run.start("MyPaints");
  run.step(2);
  EXPECT_TRUE(thumbnails(run).empty());
  Object* left = run.find("Gallery")->find("LeftBtn");
  ASSERT_TRUE(left);
  EXPECT_FALSE(left->activeSelf());
}

}  // namespace
}  // namespace lawh
