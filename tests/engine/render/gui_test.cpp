/*
 * Runs immediate-mode GUI passes without a renderer and checks button clicks, depth order, tinting
 * and image scaling. A headless engine supplies the pointer, and each simulated frame first steps
 * the engine, then begins the GUI frame, issues the calls and takes the resulting draws. Because
 * buttons are declared anew in each pass, a click shows only as the return value of one call, so
 * the tests gather results over several frames.
 */
#include "engine/render/gui.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/headless_runner.h"
#include "engine/render/texture.h"

namespace lawh {
namespace {

// Only the size and identity of these textures matter here; their pixels are never looked at.
std::shared_ptr<Texture> texture(int w, int h) {
  return std::make_shared<Texture>(Image(w, h, 4));
}

// Steps frames of a 400x300 screen and plays the renderer's part: the GUI pass after each frame's input.
// GUI pixels have y down: GUI (x, y) is screen (x, 300 - y).
class GuiTest : public testing::Test {
 protected:
  GuiTest() : run_(options()), gui_(run_.engine()) {}
  static HeadlessOptions options() {
    HeadlessOptions o;
    o.width = 400;
    o.height = 300;
    return o;
  }
  static Vec2 screen(Vec2 gui) { return {gui.x, 300 - gui.y}; }
  // One frame: the pointer event (if any), then the GUI pass drawing `pass`.
  template <class Pass>
  void frame(Pass pass) {
    // The step comes first so that a touch queued beforehand is visible to this frame's pass. The
    // draws are taken and dropped at the end.
    run_.step();
    gui_.beginFrame();
    pass();
    gui_.takeDraws();
  }

  // Declared before gui_, which is constructed from this runner's engine.
  HeadlessRunner run_;
  Gui gui_;
  GuiStyle style_;
};

TEST_F(GuiTest, AButtonClicksWhenPressedAndReleasedOnIt) {
  const Rect button{100, 100, 50, 40};
  struct Case {
    const char* name;
    Vec2 down, up;
    bool clicks;
  };
  const Case cases[] = {
      {"on it", {120, 120}, {125, 110}, true},
      {"pressed elsewhere", {10, 10}, {120, 120}, false},
      {"released elsewhere", {120, 120}, {300, 200}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> clicks;
    // Adds one result per frame, so the vector shows when a click came as well as whether it did.
    auto pass = [&] { clicks.push_back(gui_.button(button, "", style_)); };
    run_.touchDown(screen(c.down));
    frame(pass);
    run_.touchMove(screen(c.up));
    frame(pass);
    run_.touchUp(screen(c.up));
    frame(pass);
    // A further frame with no input, to show that a click is reported once and does not linger.
    frame(pass);
    EXPECT_EQ(clicks, (std::vector<bool>{false, false, c.clicks, false}));
  }
}

TEST_F(GuiTest, AButtonOfLowerDepthOverAnotherTakesTheTap) {
  int under = 0, over = 0;
  auto pass = [&] {
    // The button behind is called first in each pass, so plain call order would hand it the press.
    // The lower depth of the second button has to win.
    gui_.depth = 4;
    under += gui_.button({0, 0, 200, 200}, "", style_);
    gui_.depth = 2;
    over += gui_.button({50, 50, 50, 50}, "", style_);
  };
  // Runs the pass once before any touch, so both buttons have already been declared when the press
  // arrives.
  frame(pass);
  run_.touchDown(screen({60, 60}));
  frame(pass);
  run_.touchUp(screen({60, 60}));
  frame(pass);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);

  // Outside the small button, which ends at 100, so the large one now gets the tap.
  run_.touchDown(screen({150, 150}));
  frame(pass);
  run_.touchUp(screen({150, 150}));
  frame(pass);
  EXPECT_EQ(under, 1);
}

TEST_F(GuiTest, DrawsComeOutHighestDepthFirstAndInCallOrderWithinADepth) {
  auto a = texture(4, 4), b = texture(4, 4), c = texture(4, 4);
  run_.step();
  gui_.beginFrame();
  gui_.depth = 2;
  gui_.drawTexture({0, 0, 1, 1}, a);
  gui_.depth = 5;
  gui_.drawTexture({0, 0, 1, 1}, b);
  gui_.depth = 2;
  gui_.drawTexture({0, 0, 1, 1}, c);
  std::vector<GuiDraw> draws = gui_.takeDraws();
  ASSERT_EQ(draws.size(), 3u);
  // The highest depth leads the list, so whatever has a lower depth is painted later and ends up
  // on top. The two draws at depth 2 keep their call order.
  EXPECT_EQ(draws[0].texture, b);
  EXPECT_EQ(draws[1].texture, a);
  EXPECT_EQ(draws[2].texture, c);
  // Taking the draws empties the list.
  EXPECT_TRUE(gui_.takeDraws().empty());
}

TEST_F(GuiTest, ButtonsTintBackgroundAndContentAndSwapToTheActiveBackgroundWhileHeld) {
  style_.normal = texture(2, 2);
  style_.active = texture(2, 2);
  auto picture = texture(10, 20);  // half as wide as tall
  gui_.color = {1, 1, 1, 0.5f};
  gui_.backgroundColor = Color::clear();
  gui_.contentColor = {1, 0, 0, 1};
  std::vector<GuiDraw> draws;
  auto pass = [&] {
    gui_.button({0, 0, 100, 40}, picture, style_);
    draws = gui_.takeDraws();
  };
  run_.step();
  gui_.beginFrame();
  pass();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].texture, style_.normal);
  EXPECT_EQ(draws[0].color, Color::clear());
  // The content colour multiplied by the overall colour: red stays full and alpha becomes 1 * 0.5.
  EXPECT_EQ(draws[1].color, (Color{1, 0, 0, 0.5f}));
  // Fitted to the height of 40, the picture is 20 wide, which leaves (100 - 20) / 2 = 40 on each
  // side.
  EXPECT_EQ(draws[1].rect, (Rect{40, 0, 20, 40}));  // fitted and centred

  run_.touchDown(screen({50, 20}));
  run_.step();
  gui_.beginFrame();
  pass();
  EXPECT_EQ(draws[0].texture, style_.active);
}

TEST_F(GuiTest, DrawTextureStretchesFitsOrCrops) {
  auto wide = texture(40, 20);
  run_.step();
  gui_.beginFrame();
  gui_.drawTexture({0, 0, 100, 100}, wide);
  gui_.drawTexture({0, 0, 100, 100}, wide, GuiScaleMode::ScaleToFit);
  gui_.drawTexture({0, 0, 100, 100}, wide, GuiScaleMode::ScaleAndCrop);
  std::vector<GuiDraw> draws = gui_.takeDraws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].rect, (Rect{0, 0, 100, 100}));
  EXPECT_EQ(draws[0].uv, (Rect{0, 0, 1, 1}));
  // The 2:1 picture fills the width, is 50 high and leaves 25 above and below.
  EXPECT_EQ(draws[1].rect, (Rect{0, 25, 100, 50}));
  EXPECT_EQ(draws[2].rect, (Rect{0, 0, 100, 100}));
  // Filling the square's height would make the picture 200 wide, so only the middle half of it is
  // shown: u from 0.25 to 0.75.
  EXPECT_EQ(draws[2].uv, (Rect{0.25f, 0, 0.5f, 1}));
}

TEST(GuiService, IsAbsentUntilARendererProvidesIt) {
  HeadlessRunner run;
  // The headless runner registers no GUI, so callers of Gui::of must be ready for null.
  EXPECT_EQ(Gui::of(run.engine()), nullptr);
}

}  // namespace
}  // namespace lawh
