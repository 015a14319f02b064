/*
 * Draws triangles and rectangles straight into a small frame in memory and checks the pixels that
 * result. Each test starts from its own Frame, draws with drawRect or drawTriangles, and reads
 * back through the frame's accessors. The expected values follow from the blending, texture
 * wrapping and clipping rules, with a few levels of slack only where colours are interpolated.
 */
#include "platform/sdl_render_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lawh::raster {
namespace {

// A 64x32 frame, cleared to black.
struct Frame {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(64 * 32, 0);
  // Points into pixels, so it must be declared after it.
  Target target{pixels.data(), 64, 32, 64};
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * 64 + x] & 0xFFFFFF; }
  int red(int x, int y) const { return int(at(x, y) >> 16); }
};

Pixmap solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  Image image(2, 2, 4);
  for (int i = 0; i < 4; ++i) {
    std::uint8_t* p = image.at(i % 2, i / 2);
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
  }
  return fromImage(image);
}

TEST(Raster, TrianglesSharingAnEdgeBlendEachPixelOnce) {
  Frame f;
  const Color8 half{255, 0, 0, 128};
  // A quad cut along a slanted diagonal, half transparent: a pixel blended twice would be brighter.
  const Vertex v[4] = {{3.3f, 2.7f, 0, 0, half},
                       {60.1f, 5.2f, 1, 0, half},
                       {57.6f, 29.4f, 1, 1, half},
                       {1.2f, 27.9f, 0, 1, half}};
  const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(f.target, whiteTexel(), Wrap::Clamp, v, quad);
  int covered = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      if (f.at(x, y) == 0) continue;
      ++covered;
      // One blend of red at alpha 128 over black gives 128; a second would give about 192.
      ASSERT_EQ(f.red(x, y), 128) << x << ", " << y;
    }
  EXPECT_GT(covered, 1200);
}

TEST(Raster, FourAtATimeAndOneAtATimeGiveTheSamePixels) {
  // Spans that end at the frame's right edge finish one pixel at a time; the rest go four at a time.
  Frame f;
  const Pixmap texture = solid(200, 100, 50, 160);
  for (int y : {4, 20}) {
    // One rectangle covers x 2 to 19, the other 46 to 63, up against the right edge. The texture
    // is one flat colour, so pixels at different places within them can be compared.
    TexturedRect r{{float(y == 4 ? 2 : 46), float(y), 18, 6}, 0, 0, 1, 1, Color8{255, 128, 64, 200}};
    drawRect(f.target, texture, Wrap::Clamp, r);
  }
  EXPECT_NE(f.at(10, 6), 0u);
  EXPECT_EQ(f.at(10, 6), f.at(62, 21));
  EXPECT_EQ(f.at(10, 6), f.at(63, 22));
}

TEST(Raster, ATintedClearPixelLeavesTheFrameAndAnOpaqueOneReplacesIt) {
  Frame f;
  std::fill(f.pixels.begin(), f.pixels.end(), 0x336699u);
  drawRect(f.target, solid(255, 255, 255, 0), Wrap::Clamp,
           {{0, 0, 16, 16}, 0, 0, 1, 1, Color8{255, 0, 0, 255}});
  EXPECT_EQ(f.at(5, 5), 0x336699u);
  drawRect(f.target, solid(255, 255, 255), Wrap::Clamp, {{0, 0, 16, 16}, 0, 0, 1, 1, Color8{0, 255, 0, 255}});
  EXPECT_EQ(f.at(5, 5), 0x00FF00u);
}

TEST(Raster, RepeatTilesBothWaysAndClampHoldsTheEdge) {
  Image image(2, 1, 4);
  image.at(0, 0)[0] = 255, image.at(0, 0)[3] = 255;  // red, then blue
  image.at(1, 0)[2] = 255, image.at(1, 0)[3] = 255;
  const Pixmap stripes = fromImage(image);
  Frame f;
  // Eight pixels over u -2..2, a texel each: red and blue in turn, from left of the texture's start.
  drawRect(f.target, stripes, Wrap::Repeat, {{0, 0, 8, 1}, -2, 0, 2, 1, {}});
  // Pixel 0 samples u = -1.75, which wraps to 0.25 and lands on the red texel; pixel 1 samples
  // -1.25, wraps to 0.75 and lands on blue.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(f.at(x, 0), x % 2 == 0 ? 0xFF0000u : 0x0000FFu) << x;
  drawRect(f.target, stripes, Wrap::Clamp, {{0, 1, 8, 1}, -2, 0, 2, 1, {}});
  // The first pixel's u lies below 0 and the last one's above 1, so each takes the nearest end
  // texel.
  EXPECT_EQ(f.at(0, 1), 0xFF0000u);
  EXPECT_EQ(f.at(7, 1), 0x0000FFu);
}

TEST(Raster, OnlyTheTargetsClippedRowsAreDrawn) {
  Frame f;
  // clipTop is the first row drawn and clipBottom the first row left alone: rows 8 to 15.
  f.target.clipTop = 8, f.target.clipBottom = 16;
  drawRect(f.target, whiteTexel(), Wrap::Clamp, {{0, 0, 64, 32}, 0, 0, 1, 1, {}});
  EXPECT_EQ(f.at(10, 7), 0u);
  EXPECT_EQ(f.at(10, 8), 0xFFFFFFu);
  EXPECT_EQ(f.at(10, 15), 0xFFFFFFu);
  EXPECT_EQ(f.at(10, 16), 0u);
}

TEST(Raster, AGradedTintRunsBetweenItsVertexColours) {
  Frame f;
  const Color8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  const Vertex v[4] = {{0, 0, 0, 0, red}, {64, 0, 1, 0, blue}, {64, 32, 1, 1, blue}, {0, 32, 0, 1, red}};
  const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(f.target, whiteTexel(), Wrap::Clamp, v, quad);
  for (int x : {0, 13, 31, 50, 63}) {
    // Colour is taken at the pixel's centre: x = 31 gives 31.5 / 64 = 0.492, so red is near 129.5
    // and blue near 125.5.
    const float along = (x + 0.5f) / 64;
    EXPECT_NEAR(f.red(x, 16), 255 * (1 - along), 3) << x;
    EXPECT_NEAR(int(f.at(x, 16) & 0xFF), 255 * along, 3) << x;
    EXPECT_EQ((f.at(x, 16) >> 8) & 0xFF, 0u);
  }
}

}  // namespace
}  // namespace lawh::raster
