/*
 * Checks that FrameCanvas gives the same pixels whether its bands are drawn on one thread or
 * several, and whether unchanged bands are kept or drawn again. The first half replays a seeded
 * random scene with different worker pools and compares the buffers. The second half sends
 * identical calls to two canvases that differ in one setting, changing the scene between frames.
 * The canvas that draws every band supplies the expected pixels, so no reference picture is
 * stored.
 */
#include "platform/sdl_render_canvas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/font_renderer.h"
#include "platform/worker_pool.h"

namespace lawh::raster {
namespace {

// A gradient with soft alpha, so every blend of it shows.
Pixmap gradient(int w, int h) {
  Image image(w, h, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.at(x, y);
      p[0] = std::uint8_t(x * 255 / w), p[1] = std::uint8_t(y * 255 / h), p[2] = std::uint8_t(90 + x % 7);
      p[3] = std::uint8_t(60 + (x + y) % 190);
    }
  return fromImage(image);
}

// Records the same few hundred overlapping, half-transparent pictures and triangles (upright, turned,
// mirrored, tiled, partly off the frame) and draws them with `workers` (null: on this thread alone).
std::vector<std::uint32_t> drawScene(WorkerPool* workers) {
  constexpr int kWidth = 203, kHeight = 301;  // not a whole number of bands
  std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, 0);
  FontRenderer fonts;
  TextureCache textures;
  TextCache texts(fonts);
  FrameCanvas canvas(textures, texts);
  canvas.target = Target{pixels.data(), kWidth, kHeight, kWidth};
  canvas.workers = workers;
  const Pixmap a = gradient(17, 23), b = gradient(64, 5);
  // The fixed seed makes each call record the same scene, which the comparison between calls
  // depends on. Adding, dropping or reordering a draw from it changes the pictures that follow.
  std::mt19937 random(7);
  auto coordinate = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  auto color = [&] {
    return Color8{std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random()),
                  std::uint8_t(random())};
  };
  canvas.fill(Color::rgb255(20, 40, 60));
  for (int i = 0; i < 300; ++i) {
    const Pixmap& p = i % 3 ? a : b;
    const Wrap wrap = i % 4 ? Wrap::Clamp : Wrap::Repeat;
    const Vec2 at{coordinate(-40, 220), coordinate(-40, 320)};
    // A negative width or height mirrors the picture. Even pictures skip the draw for the turn,
    // which stays repeatable because it depends on i alone.
    const float w = coordinate(-30, 90), h = coordinate(-30, 120), turn = i % 2 ? coordinate(0, 6.3f) : 0;
    // The two edges stay at right angles: with no turn they are (w, 0) and (0, h), and a quarter
    // turn makes them (0, w) and (-h, 0).
    const Vec2 across{w * std::cos(turn), w * std::sin(turn)}, down{-h * std::sin(turn), h * std::cos(turn)};
    canvas.quad(p, wrap, {at, at + across, at + across + down, at + down}, {0, 0, i % 4 ? 1.0f : 3.0f, 1},
                color());
  }
  canvas.flush();
  return pixels;
}

TEST(FrameCanvas, BandsDrawnOnSeveralThreadsGiveTheSamePixelsAsOne) {
  const std::vector<std::uint32_t> alone = drawScene(nullptr);
  std::set<std::uint32_t> colours(alone.begin(), alone.end());
  ASSERT_GT(colours.size(), 1000u);  // the scene really draws a busy picture
  for (int threads : {2, 3, 6}) {
    WorkerPool pool(threads);
    // Each round builds a fresh canvas and caches over the same pool, so a match cannot come from
    // bands kept from an earlier round.
    for (int round = 0; round < 3; ++round) EXPECT_TRUE(drawScene(&pool) == alone) << threads << " threads";
  }
}

// --- bands that keep their pixels ---

// One small frame: a half-transparent picture in band 2 (rows 64-95), a triangle lower down, over a fill.
struct Look {
  bool filled = true;
  Color background = Color::rgb255(20, 40, 60);
  RectF box{10, 70, 30, 12};
  Color8 tint{255, 200, 120, 180};
  Wrap wrap = Wrap::Clamp;
  UvBox uv{0, 0, 1, 1};
  bool additive = false;
  std::optional<RectF> clip;
  Vec2 tip{50, 150};  // a corner of the triangle
};

// The same frames drawn by a canvas that keeps unchanged bands and by one that draws every band.
struct KeptAndWhole {
  static constexpr int kWidth = 64;
  FontRenderer fonts;
  TextureCache textures;
  TextCache texts{fonts};
  // Members are built in the order declared, so the caches must stand above the canvases that take
  // them, and the fonts above the text cache.
  FrameCanvas kept{textures, texts}, whole{textures, texts};
  std::vector<std::uint32_t> keptPixels, wholePixels;
  Pixmap picture = gradient(17, 23), other = gradient(9, 40);
  Look look;

