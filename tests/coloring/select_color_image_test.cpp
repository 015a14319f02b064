// The picture chooser: five columns to a window, paging within its limits, a tap that remembers the
// picture and opens the colouring book, and the painting post for pictures 0 to 28 only.
#include "coloring/select_color_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "coloring/book/coloring_canvas.h"
#include "coloring/book/coloring_kit.h"
#include "engine/controls/button.h"
#include "engine/controls/grid_layout.h"
#include "engine/controls/raw_image.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/templates.h"
#include "engine/ui.h"
#include "platform/png_io.h"
#include "shell/settings_keys.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

// A chooser of `count` pictures on a grid with spacing 10, each page opening a book page of its own.
struct Chooser {
  // beforeStart runs ahead of run.start(), the place for files or settings the chooser must find
  // when it starts. The scene function and postlevel hold this, so a Chooser has to stay where it
  // was built.
  explicit Chooser(int count = 29, const std::function<void(Engine&)>& beforeStart = {}) {
    Engine& e = run.engine();
    e.templates().add("Pic", [](Scene& s, Object* parent) -> Object& {
      Object& o = parent ? parent->addChild("Pic") : s.create("Pic");
      o.makeRect();
      o.add<RawImage>();
      o.add<Button>();
      o.addChild("MainImg").makeRect();
      o.find("MainImg")->add<RawImage>();
      return o;
    });
    e.registerScene("Chooser", [this, count](Scene& s) {
      Object& canvas = s.create("Canvas");
      canvas.makeRect();
      canvas.add<Canvas>();
      Object& window = canvas.addChild("Window");
      // The width of 100 is a starting value the chooser replaces; the height of 300 must survive.
      window.makeRect().sizeDelta = {100, 300};
      Object& grid = window.addChild("Grid");
      grid.makeRect();
      grid.add<GridLayout>().spacing = {10, 10};
      auto& c = grid.add<SelectColorImage>();
      for (int i = 0; i < count; ++i) {
        // The name P and index tells the pictures apart, as the pages share one line drawing.
        // AllImages and Page are filled in step, so an index means the same picture in both.
        c.AllImages.push_back(std::make_shared<Texture>(Image(4, 4, 4), "P" + std::to_string(i)));
        c.Page.push_back({"P" + std::to_string(i), "Pictures/Lines/01-cat"});
      }
      c.ImgPrefab = "Pic";
      c.ContainerWidth = &window;
      // Stands in for the real post and notes the id and progress instead. The co_return makes it
      // a coroutine that ends without waiting for anything.
      c.postlevel = [this](Engine&, int id, int progress) -> Routine {
        posts.push_back({id, progress});
        co_return;
      };
    });
    // Just enough of a scene for the tap test to see the chooser open it.
    e.registerScene("ColoringBook", [](Scene& s) { s.create("Book"); });
    if (beforeStart) beforeStart(e);
    run.start("Chooser");
    run.step();  // the chooser starts
  }
  SelectColorImage& chooser() { return *run.find("Grid")->get<SelectColorImage>(); }
  HeadlessRunner run;
  std::vector<std::pair<int, int>> posts;
};

// 745 is five columns of 140 + 10, less 5.
TEST(SelectColorImage, SpacingTenGivesAWindowOfFiveColumns745Wide) {
  Chooser t;
  EXPECT_FLOAT_EQ(t.run.find("Window")->rect()->sizeDelta.x, 745);
  EXPECT_FLOAT_EQ(t.run.find("Window")->rect()->sizeDelta.y, 300);  // its height kept
  EXPECT_EQ(t.run.find("Grid")->get<GridLayout>()->cellSize, (Vec2{140, 140}));
  EXPECT_FLOAT_EQ(t.chooser().CellSpacing, 10);
}

TEST(SelectColorImage, MakesAButtonPerPictureNamedByItsIndexShowingThePicture) {
  Chooser t;
  // Takes the first, one in the middle and the last index. The textures are compared as pointers,
  // so the icon has to be the chooser's own texture and not a copy.
  for (int i : {0, 13, 28}) {
    Object* picture = t.run.find("Img_" + std::to_string(i));
    ASSERT_TRUE(picture) << i;
    EXPECT_EQ(picture->find("MainImg")->get<RawImage>()->texture, t.chooser().AllImages[std::size_t(i)]);
  }
  EXPECT_FALSE(t.run.find("Img_29"));
}

