// The renderer's texture cache converts again only the part of a texture that changed, and the result
// is the same as converting it all.
#include "platform/sdl_render_cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/texture.h"

namespace lawh::raster {
namespace {

std::shared_ptr<Texture> gradient(int w, int h) {
  Image image(w, h, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.at(x, y);
      p[0] = std::uint8_t(x * 7), p[1] = std::uint8_t(y * 5), p[2] = 90, p[3] = std::uint8_t(100 + x % 100);
    }
  return std::make_shared<Texture>(std::move(image));
}

void paint(Texture& t, ImageRegion r, std::uint8_t value) {
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      std::uint8_t* p = t.pixels().at(x, y);
      p[0] = p[1] = p[2] = value;
      p[3] = 255;
    }
}

class PartialConversion : public ::testing::TestWithParam<ImageRegion> {};

TEST_P(PartialConversion, MatchesAWholeConversionBordersIncluded) {
  auto texture = gradient(40, 30);
  TextureCache cache;
  cache.get(texture);
  paint(*texture, GetParam(), 17);
  texture->markChanged(GetParam());
  const Pixmap& updated = cache.get(texture);
  EXPECT_EQ(cache.conversions(), 1);
  EXPECT_EQ(cache.partialConversions(), 1);
  EXPECT_EQ(updated.texels, fromImage(texture->image()).texels);
}

INSTANTIATE_TEST_SUITE_P(Regions, PartialConversion,
                         ::testing::Values(ImageRegion{10, 10, 5, 5},    // inside
                                           ImageRegion{0, 0, 6, 4},      // the top-left corner
                                           ImageRegion{30, 24, 10, 6},   // the bottom-right corner
                                           ImageRegion{0, 12, 40, 3}));  // a whole band

TEST(TextureCache, ConvertsAllOfATextureChangedMoreOftenThanItRemembers) {
  auto texture = gradient(20, 20);
  TextureCache cache;
  cache.get(texture);
  for (int i = 0; i < 20; ++i) texture->markChanged({i, i, 1, 1});
  cache.get(texture);
  EXPECT_EQ(cache.conversions(), 2);
  EXPECT_EQ(cache.partialConversions(), 0);
}

}  // namespace
}  // namespace lawh::raster
