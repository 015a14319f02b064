// Filling a region of a page: up to the outline and never across it, small gaps closed, the lines
// kept sharp over the new colour.
#include "coloring/book/flood_fill.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

constexpr Rgba kRed{230, 40, 40, 255};
constexpr int kTolerance = 48, kClose = 2;

// Line art of a w x h page: black, opaque, on transparent.
struct Lines {
  Image image;
  Lines(int w, int h) : image(w, h, 4) {}
  void line(int x0, int y0, int x1, int y1) {  // a filled rectangle, inclusive corners
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) image.at(x, y)[3] = 255;
  }
  // The outline of a square from (a, a) to (b, b), 3 pixels thick, with a gap of `gap` pixels in its
  // right side.
  void square(int a, int b, int gap = 0) {
    line(a, a, b, a + 2);
    line(a, b - 2, b, b);
    line(a, a, a + 2, b);
    const int mid = (a + b) / 2;
    line(b - 2, a, b, mid - 1);
    line(b - 2, mid + gap, b, b);
  }
};

Rgba at(const Image& page, int x, int y) {
  const std::uint8_t* p = page.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}

Image fill(const Lines& lines, int x, int y, Rgba colour = kRed) {
  Image page = blankPage(lines.image);
  auto barrier = outlineBarrier(lines.image, kClose);
  FillPlan plan = planFill(page, barrier, lines.image, x, y, colour, kTolerance, kClose);
  applyFill(page, lines.image, plan, colour);
  return page;
}

TEST(FloodFill, StopsAtTheOutlineAndKeepsTheLinesBlack) {
  Lines lines(64, 64);
  lines.square(10, 50);
  Image page = fill(lines, 30, 30);
  EXPECT_EQ(at(page, 30, 30), kRed);
  EXPECT_EQ(at(page, 14, 14), kRed);                      // right up to the line
  EXPECT_EQ(at(page, 5, 5), (Rgba{255, 255, 255, 255}));  // outside stays white
  EXPECT_EQ(at(page, 58, 30), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(at(page, 11, 30), (Rgba{0, 0, 0, 255}));  // the line itself
  EXPECT_EQ(at(page, 49, 20), (Rgba{0, 0, 0, 255}));
}

struct GapCase {
  int gap;
  bool leaks;
};

class FloodFillGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(FloodFillGap, ClosesGapsUpToTwiceTheClosingRadius) {
  Lines lines(64, 64);
  lines.square(10, 50, GetParam().gap);
  Image page = fill(lines, 30, 30);
  EXPECT_EQ(at(page, 58, 30) == kRed, GetParam().leaks);
}

INSTANTIATE_TEST_SUITE_P(Gaps, FloodFillGap,
                         ::testing::Values(GapCase{1, false}, GapCase{4, false}, GapCase{8, true}));

TEST(FloodFill, TakesPixelsWithinTheToleranceOfTheTappedOne) {
  Lines lines(40, 40);
  lines.square(4, 35);
  Image page = blankPage(lines.image);
  page.at(20, 20)[0] = 255 - kTolerance;      // a shade off white: the same region
  page.at(22, 20)[1] = 255 - kTolerance - 1;  // too far off: its own island
  auto barrier = outlineBarrier(lines.image, kClose);
  FillPlan plan = planFill(page, barrier, lines.image, 10, 10, kRed, kTolerance, kClose);
  applyFill(page, lines.image, plan, kRed);
  EXPECT_EQ(at(page, 20, 20), kRed);
  EXPECT_NE(at(page, 22, 20), kRed);
}

TEST(FloodFill, ChangesNothingOnTheOutlineOffThePageOrInTheSameColour) {
  Lines lines(40, 40);
  lines.square(4, 35);
  Image page = blankPage(lines.image);
  auto barrier = outlineBarrier(lines.image, kClose);
  EXPECT_TRUE(planFill(page, barrier, lines.image, 5, 20, kRed, kTolerance, kClose).bounds.empty());
  EXPECT_TRUE(planFill(page, barrier, lines.image, -1, 20, kRed, kTolerance, kClose).bounds.empty());
  EXPECT_TRUE(planFill(page, barrier, lines.image, 20, 40, kRed, kTolerance, kClose).bounds.empty());
  EXPECT_TRUE(
      planFill(page, barrier, lines.image, 20, 20, {255, 255, 255, 255}, kTolerance, kClose).bounds.empty());
}

TEST(FloodFill, ColoursTheSoftEdgeOfTheLinesSoNoPaleRimIsLeft) {
  Lines lines(40, 40);
  lines.square(4, 35);
  for (int y = 10; y < 30; ++y) lines.image.at(8, y)[3] = 100;  // anti-aliasing beside the left line
  Image page = fill(lines, 20, 20);
  const Rgba edge = at(page, 8, 20);  // red under a 100/255 black
  EXPECT_EQ(edge[0], (230 * 155 + 127) / 255);
  EXPECT_EQ(edge[1], (40 * 155 + 127) / 255);
}

TEST(FloodFill, TheFillsBoundsHoldEveryPixelItChanges) {
  Lines lines(64, 64);
  lines.square(10, 50);
  Image page = blankPage(lines.image);
  auto barrier = outlineBarrier(lines.image, kClose);
  FillPlan plan = planFill(page, barrier, lines.image, 30, 30, kRed, kTolerance, kClose);
  Image after = page;
  applyFill(after, lines.image, plan, kRed);
  const ImageRegion& b = plan.bounds;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (at(after, x, y) != at(page, x, y)) {
        ASSERT_TRUE(x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) << x << "," << y;
      }
}

}  // namespace
}  // namespace lawh