  KeptAndWhole() {
    whole.keepUnchangedBands = false;
    resize(200);
  }
  void resize(int height) {
    // New buffers, made before the old ones go, so they lie elsewhere.
    keptPixels = std::vector<std::uint32_t>(std::size_t(kWidth) * std::size_t(height), 0);
    wholePixels = std::vector<std::uint32_t>(keptPixels.size(), 0);
    // The target holds a raw pointer into the vector, so each new buffer needs a new target.
    kept.target = Target{keptPixels.data(), kWidth, height, kWidth};
    whole.target = Target{wholePixels.data(), kWidth, height, kWidth};
  }
  void draw() {
    for (FrameCanvas* c : {&kept, &whole}) {
      if (look.filled) c->fill(look.background);
      c->setClip(look.clip);
      c->setAdditive(look.additive);
      c->rect(picture, look.wrap, look.box, look.uv, look.tint);
      // Clip and additive blending are put back, so changing them in the look touches only the
      // picture and not the triangle.
      c->setClip(std::nullopt);
      c->setAdditive(false);
      Mesh m;
      m.vertices = {
          {20, 130, 0, 0, {}}, {60, 135, 1, 0, {}}, {look.tip.x, look.tip.y, 0, 1, {200, 255, 255, 140}}};
      m.indices = {0, 1, 2};
      c->triangles(other, Wrap::Clamp, m);
      c->flush();
    }
  }
  // Rounds up, since a partial last band counts too: with 32-row bands, 200 rows give 231 / 32 =
  // 7.
  int bands() const { return (kept.target.height + FrameCanvas::kBandRows - 1) / FrameCanvas::kBandRows; }
};

struct Change {
  const char* what;
  std::function<void(KeptAndWhole&)> apply;
};

void PrintTo(const Change& c, std::ostream* out) {
  *out << c.what;
}

class ChangedFrame : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedFrame, GivesThePixelsOfAFrameDrawnWhole) {
  KeptAndWhole frames;
  frames.draw();
  GetParam().apply(frames);
  // Copied after the change, because a resize replaces the buffer; the second frame then starts
  // from exactly these pixels.
  const std::vector<std::uint32_t> before = frames.keptPixels;
  frames.draw();
  ASSERT_NE(frames.wholePixels, before) << "keeping the pixels there were would be wrong";
  EXPECT_EQ(frames.keptPixels, frames.wholePixels);
}

Image plain(int w, int h, std::uint8_t value) {
  Image image(w, h, 4);
  std::fill(image.pixels.begin(), image.pixels.end(), value);
  return image;
}

INSTANTIATE_TEST_SUITE_P(
    FrameCanvas, ChangedFrame,
    ::testing::Values(
        Change{"the picture moves a pixel", [](KeptAndWhole& f) { f.look.box.x += 1; }},
        Change{"its colour fades", [](KeptAndWhole& f) { f.look.tint.a = 90; }},
        Change{"its texels change in place",
               [](KeptAndWhole& f) {
                 // The Pixmap remains the same object here, so a canvas that compared only its
                 // address would miss the new texels.
                 updateFromImage(f.picture, plain(17, 23, 250), {2, 2, 5, 5});
               }},
        Change{"another picture takes its place", [](KeptAndWhole& f) { f.picture = gradient(23, 17); }},
        Change{"it tiles", [](KeptAndWhole& f) { f.look.wrap = Wrap::Repeat, f.look.uv.u1 = 3; }},
        Change{"it is added", [](KeptAndWhole& f) { f.look.additive = true; }},
        Change{"its clip changes",
               [](KeptAndWhole& f) {
                 f.look.clip = RectF{0, 0, 20, 200};
               }},
        Change{"the background changes",
               [](KeptAndWhole& f) { f.look.background = Color::rgb255(90, 0, 0); }},
        Change{"a corner of the triangle moves", [](KeptAndWhole& f) { f.look.tip.x -= 7; }},
        Change{"nothing fills the frame, so it blends over the last",
               [](KeptAndWhole& f) { f.look.filled = false; }},
        Change{"the target grows", [](KeptAndWhole& f) { f.resize(230); }},
        Change{"the target is new, of the same size", [](KeptAndWhole& f) { f.resize(200); }}),
    [](const auto& info) {
      // GoogleTest names allow only letters, digits and underscores, so spaces and commas are
      // dropped: "it tiles" becomes "ittiles". The phrases must stay distinct once stripped.
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST(FrameCanvas, AStillFrameKeepsEveryBandAndASmallChangeRedrawsOnlyItsBand) {
  KeptAndWhole frames;
  frames.draw();
  frames.draw();
  EXPECT_EQ(frames.kept.keptBands(), frames.bands());
  frames.look.box.x += 3;  // still inside band 2
  frames.draw();
  // The count adds up over frames: the first keeps nothing, the second all 7 bands and the third
  // 6, making 13. The box covers rows 70 to 82 before and after the move, so only its band is
  // drawn again.
  EXPECT_EQ(frames.kept.keptBands(), frames.bands() + frames.bands() - 1);
  EXPECT_EQ(frames.keptPixels, frames.wholePixels);
  EXPECT_EQ(frames.whole.keptBands(), 0);
}

}  // namespace
}  // namespace lawh::raster
