// The galleries show what the child saved and lead back to the main menu.
#include "scenes/gallery_scenes.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/addition_gate.h"
#include "engine/controls/button.h"
#include "engine/controls/input_field.h"
#include "engine/controls/raw_image.h"
#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "platform/fixed_folder_chooser.h"
#include "platform/png_io.h"
#include "platform/support/temp_folder.h"
#include "platform/text_shaper.h"
#include "scenes/menu_scenes.h"

namespace lawh {
namespace {

// Pairs a screen with the folder under ScreenShots where the test puts the pictures that the
// screen should show.
struct GalleryCase {
  GalleryScreen screen;
  std::string folder;
};

class GalleryScreenTest : public ::testing::TestWithParam<GalleryCase> {};

// Gives the names in the grid's child order. The list is empty both for a grid without children
// and when there is no Grid, so an empty result alone doesn't prove that the grid exists.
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
  // The width of 8 is checked again on the enlarged picture's texture, which shows that the
  // texture came from a saved file.
  Image picture(8, 6, 3);
  for (int level : {3, 1})
    ASSERT_TRUE(writePng(picture, folder / ("Lvl_" + std::to_string(level) + ".png")).ok());
  registerMenuScenes(run.engine());
  run.start(std::string(GetParam().screen.scene));
  run.step(2);
  EXPECT_EQ(run.find("Title")->get<Text>()->text, shapeArabic(GetParam().screen.title));
  std::vector<std::string> shown = thumbnails(run);
  // Sorted because this test is about which pictures appear, not their order. A thumbnail is named
  // "Img" plus the file name without "png" but with its dot, so Lvl_3.png becomes "ImgLvl_3.".
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"ImgLvl_1.", "ImgLvl_3."}));

  // Invokes the click handler directly, so this step doesn't depend on where the thumbnail lies on
  // the screen.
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

// A parent looks at a saved letter large, and exports or deletes it behind the grown-up gate.
class GalleryPictureActions : public testing::Test {
 protected:
  // The pictures and the folder chooser are in place before the scene starts. The last tap opens
  // level 1 large, so each test begins with that picture as the one to export or delete, and level
  // 2 as the one that must stay untouched. The write is checked with EXPECT because gtest's ASSERT
  // macros return from the function, which a constructor doesn't allow.
  GalleryPictureActions() {
    const auto folder = run.dataFolder() / "ScreenShots" / "Letters";
    std::filesystem::create_directories(folder);
    for (int level : {1, 2}) EXPECT_TRUE(writePng(Image(130, 108, 3), folder / pictureName(level)).ok());
    run.engine().provide<FolderChooser>(std::make_shared<FixedFolderChooser>(chosen.path()));
    registerMenuScenes(run.engine());
    run.start("MyLetters");
    run.stepSeconds(1.5f);  // the screen's fade-in has ended
    tapOn("ImgLvl_1.");
  }
  static std::string pictureName(int level) { return "Lvl_" + std::to_string(level) + ".png"; }
  std::filesystem::path saved(int level) const {
    return run.dataFolder() / "ScreenShots" / "Letters" / pictureName(level);
  }
  // The search includes inactive objects, and activeInHierarchy also takes the parents into
  // account. False thus means absent, hidden itself or hidden by a parent.
  bool shown(const char* name) {
    Object* o = run.engine().find(name, true);
    return o && o->activeInHierarchy();
  }
  // Taps the middle of the object's rectangle through the normal touch path, then runs one more
  // frame so that the effects can be seen by the next check.
  void tapOn(const char* name) {
    Object* o = run.engine().find(name, true);
    ASSERT_TRUE(o) << name;
    run.tap(screenRect(*o).center());
    run.step();
  }
  // Types the answer that the gate itself holds, so it works for whatever sum is asked. The gate
  // must already be showing.
  void passTheGate() {
    ASSERT_TRUE(shown("parentGO"));
    AdditionGate& gate = *run.find("ParentGate")->get<AdditionGate>();
    gate.inputResult->setText(std::to_string(gate.correctAnswer));
    tapOn("btnConfirm");
  }

  HeadlessRunner run;
  // Members are built before the constructor's body runs, so the path is ready when the chooser is
  // given it.
  TempFolder chosen{"chosen"};
};

TEST_F(GalleryPictureActions, ExportingCopiesThePictureOnlyPastTheGateAndNeverOverAnother) {
  ASSERT_TRUE(shown("BigImage"));
  tapOn("ExportBtn");
  // Still empty, because the tap on ExportBtn has only brought up the gate.
  EXPECT_TRUE(std::filesystem::is_empty(chosen.path()));
  passTheGate();
  const auto copy = chosen.path() / "Lawh-Letters-Lvl_1.png";
  ASSERT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(std::filesystem::file_size(copy), std::filesystem::file_size(saved(1)));
  EXPECT_TRUE(shown("GalleryMessage"));  // says where it went, the path as it is
  EXPECT_EQ(run.find("GalleryMessagePath")->get<Text>()->text, copy.string());
  run.stepSeconds(4);
  tapOn("ExportBtn");
  passTheGate();
  // The first copy still holds the plain name, so the second export of the same picture gets "
  // (2)" before the extension.
  EXPECT_TRUE(std::filesystem::exists(chosen.path() / "Lawh-Letters-Lvl_1 (2).png"));
  // By now the first message began about eight seconds ago and the second about four. If the first
  // one's timer still counted, the message would be gone; 2.1 seconds later the second has passed
  // its six and is hidden.
  run.stepSeconds(4);
  EXPECT_TRUE(shown("GalleryMessage"));  // the second message has its own six seconds
  run.stepSeconds(2.1f);
  EXPECT_FALSE(shown("GalleryMessage"));
}

TEST_F(GalleryPictureActions, DeletingAsksTheGateThenTheQuestionAndTakesThePictureOut) {
  tapOn("DeleteBtn");
  tapOn("btnClose");  // the child gave up at the gate
  EXPECT_FALSE(shown("DeleteConfirm"));
  tapOn("DeleteBtn");
  passTheGate();
  ASSERT_TRUE(shown("DeleteConfirm"));
  tapOn("btnKeep");
  EXPECT_FALSE(shown("DeleteConfirm"));
  EXPECT_TRUE(std::filesystem::exists(saved(1)));
  // Compared without sorting, so this also expects the grid to keep the pictures in level order.
  EXPECT_EQ(thumbnails(run), (std::vector<std::string>{"ImgLvl_1.", "ImgLvl_2."}));

  tapOn("DeleteBtn");
  passTheGate();
  tapOn("btnDelete");
  EXPECT_FALSE(std::filesystem::exists(saved(1)));
  EXPECT_TRUE(std::filesystem::exists(saved(2)));
  // Deleting also closes the large view, and the grid loses just this one thumbnail without the
  // scene being started again.
  EXPECT_FALSE(shown("BigImage"));
  EXPECT_EQ(thumbnails(run), std::vector<std::string>{"ImgLvl_2."});
}

}  // namespace
}  // namespace lawh
