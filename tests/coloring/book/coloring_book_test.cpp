// The colouring book: a tap on the page fills the region under the finger in the chosen colour, undo
// takes it back exactly, and the colouring is kept as the child works and reopens where it was left.
#include "coloring/book/coloring_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "coloring/book/coloring_kit.h"
#include "coloring/book/coloring_palette.h"
#include "coloring/palette.h"
#include "coloring/pictures.h"
#include "engine/audio_source.h"
#include "engine/controls/raw_image.h"
#include "engine/controls/toggle.h"
#include "engine/headless_runner.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/ui.h"
#include "platform/image_writer.h"
#include "platform/resource_loaders.h"
#include "platform/support/temp_folder.h"
#include "scenes/menu_scenes.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

// The cat's forehead, between its ears, in page pixels; and a point outside the cat.
constexpr int kInsideX = 384, kInsideY = 300;
constexpr int kOutsideX = 40, kOutsideY = 40;

// Each test gets a fresh runner from this fixture. open() has to come first, because canvas() and
// pixel() look up objects of the scene that open() starts.
struct Book : ::testing::Test {
  HeadlessRunner run;
  void open(std::string_view picture) {
    registerPlatformLoaders(run.engine());
    registerMenuScenes(run.engine());
    // The chosen page lives in the engine's ColoringKit, not in the scene, so it has to be set
    // before run.start() for the scene to find it as it opens.
    ColoringKit::of(run.engine()).selectedPage = ColoringPage{std::string(picture), pageResource(picture)};
    run.start("ColoringBook");
    run.step();
  }
  ColoringCanvas& canvas() { return *run.find("Page")->get<ColoringCanvas>(); }
  // Counts y from the top row of the page, as the image stores it, and copies the four bytes out,
  // so the result stays valid after a later fill.
  Rgba pixel(int x, int y) {
    const std::uint8_t* p = canvas().canvas()->image().at(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  // Turns a page pixel into the screen point at its middle. Page rows run down while screen y runs
  // up, hence the subtraction from the view's top edge. With a 100 x 100 page shown at 200 x 200
  // from (0, 0), pixel (0, 0) lands on (1, 199).
  Vec2 screenOfPagePixel(int x, int y) {
    Rect v = canvas().viewRect();
    const float w = float(canvas().canvas()->width()), h = float(canvas().canvas()->height());
    return {v.x + (float(x) + 0.5f) / w * v.width, v.y + v.height - (float(y) + 0.5f) / h * v.height};
  }
};

// Gives the bytes a fill should leave for a palette colour: each channel is rounded to the
// nearest, so 0.5 becomes 128 (127.5 rounds away from zero), and alpha is fully opaque whatever
// the colour holds.
Rgba bytes(Color c) {
  return {std::uint8_t(std::lround(c.r * 255)), std::uint8_t(std::lround(c.g * 255)),
          std::uint8_t(std::lround(c.b * 255)), 255};
}

TEST_F(Book, OpensTheSelectedPageBlankWithItsLinesInsideTheDrawingArea) {
  open("01-cat");
  EXPECT_EQ(canvas().page().name, "01-cat");
  ASSERT_TRUE(canvas().canvas());
  EXPECT_EQ(pixel(kOutsideX, kOutsideY), (Rgba{255, 255, 255, 255}));
  const Rect area = screenRect(*run.find("DrawingArea"));
  const Rect view = canvas().viewRect();
  // The one-pixel slack on each side allows for rounding in the layout.
  EXPECT_GE(view.x, area.x - 1);
  EXPECT_LE(view.x + view.width, area.x + area.width + 1);
  EXPECT_NEAR(view.height, area.height, 1);  // a square page in a wide area: as high as it
}

TEST_F(Book, ATapFillsTheRegionUnderTheFingerAndStopsAtTheOutline) {
  open("01-cat");
  ColoringPalette& palette = *run.find("Palette")->get<ColoringPalette>();
  // The colour is set through the palette, yet it is the canvas that paints with it, so this also
  // covers the link from the one to the other.
  palette.choose(5);
  run.tap(screenOfPagePixel(kInsideX, kInsideY));
  EXPECT_EQ(pixel(kInsideX, kInsideY), bytes(kPalette[5].color));
  // A second pixel, 30 to the right and never tapped, shows that the region was filled and not
  // just the spot under the finger.
  EXPECT_EQ(pixel(kInsideX + 30, kInsideY), bytes(kPalette[5].color));
  EXPECT_EQ(pixel(kOutsideX, kOutsideY), (Rgba{255, 255, 255, 255}));
}

TEST_F(Book, UndoRestoresTheExactPixels) {
  open("01-cat");
  // These are copies of the whole pixel buffer, not references, so the fills and undos that follow
  // can't change what they are compared with.
  const std::vector<std::uint8_t> blank = canvas().canvas()->image().pixels;
  canvas().useColour(kPalette[0].color);
  ASSERT_TRUE(canvas().fillAt(kInsideX, kInsideY));
  const std::vector<std::uint8_t> afterRed = canvas().canvas()->image().pixels;
  canvas().useColour(kPalette[3].color);
  // The second fill goes to a different region from the first. One undo must therefore bring back
  // the white around the cat and leave the red forehead alone.
  ASSERT_TRUE(canvas().fillAt(kOutsideX, kOutsideY));
  run.tap(screenRect(*run.find("UndoBtn")).center());
  EXPECT_EQ(canvas().canvas()->image().pixels, afterRed);
  // The first undo went through the button, this one calls the method directly. It returns true
  // while there is a step to take back and false once the page is blank again.
  EXPECT_TRUE(canvas().Undo());
  EXPECT_EQ(canvas().canvas()->image().pixels, blank);
  EXPECT_FALSE(canvas().Undo());
}

TEST_F(Book, TheEraserFillsWithWhite) {
  open("01-cat");
  canvas().useColour(kPalette[0].color);
  // The region is coloured first because a fill in the colour already there changes nothing, and
  // fillAt() below must report a real change to white.
  canvas().fillAt(kInsideX, kInsideY);
  run.find("Palette")->get<ColoringPalette>()->chooseEraser();
  EXPECT_TRUE(canvas().fillAt(kInsideX, kInsideY));
  EXPECT_EQ(pixel(kInsideX, kInsideY), (Rgba{255, 255, 255, 255}));
}

TEST_F(Book, AColourButtonChoosesItsColourSaysItsNameAndShowsTheRing) {
  open("01-cat");
  Object& button = *run.find("Colour_7");
  run.tap(screenRect(button).center());
  EXPECT_EQ(canvas().colour(), kPalette[7].color);
  AudioSource* voice = SoundManager::Instance(run.engine()).channel(SoundChannel::VoiceOver);
  // Stops the test here if the channel or its clip is null, since the next check dereferences
  // both.
  ASSERT_TRUE(voice && voice->clip());
  EXPECT_EQ(voice->clip()->name(), run.find("Palette")->get<ColoringPalette>()->voices[7]->name());
  EXPECT_EQ(screenRect(*run.find("Chosen")).center(), screenRect(button).center());
}

// A run of the book on `folder`, open on the cat.
std::unique_ptr<HeadlessRunner> bookOn(const std::filesystem::path& folder) {
  // Two runs given the same folder share their saved data, which is how a second run can find what
  // the first one kept. The runner is returned on the heap so the caller decides when it ends.
  HeadlessOptions options;
  options.dataFolder = folder;
  auto run = std::make_unique<HeadlessRunner>(options);
  registerPlatformLoaders(run->engine());
  registerMenuScenes(run->engine());
  ColoringKit::of(run->engine()).selectedPage = ColoringPage{"01-cat", pageResource("01-cat")};
  run->start("ColoringBook");
  run->step();
  return run;
}

TEST(BookKeeping, TheColouringIsKeptAsTheChildWorksAndReopensWhereItWasLeft) {
  // Declared before both runners, so it is destroyed after them and the folder outlives each run
  // that uses it.
  const TempFolder data("lawh-book-keeping");
  const std::filesystem::path& folder = data.path();
  std::vector<std::uint8_t> coloured;
  {
    auto first = bookOn(folder);
    ColoringCanvas& canvas = *first->find("Page")->get<ColoringCanvas>();
    canvas.useColour(kPalette[2].color);
    // No frame is stepped between this fill and the end of the block, so the keeping can't depend
    // on a later frame coming round.
    ASSERT_TRUE(canvas.fillAt(kInsideX, kInsideY));
    // Copied out because the canvas goes away with its runner at the closing brace.
    coloured = canvas.canvas()->image().pixels;
  }  // the app closes at once, mid-colouring
  auto second = bookOn(folder);
  EXPECT_EQ(second->find("Page")->get<ColoringCanvas>()->canvas()->image().pixels, coloured);
}

TEST_F(Book, TheFullScreenSwitchGivesThePageTheWholeScreenHeight) {
  open("01-cat");
  const float before = canvas().viewRect().height;
  run.tap(screenRect(*run.find("FullScreen")).center());
  EXPECT_TRUE(canvas().fullView());
  EXPECT_FLOAT_EQ(canvas().viewRect().height, 1080);
  EXPECT_LT(before, 1080);
  EXPECT_FALSE(run.find("FullScreen")->find("Grow")->get<UiGraphic>()->enabled());  // its picture swaps
  // The button's rectangle is looked up again for the second tap instead of being remembered from
  // before the switch.
  run.tap(screenRect(*run.find("FullScreen")).center());
  EXPECT_FLOAT_EQ(canvas().viewRect().height, before);
  EXPECT_TRUE(run.find("FullScreen")->find("Grow")->get<UiGraphic>()->enabled());
}

TEST_F(Book, EveryButtonClicks) {
  open("01-cat");
  AudioSource* clicks = SoundManager::Instance(run.engine()).channel(SoundChannel::Clicks);
  ASSERT_TRUE(clicks);
  // The buttons are pressed one after another in the same scene, so the order matters: FullScreen
  // is left switched on while Colour_3 and Eraser are tapped.
  for (const char* button : {"UndoBtn", "NextPage", "PreviousPage", "FullScreen", "Colour_3", "Eraser"}) {
    // Silences the channel before each tap, so isPlaying() below can be true only through this
    // button's own click and not the tail of the last one.
    clicks->stop();
    run.tap(screenRect(*run.find(button)).center());
    ASSERT_TRUE(clicks->clip()) << button;
    EXPECT_EQ(clicks->clip()->name(), "Click") << button;
    EXPECT_TRUE(clicks->isPlaying()) << button;
  }
}

TEST_F(Book, ThePageArrowsOpenTheNeighbouringPictures) {
  open("01-cat");
  run.tap(screenRect(*run.find("NextPage")).center());
  EXPECT_EQ(canvas().page().name, kColoringPictures[1]);
  EXPECT_EQ(canvas().undoSteps(), 0u);
}

TEST_F(Book, TheBackButtonClearsTheSelectedPageAndOpensTheChooser) {
  open("01-cat");
  run.tap(screenRect(*run.find("BackBtn")).center());
  // One more frame for the change of scene to take effect before the active scene's name is read.
  run.step();
  EXPECT_EQ(run.engine().activeSceneName(), "ColoringMain");
  EXPECT_FALSE(ColoringKit::of(run.engine()).selectedPage.has_value());
}

TEST_F(Book, TheBackKeyOpensTheChooser) {
  open("01-cat");
  run.pressKey(Key::Back);
  run.step();
  EXPECT_EQ(run.engine().activeSceneName(), "ColoringMain");
}

TEST_F(Book, TheDrawingViewFollowsItsRectangle) {
  open("01-cat");
  Object& area = *run.find("DrawingArea");
  area.rect()->sizeDelta = {700, 500};
  run.step();
  // The expected size is taken from the area's real screen rectangle, not from the 700 and 500 set
  // above. The square page must fit the shorter side and sit in the middle.
  const Rect r = screenRect(area);
  const Rect view = canvas().viewRect();
  EXPECT_NEAR(view.height, std::min(r.width, r.height), 1);
  EXPECT_NEAR(view.center().x, r.center().x, 1);
  EXPECT_NEAR(view.center().y, r.center().y, 1);
}

}  // namespace
}  // namespace lawh