TEST(SelectColorImage, APictureColouredBeforeShowsItsColouringAsItsIcon) {
  Chooser t(29, [](Engine& e) {
    // The page must be the same as the chooser's third one, name and drawing, or savedFile() would
    // lead to a file the chooser doesn't look for.
    const auto file = ColoringKit::savedFile(e, {"P2", "Pictures/Lines/01-cat"});
    std::filesystem::create_directories(file.parent_path());
    Image coloured(6, 6, 3);
    std::fill(coloured.pixels.begin(), coloured.pixels.end(), std::uint8_t(90));
    ASSERT_TRUE(writePng(coloured, file).ok());
  });
  // The saved colouring is 6 wide and the plain pictures 4, so the width shows which is in use.
  // Img_1 has no saved file and keeps its plain picture.
  const auto& icon = t.run.find("Img_2")->find("MainImg")->get<RawImage>()->texture;
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 6);
  EXPECT_EQ(icon->image().at(3, 3)[0], 90);
  EXPECT_EQ(t.run.find("Img_1")->find("MainImg")->get<RawImage>()->texture, t.chooser().AllImages[1]);
}

// One page is 5 * (140 + 10) = 750. The first Right, at x 0, and the third Left, at 1500, have to
// leave the grid where it is. Each 0.25 s wait lets the slide end before the next press.
TEST(SelectColorImage, PagesFiveColumnsAtATimeWithinItsLimits) {
  Chooser t;
  struct Step {
    bool left;
    float x;  // the grid's x afterwards
  } steps[] = {{false, 0}, {true, 750}, {true, 1500}, {true, 1500}, {false, 750}, {false, 0}, {false, 0}};
  for (const Step& s : steps) {
    s.left ? t.chooser().Left() : t.chooser().Right();
    t.run.stepSeconds(0.25f);
    EXPECT_NEAR(t.chooser().gridX(), s.x, 0.01f) << (s.left ? "Left" : "Right");
  }
}

// The choice must be stored by the tap itself, since it is read before the next step. The 18
// frames are 1/60 s each; 0.14 s is 8.4 of them, so the peak falls between two frames, and the
// largest scale seen is compared with some tolerance.
TEST(SelectColorImage, APictureTapRemembersItPulsesItFadesAndOpensTheBookOnItsPage) {
  Chooser t;
  Object& picture = *t.run.find("Img_3");
  picture.get<Button>()->onClick.invoke();
  EXPECT_EQ(t.run.engine().settings().getInt(keys::kPaintSelected), 3);
  float largest = 0;
  for (int frame = 0; frame < 18; ++frame) {  // 0.3 s: up over 0.14 s, down over 0.14 s
    t.run.step();
    largest = std::max(largest, picture.localScale().x);
  }
  EXPECT_NEAR(largest, 1.2f, 0.01f);
  EXPECT_FLOAT_EQ(picture.localScale().x, 1);
  EXPECT_EQ(ColoringKit::of(t.run.engine()).selectedPage->name, "P3");
  EXPECT_TRUE(t.run.stepUntil([&] { return t.run.engine().activeSceneName() == "ColoringBook"; }, 60));
}

// Picture i is given the id 500 + i, so picture 28 must post 528 with a progress of 100. 29 and -1
// are the nearest indexes outside the range. Each case has its own Chooser, so posts starts empty.
TEST(SelectColorImage, PostsThePaintingForPicturesZeroToTwentyEightOnly) {
  struct Case {
    int picture;
    bool posts;
  } cases[] = {{0, true}, {28, true}, {29, false}, {-1, false}};
  for (const Case& c : cases) {
    Chooser t;
    SettingsStore& s = t.run.engine().settings();
    s.setInt(keys::kUserLogin, 1);
    for (int i = 0; i < 29; ++i) s.setInt(keys::paintsList(i), 500 + i);
    s.setInt(keys::kPaintSelected, c.picture);
    t.chooser().SelectLevel(c.picture);
    if (c.posts) {
      EXPECT_EQ(t.posts, (std::vector<std::pair<int, int>>{{500 + c.picture, 100}})) << c.picture;
    } else {
      EXPECT_TRUE(t.posts.empty()) << c.picture;
    }
  }
}

// Picture 4 lies within the range that posts, but kUserLogin is not set here as it is in the test
// above.
TEST(SelectColorImage, PostsNothingWhileNoParentIsSignedIn) {
  Chooser t;
  t.run.engine().settings().setInt(keys::kPaintSelected, 4);
  t.chooser().SelectLevel(4);
  EXPECT_TRUE(t.posts.empty());
}

}  // namespace
}  // namespace lawh
