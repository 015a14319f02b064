// A renderer that keeps the bands of a frame whose drawing did not change (a still screen is not drawn
// again) shows exactly the frames of one that draws every band: over the recorded journey (the splash,
// the carousel, the loading balloons, the map, the three stages, the saved picture, the way home), in
// the painter and in the colouring book, whose canvases change in place, and on to the next screen;
// the pictures saved from the screen are the same too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "coloring/book/coloring_canvas.h"
#include "coloring/book/coloring_kit.h"
#include "coloring/book/coloring_palette.h"
#include "coloring/painter.h"
#include "coloring/pictures.h"
#include "coloring/screen_shot.h"
#include "engine/input_script.h"
#include "scenes/side_by_side.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

using testing::screen;
using testing::SideBySide;

std::vector<StampedEvent> journeyInput() {
  std::ifstream in(LAWH_SOURCE_DIR "/scripts/journey.input");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto events = parseInputScript(text.str(), error);
  EXPECT_TRUE(events) << error;
  return events ? *events : std::vector<StampedEvent>{};
}

TEST(KeptBands, TheRecordedJourneyShowsTheFramesOfOneDrawnWhole) {
  std::vector<StampedEvent> events = journeyInput();
  ASSERT_FALSE(events.empty());
  SideBySide s(screen(1280, 720));  // the size the journey was recorded at
  const std::int64_t last = events.back().frame;
  s.onBoth([&](HeadlessRunner& r) { r.engine().addInputSource(std::make_unique<InputReplay>(events)); });
  s.start("Splash");
  while (s.engine().time().frameCount < last) s.step();
  s.stepSeconds(3);
  ASSERT_EQ(s.engine().settings().getInt(keys::letterCompleted(5)), 3) << "the journey went all the way";
  ASSERT_EQ(s.engine().activeSceneName(), "MainMenu");
  expectTheSameFrames(s);
  EXPECT_THAT(s.sameFilesUnder("ScreenShots"), ::testing::Contains(::testing::EndsWith("Lvl_5.png")))
      << "the saved tracing";
}

TEST(KeptBands, ThePainterShowsTheFramesOfOneDrawnWhole) {
  SideBySide s(screen(960, 540));
  s.onBoth([](HeadlessRunner& r) { r.engine().settings().setInt(keys::kPaintSelected, 2); });
  s.start("Paint");
  s.stepSeconds(1);
  Painter& painter = *s.engine().find("Painter")->get<Painter>();
  const float height = float(s.engine().screenHeight());
  auto tapGui = [&](Rect r) { s.tap({r.center().x, height - r.center().y}); };
  const Rect canvas = painter.layout().canvas;
  auto onCanvas = [&](float u, float v) {
    return Vec2{canvas.x + u * canvas.width, height - (canvas.y + v * canvas.height)};
  };
  s.drag({onCanvas(0.2f, 0.3f), onCanvas(0.4f, 0.35f), onCanvas(0.6f, 0.5f), onCanvas(0.7f, 0.8f)});
  tapGui(painter.pencilRects()[3]);
  tapGui(painter.layout().widths[2]);
  s.drag({onCanvas(0.8f, 0.2f), onCanvas(0.5f, 0.5f), onCanvas(0.2f, 0.9f)});
  s.stepSeconds(0.5f);  // a still canvas
  tapGui(painter.eraserRect());
  s.drag({onCanvas(0.3f, 0.3f), onCanvas(0.7f, 0.7f)});
  s.stepSeconds(0.5f);
  tapGui(ScreenShot::printButtonRect(s.engine().screenWidth(), s.engine().screenHeight()));
  s.stepSeconds(1);               // the painting is saved
  tapGui(painter.layout().back);  // the chooser opens
  s.stepSeconds(2);
  ASSERT_EQ(s.engine().activeSceneName(), "ColoringMain");
  expectTheSameFrames(s);
  EXPECT_FALSE(s.sameFilesUnder("ScreenShots").empty()) << "the saved painting";
}

TEST(KeptBands, TheColouringBookShowsTheFramesOfOneDrawnWhole) {
  SideBySide s(screen(960, 540));
  s.onBoth([](HeadlessRunner& r) {
    ColoringKit::of(r.engine()).selectedPage = ColoringPage{"01-cat", pageResource("01-cat")};
  });
  s.start("ColoringBook");
  s.stepSeconds(1);
  const ColoringCanvas& page = *s.engine().find("Page")->get<ColoringCanvas>();
  const Rect view = page.viewRect();
  auto onPage = [&](float u, float v) { return Vec2{view.x + u * view.width, view.y + v * view.height}; };
  for (int colour : {5, 2, 7}) {
    s.onBoth([&](HeadlessRunner& r) { r.find("Palette")->get<ColoringPalette>()->choose(colour); });
    s.tap(onPage(0.5f, 0.6f));
    s.stepSeconds(0.5f);
    s.tap(onPage(0.05f, 0.05f));
    s.stepSeconds(0.5f);
  }
  s.onBoth([](HeadlessRunner& r) { r.find("Page")->get<ColoringCanvas>()->Undo(); });
  s.stepSeconds(1);
  expectTheSameFrames(s);
}

}  // namespace
}  // namespace lawh
