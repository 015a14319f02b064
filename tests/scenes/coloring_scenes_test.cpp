// The colouring screens across the real scenes: the Colors planet opens the chooser, and every
// picture of it opens for colouring and for painting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coloring/book/coloring_canvas.h"
#include "coloring/open_level.h"
#include "coloring/painter.h"
#include "coloring/pictures.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/resource_loaders.h"
#include "scenes/menu_scenes.h"
#include "scenes/shell_scenes.h"
#include "shell/settings_keys.h"
#include "shell/slide_planet.h"

namespace lawh {
namespace {

struct ColoringScenes : ::testing::Test {
  // Loaders and scenes are registered here, before a test calls run.start with one of the scene
  // names.
  ColoringScenes() {
    registerPlatformLoaders(run.engine());
    registerShellScenes(run.engine());
    registerMenuScenes(run.engine());
  }
  // Steps until the scene is the active one, for at most 240 steps, and returns whether it got
  // there. Callers assert on the result, since the objects they look up next belong to the new
  // scene.
  bool reaches(std::string_view scene) {
    return run.stepUntil([&] { return run.engine().activeSceneName() == scene; }, 240);
  }
  HeadlessRunner run;
};

TEST_F(ColoringScenes, TheColorsPlanetOpensTheChooser) {
  run.start("MainMenu");
  run.stepSeconds(1);
  run.engine().findComponent<SlidePlanet>()->SelectScene("Colors");
  ASSERT_TRUE(reaches("ColoringMain"));
  run.step(2);
  EXPECT_TRUE(run.find("Img_0"));
  // The names count from 0, so the last picture is size() - 1; finding both ends shows that the
  // grid was filled to its end.
  EXPECT_TRUE(run.find("Img_" + std::to_string(kColoringPictures.size() - 1)));
}

// WithParamInterface is used instead of TestWithParam because ColoringScenes already brings in
// ::testing::Test, and a second copy of that base would be ambiguous.
class EveryPicture : public ColoringScenes, public ::testing::WithParamInterface<int> {
 protected:
  // Starts the scene itself, so a test calls it first and uses the returned reference only while
  // the chooser is still the active scene.
  Object& picture() {
    run.start("ColoringMain");
    run.stepSeconds(1.5f);  // the opening fade
    return *run.find("Img_" + std::to_string(GetParam()));
  }
  // Pages the grid until the picture is inside the window.
  void bringIntoView(Object& p) {
    const Rect window = screenRect(*run.find("Container"));
    // The picture's place is measured again before each tap. With a window from x 200 to 1000, a
    // centre at 150 taps LeftBtn and one at 1100 taps RightBtn. Six pages is the limit, so a grid
    // that doesn't move ends in the failed check below and not in an endless loop.
    for (int page = 0; page < 6 && !window.contains(screenRect(p).center()); ++page) {
      screenRect(p).center().x < window.x ? run.tap(screenRect(*run.find("LeftBtn")).center())
                                          : run.tap(screenRect(*run.find("RightBtn")).center());
      run.stepSeconds(0.3f);
    }
    ASSERT_TRUE(window.contains(screenRect(p).center()));
  }
};

TEST_P(EveryPicture, OpensForColouring) {
  Object& p = picture();
  bringIntoView(p);
  run.tap(screenRect(p).center());
  // The choice is already in the settings right after the tap, before the next scene has been
  // reached.
  EXPECT_EQ(run.engine().settings().getInt(keys::kPaintSelected), GetParam());
  ASSERT_TRUE(reaches("ColoringBook"));
  run.step(2);
  ColoringCanvas& canvas = *run.find("Page")->get<ColoringCanvas>();
  EXPECT_EQ(canvas.page().name, kColoringPictures[std::size_t(GetParam())]);
  EXPECT_TRUE(canvas.canvas());
}

TEST_P(EveryPicture, OpensForPainting) {
  Object& p = picture();
  bringIntoView(p);
  // Looked up inside p, so the tap lands on this picture's own button.
  run.tap(screenRect(*p.find("PaintBtn")).center());
  ASSERT_TRUE(reaches("Paint"));
  run.step(2);
  Painter& painter = *run.find("Painter")->get<Painter>();
  EXPECT_EQ(painter.Letterindex, GetParam());
  // Guards the index on the next line: a list that is too short ends the test here instead of
  // being read past its end.
  ASSERT_LT(std::size_t(GetParam()), painter.MaskImg.size());
  EXPECT_TRUE(painter.MaskImg[std::size_t(GetParam())]);
}

// Range leaves out its end, so the parameters run from 0 to size() - 1, just like the numbers in
// the Img_ names.
INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, ::testing::Range(0, int(kColoringPictures.size())));

// The painter's strip under the grid: picture sprites named by their number from 1.
struct PaintStrip : ColoringScenes {
  PaintStrip() {
    run.start("ColoringMain");
    run.stepSeconds(1.5f);  // the opening fade
  }
  Camera& camera() { return *run.find("StripCamera")->get<Camera>(); }
  bool touchable(std::string_view name) { return run.find(name)->get<BoxCollider2D>()->enabled(); }
};

class StripPicture : public PaintStrip, public ::testing::WithParamInterface<int> {};

TEST_P(StripPicture, OpensThePainterOnItsPictureOnceItsPageIsInTheMiddle) {
  const std::string name = std::to_string(GetParam());
  // Pages in one direction only, until the picture's collider is enabled. With five pictures to a
  // page, 1 needs no tap, 12 is on the third page after two taps, and 29 is on the sixth after
  // five, which stays within the limit.
  for (int page = 0; page < 6 && !touchable(name); ++page) {
    run.tap(screenRect(*run.find("StripLeft")).center());
    run.stepSeconds(0.3f);
  }
  ASSERT_TRUE(touchable(name));
  run.tapWorld(run.find(name)->position(), &camera());
  // The strip's names count from 1 but the stored index from 0, so picture 29 is saved as 28.
  EXPECT_EQ(run.engine().settings().getInt(keys::kPaintSelected), GetParam() - 1);
  EXPECT_TRUE(run.find("Loading")->activeSelf());
  ASSERT_TRUE(reaches("Paint"));
  run.step(2);
  EXPECT_EQ(run.find("Painter")->get<Painter>()->Letterindex, GetParam() - 1);
}

INSTANTIATE_TEST_SUITE_P(Pictures, StripPicture, ::testing::Values(1, 12, 29));

TEST_F(PaintStrip, APictureBeyondTheMiddleCannotBeSeenOrOpened) {
  Object& sixth = *run.find("6");  // the first of the next page, beyond the middle four units
  // The two checks place the picture left of the touchable middle, yet inside the camera's
  // half-width, which is aspect times orthographicSize. The tap below therefore lands on a point
  // the camera covers, and doesn't miss merely by being off screen.
  ASSERT_LT(sixth.position().x, -OpenLevel::kTouchableHalfWidth);
  ASSERT_GT(sixth.position().x, -camera().aspect() * camera().orthographicSize) << "in the camera's view";
  EXPECT_FALSE(sixth.get<SpriteRenderer>()->enabled());
  run.tapWorld(sixth.position(), &camera());
  run.step(30);
  // Asks for the key and not its value, because 0 is a real choice, the first picture.
  EXPECT_FALSE(run.engine().settings().hasKey(keys::kPaintSelected));
  EXPECT_EQ(run.engine().activeSceneName(), "ColoringMain");
}

TEST_F(PaintStrip, ItsArrowsPageItBothWays) {
  struct Step {
    const char* arrow;
    std::vector<std::string> touchable;
  } steps[] = {{"StripLeft", {"6", "7", "8", "9", "10"}}, {"StripRight", {"1", "2", "3", "4", "5"}}};
  // The steps share one strip and depend on their order: StripRight returns from the page that
  // StripLeft opened.
  for (const Step& s : steps) {
    run.tap(screenRect(*run.find(s.arrow)).center());
    run.stepSeconds(0.3f);
    std::vector<std::string> names;
    for (const auto& p : run.find("PaintStrip")->children())
      if (touchable(p->name())) names.push_back(p->name());
    EXPECT_EQ(names, s.touchable) << s.arrow;
  }
}

}  // namespace
}  // namespace lawh
