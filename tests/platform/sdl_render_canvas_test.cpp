#include "platform/sdl_render_canvas.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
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
    const float w = coordinate(-30, 90), h = coordinate(-30, 120), turn = i % 2 ? coordinate(0, 6.3f) : 0;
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
    for (int round = 0; round < 3; ++round) EXPECT_TRUE(drawScene(&pool) == alone) << threads << " threads";
  }
}

}  // namespace
}  // namespace lawh::raster
