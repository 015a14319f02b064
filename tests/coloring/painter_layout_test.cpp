// The painter's toolbar lands where the layout table puts it, integer divisions included.
#include "coloring/painter_layout.h"

#include <gtest/gtest.h>

namespace lawh {
namespace {

// The slack of 0.01 covers the table's values being written to about four decimals; it is far too
// small to hide a whole pixel lost or gained by an integer division.
void expectRect(Rect actual, Rect expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// The table below fills these fields by position, so a field added or moved here shifts the
// numbers of every row.
struct LayoutCase {
  int width, height;
  Rect canvas, toolbar, back, pencil0, pencil5, eraser, width8, width16, width32;
  float raisedPencilY, firstPencilY, raisedEraserY;
};

class PainterLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// y runs down from the top of the screen here, so a raised pencil or eraser has a smaller y than a
// resting one: on the 1080-high screen a chosen pencil moves from 885.6 up to 862.92.
TEST_P(PainterLayoutTable, PlacesEveryPart) {
  const LayoutCase& c = GetParam();
  // A canvas half the screen's size, drawn three times its size.
  PainterLayout l = PainterLayout::of(c.width, c.height, 16, c.width / 2, c.height / 2, 3);
  expectRect(l.canvas, c.canvas, "canvas");
  // The outline has the size of the whole screen and sits a fixed 4 pixels up, whatever the
  // screen.
  expectRect(l.outline, {0, -4, float(c.width), float(c.height)}, "outline");
  expectRect(l.toolbar, c.toolbar, "toolbar");
  expectRect(l.back, c.back, "back");
  // Ends the test if the count is wrong, before pencils 0 and 5 are read by index.
  ASSERT_EQ(l.pencils.size(), 16u);
  expectRect(l.pencils[0], c.pencil0, "pencil 0");
  expectRect(l.pencils[5], c.pencil5, "pencil 5");
  expectRect(l.eraser, c.eraser, "eraser");
  expectRect(l.widths[0], c.width8, "width 8");
  expectRect(l.widths[1], c.width16, "width 16");
  expectRect(l.widths[2], c.width32, "width 32");
  EXPECT_NEAR(l.pencilRaisedY, c.raisedPencilY, 0.01f);
  EXPECT_NEAR(l.firstPencilY, c.firstPencilY, 0.01f);
  EXPECT_NEAR(l.eraserRaised.y, c.raisedEraserY, 0.01f);
}

// The height of 721 brings out the integer divisions: 721 / 2 is 360, so the canvas is 3 * 360 =
// 1080 high, and 721 / 5 is 144 for the toolbar. Other values are plain fractions, such as the
// eraser's raised y of 0.8 * 721 = 576.8. Pencil 5 stands 282 right of pencil 0 on the wide
// screen, not 5 * 56 = 280, so pencil positions can't be built by adding up the whole-number
// widths.
INSTANTIATE_TEST_SUITE_P(Screens, PainterLayoutTable,
                         ::testing::Values(LayoutCase{1920,
                                                      1080,
                                                      {0, 0, 2880, 1620},
                                                      {0, 864, 1920, 216},
                                                      {1750, 948.24f, 128, 105.0667f},
                                                      {769, 885.6f, 56, 245.4545f},
                                                      {1051, 885.6f, 56, 245.4545f},
                                                      {649.4118f, 915.84f, 128, 128},
                                                      {225, 950.4f, 46.44f, 46.44f},
                                                      {299.2941f, 939.6f, 63.72f, 63.72f},
                                                      {395.2941f, 928.8f, 86.4f, 86.4f},
                                                      862.92f,
                                                      820.8f,
                                                      864},
                                           LayoutCase{1280,
                                                      721,
                                                      {0, 0, 1920, 1080},
                                                      {0, 576, 1280, 144},
                                                      {1167, 633.038f, 85, 69.7708f},
                                                      {512, 591.22f, 37, 163.8636f},
                                                      {701, 591.22f, 37, 163.8636f},
                                                      {432.9412f, 611.408f, 85, 85},
                                                      {150, 634.48f, 31.003f, 31.003f},
                                                      {199.5294f, 627.27f, 42.539f, 42.539f},
                                                      {263.5294f, 620.06f, 57.68f, 57.68f},
                                                      576.079f,
                                                      547.96f,
                                                      576.8f}));

TEST(PainterLayout, TheSelectionFrameIsATenthBiggerAboutTheButtonsCentre) {
  // 40 x 60 grows to 44 x 66, and the corner moves back by half the growth, 2 and 3, which keeps
  // the centre at (120, 230).
  expectRect(PainterLayout::frameOver({100, 200, 40, 60}), {98, 197, 44, 66}, "frame");
}

}  // namespace
}  // namespace lawh
