// The soft round brush: where the segment's nearest point lies, how the brush fades, and which pixels
// a line touches.
#include "coloring/drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "coloring/mathfx.h"
#include "engine/render/texture.h"

namespace lawh {
namespace {

struct NearestCase {
  Vec2 start, end, point, nearest;
};

class NearestPointStrict : public ::testing::TestWithParam<NearestCase> {};

// The point is projected onto the line through start and end, and the result is held between the
// two ends, so a point beyond an end gives that end itself.
TEST_P(NearestPointStrict, IsTheProjectionClampedToTheSegment) {
  const NearestCase& c = GetParam();
  Vec2 q = mathfx::NearestPointStrict(c.start, c.end, c.point);
  EXPECT_NEAR(q.x, c.nearest.x, 1e-4f);
  EXPECT_NEAR(q.y, c.nearest.y, 1e-4f);
}

// In the diagonal case the offset (4, 0) along the direction (4, 4) gives 16 / 32 = 0.5, which is
// the midpoint (4, 4). The last case has a length of zero, where that division would be 0 / 0, and
// the start must come back instead.
INSTANTIATE_TEST_SUITE_P(Cases, NearestPointStrict,
                         ::testing::Values(NearestCase{{0, 0}, {10, 0}, {4, 7}, {4, 0}},   // above the middle
                                           NearestCase{{0, 0}, {10, 0}, {-5, 3}, {0, 0}},  // before the start
                                           NearestCase{{0, 0}, {10, 0}, {25, -3}, {10, 0}},  // past the end
                                           NearestCase{{2, 2}, {6, 6}, {6, 2}, {4, 4}},      // diagonal
                                           NearestCase{{3, 3}, {3, 3}, {9, 1}, {3, 3}}));    // no length

struct FalloffCase {
  float distance, radius, expected;
};

class GaussFalloff : public ::testing::TestWithParam<FalloffCase> {};

// The curve is 360^-((distance / radius)^2.5 + 0.01). The 0.01 keeps it just under 1 even at the
// centre, and at the radius it is small but not zero, so the brush has no hard edge there.
TEST_P(GaussFalloff, IsThreeHundredSixtyToTheMinusScaledDistancePowerTwoAndAHalf) {
  const FalloffCase& c = GetParam();
  EXPECT_NEAR(mathfx::GaussFalloff(c.distance, c.radius), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GaussFalloff,
                         ::testing::Values(FalloffCase{0, 8, 0.942838f},      // 360^-0.01
                                           FalloffCase{8, 8, 0.00261899f},    // 360^-1.01
                                           FalloffCase{16, 16, 0.00261899f},  // scales with the radius
                                           FalloffCase{4, 8, 0.333075f},      // 360^-(0.5^2.5 + 0.01)
                                           FalloffCase{40, 8, 0.0f}));        // far out: nothing

Texture whiteCanvas(int w, int h) {
  Image image(w, h, 4);
  std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t(255));
  return Texture(std::move(image));
}

// The pixel at canvas (x, y), y from the bottom row.
const std::uint8_t* canvasPixel(const Texture& t, int x, int y) {
  // Canvas y counts up from the bottom while image rows count down from the top: in a texture 64
  // high, y 0 is row 63.
  return t.image().at(x, t.height() - 1 - y);
}

bool isWhite(const std::uint8_t* p) {
  return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
}

TEST(PaintLine, ADotIsSolidNearItsCentreAndLeavesPixelsBeyondTheRadiusPlusOne) {
  Texture t = whiteCanvas(64, 64);
  const Color red = Color::rgb255(255, 0, 0);
  // Start and end are the same point, which makes the line a dot. Hardness 50 multiplies the
  // falloff, and the blend stops at the full colour.
  drawing::PaintLine({32, 32}, {32, 32}, 10, red, 50, t);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
      const std::uint8_t* p = canvasPixel(t, x, y);
      // 50 times the falloff stays above 1 up to about 8.4 pixels for radius 10, so everything
      // within 8.3 is pure red.
      if (d <= 8.3f) {
        EXPECT_TRUE(p[0] == 255 && p[1] == 0 && p[2] == 0) << x << "," << y;
      }
      if (d > 11) {
        EXPECT_TRUE(isWhite(p)) << x << "," << y;
      }
      // At 9 pixels the blend is about 0.51 and at 10.5 about 0.06, so green is strictly between 0
      // and 255 across this ring.
      if (d > 9 && d < 10.5f) {
        EXPECT_TRUE(p[1] > 0 && p[1] < 255) << x << "," << y;
      }  // the soft rim
    }
}

TEST(PaintLine, BlendsTowardsTheColourByHardnessTimesTheFalloff) {
  Texture t = whiteCanvas(40, 40);
  // Hardness 1 at the centre pixel: d = 0.5 * sqrt(2) from the dot's point (20.5, 20.5) - 0.5.
  drawing::PaintLine({20, 20}, {20, 20}, 8, Color::black(), 1, t);
  const float falloff = mathfx::GaussFalloff(std::sqrt(0.5f), 8);
  // The falloff here is about 0.930, so white drops by about 237.2 and the result rounds to 18.
  // With hardness 1 the blend never reaches full colour, which lets the falloff itself be checked.
  const int expected = int(std::lround(255 - 255 * falloff));
  EXPECT_EQ(canvasPixel(t, 20, 20)[0], expected);
  EXPECT_EQ(canvasPixel(t, 20, 20)[3], 255);  // alpha blends too, white to opaque black stays opaque
}

TEST(PaintLine, ReturnsTheBlockItReadClampedToTheTextureInImageRows) {
  Texture t = whiteCanvas(100, 50);
  // The block is the segment grown by the radius: x 5 to 35 and y 5 to 25. Its top, y 25, is row
  // 50 - 25 = 25.
  EXPECT_EQ(drawing::PaintLine({10, 10}, {30, 20}, 5, Color::black(), 50, t), (ImageRegion{5, 25, 30, 20}));
  // Here x -6 to 10 is cut to 0 to 10 and y 40 to 56 to 40 to 50, leaving 10 x 10 in the top left
  // corner.
  EXPECT_EQ(drawing::PaintLine({2, 48}, {2, 48}, 8, Color::black(), 50, t), (ImageRegion{0, 0, 10, 10}));
  EXPECT_TRUE(drawing::PaintLine({10, 10}, {10, 10}, 0, Color::black(), 50, t).empty());
}

TEST(PaintLine, ASegmentPaintsItsWholeLength) {
  Texture t = whiteCanvas(120, 40);
  drawing::PaintLine({10, 20}, {110, 20}, 4, Color::black(), 50, t);
  for (int x = 10; x < 110; ++x) EXPECT_EQ(canvasPixel(t, x, 20)[0], 0) << x;
  // Both white pixels have their centres 7.5 from the segment, one above it and one past its end,
  // beyond the radius of 4 plus 1.
  EXPECT_TRUE(isWhite(canvasPixel(t, 60, 27)));
  EXPECT_TRUE(isWhite(canvasPixel(t, 117, 20)));
}

}  // namespace
}  // namespace lawh
