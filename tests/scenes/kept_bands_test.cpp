// A renderer that keeps the bands of a frame whose drawing did not change (a still screen is not drawn
// again) shows exactly the frames of one that draws every band: over the recorded journey (the splash,
// the carousel, the loading balloons, the map, the three stages, the saved picture, the way home), in
// the painter and in the colouring book, whose canvases change in place, and on to the next screen;
// the pictures saved from the screen are the same too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "coloring/book/coloring_canvas.h"
#include "coloring/book/coloring_kit.h"
#include "coloring/book/coloring_palette.h"
#include "coloring/painter.h"
#include "coloring/pictures.h"
#include "coloring/screen_shot.h"
#include "engine/headless_runner.h"
#include "engine/input_script.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/resource_loaders.h"
#include "platform/sdl_renderer.h"
#include "scenes/all_scenes.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y) {
    const auto* ra = static_cast<const std::uint32_t*>(a.pixels) + std::ptrdiff_t(y) * (a.pitch / 4);
    const auto* rb = static_cast<const std::uint32_t*>(b.pixels) + std::ptrdiff_t(y) * (b.pitch / 4);
    for (int x = 0; x < a.w; ++x)
      if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) return false;  // the top byte is undefined
  }
  return true;
}

// Two runs of the app fed the same input, frame by frame: one renderer keeps unchanged bands, the
// other draws every band. Every frame of the two is compared.
class SideBySide {
 public:
  explicit SideBySide(HeadlessOptions options) {
    for (Side& side : sides_) {
      side.run = std::make_unique<HeadlessRunner>(options);
      Engine& engine = side.run->engine();
      registerPlatformLoaders(engine);
      registerAllScenes(engine);
      auto renderer = SdlRenderer::headless();
      side.renderer = renderer.get();
      engine.setRenderer(std::move(renderer));
      engine.settings().setInt(keys::kSplashLogin, 1);  // a parent has left the welcome screen before
    }
    sides_[1].renderer->keepUnchangedBands(false);
  }

  Engine& engine() { return keeping().engine(); }  // what both show; read it from the keeping side
  HeadlessRunner& keeping() { return *sides_[0].run; }
  template <class Action>
  void onBoth(Action action) {
    for (Side& side : sides_) action(*side.run);
  }

  void start(const std::string& scene) {
    onBoth([&](HeadlessRunner& r) { r.start(scene); });
    compare();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      onBoth([](HeadlessRunner& r) { r.step(); });
      compare();
    }
  }
  void stepSeconds(float seconds) { step(int(seconds / HeadlessRunner::kStep + 0.5f)); }
  void tap(Vec2 screen) {
    onBoth([&](HeadlessRunner& r) { r.touchDown(screen); });
    step();
    onBoth([&](HeadlessRunner& r) { r.touchUp(screen); });
    step();
  }
  void drag(const std::vector<Vec2>& path) {
    onBoth([&](HeadlessRunner& r) { r.touchDown(path.front()); });
    step();
    for (Vec2 p : path) {
      onBoth([&](HeadlessRunner& r) { r.touchMove(p); });
      step();
    }
    onBoth([&](HeadlessRunner& r) { r.touchUp(path.back()); });
    step();
  }

  // The files under `folder` of the keeping side's data folder, each the same on the other side.
  std::vector<std::string> sameFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> same;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(sides_[0].run->dataFolder() / folder, ec)) {
      if (!entry.is_regular_file()) continue;
      const auto relative = std::filesystem::relative(entry.path(), sides_[0].run->dataFolder());
      if (readAll(entry.path()) == readAll(sides_[1].run->dataFolder() / relative))
        same.push_back(relative.string());
      else
        ADD_FAILURE() << relative << " differs";
    }
    return same;
  }

  std::int64_t compared() const { return compared_; }
  const std::vector<std::int64_t>& differing() const { return differing_; }
  std::int64_t keptBands() const { return sides_[0].renderer->keptBands(); }

 private:
  struct Side {
    std::unique_ptr<HeadlessRunner> run;
    SdlRenderer* renderer = nullptr;
  };
  void compare() {
    ++compared_;
    const SDL_Surface *a = sides_[0].renderer->surface(), *b = sides_[1].renderer->surface();
    if (!a || !b || !samePixels(*a, *b)) differing_.push_back(keeping().engine().time().frameCount);
  }

  Side sides_[2];
  std::int64_t compared_ = 0;
  std::vector<std::int64_t> differing_;
};

// Both sides showed the same frames, and the keeping side really kept bands (else nothing was tried).
void expectTheSameFrames(const SideBySide& s) {
  EXPECT_TRUE(s.differing().empty()) << s.differing().size() << " of " << s.compared()
                                     << " frames differ, the first at frame "
                                     << (s.differing().empty() ? 0 : s.differing().front());
  EXPECT_GT(s.keptBands(), 0);
}

std::vector<StampedEvent> journeyInput() {
  std::ifstream in(LAWH_SOURCE_DIR "/scripts/journey.input");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto events = parseInputScript(text.str(), error);
  EXPECT_TRUE(events) << error;
  return events ? *events : std::vector<StampedEvent>{};
}

HeadlessOptions screen(int width, int height) {
  HeadlessOptions o;
  o.width = width;
  o.height = height;
  return o;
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
