// The painter: a finger paints soft round strokes into the canvas in the chosen colour and width,
// the toolbar chooses them, and only the changed block of the canvas goes to the screen again.
#include "coloring/painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "coloring/support/paint_run.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/settings_store.h"
#include "platform/usage_events_service.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

using testing::PaintRun;

// GUI (600, 300) is canvas (200, 440) at zoom 3 on a 1080-high screen: (600 / 3, (1620 - 300) / 3).
constexpr Vec2 kSpot{600, 300};
constexpr int kSpotX = 200, kSpotY = 440;

// Exact match of the rounded red, green and blue, so it holds only where the brush has reached its
// full colour and not on its soft rim. Alpha is not compared.
bool paintedIn(PaintRun& t, Color c, int x, int y) {
  const std::uint8_t* p = t.pixel(x, y);
  return p[0] == std::lround(c.r * 255) && p[1] == std::lround(c.g * 255) && p[2] == std::lround(c.b * 255);
}

TEST(Painter, ACanvasHalfTheScreenWideGivesZoomThreeAndABrushOfTwo) {
  PaintRun t;
  EXPECT_EQ(t.painter().baseTex->width(), 960);
  EXPECT_EQ(t.painter().zoom, 3);
  EXPECT_EQ(t.painter().brushWidth, 2);
  EXPECT_EQ(t.painter().index, 23);
  EXPECT_TRUE(t.isWhite(0, 0));
  // With (0, 0) this checks opposite corners of the 960 x 540 canvas.
  EXPECT_TRUE(t.isWhite(959, 539));  // cleared all over
}

TEST(Painter, TheScreensOwnCanvasPaintsScreenPixels) {
  PaintRun t(0, false);
  EXPECT_EQ(t.painter().baseTex->width(), 1921);
  EXPECT_EQ(t.painter().baseTex->height(), 864);  // the part above the toolbar
  EXPECT_EQ(t.painter().zoom, 1);
  EXPECT_EQ(t.painter().brushWidth, 8);
  t.tapGui({600, 300, 0, 0});
  // At zoom 1 a GUI point keeps its x, and its y is only turned over: 300 from the top is 864 -
  // 300 from the bottom. The pixel 20 to the right is well beyond the brush's radius of 8.
  EXPECT_FALSE(t.isWhite(600, 864 - 300));
  EXPECT_TRUE(t.isWhite(620, 864 - 300));
}

TEST(Painter, TouchPointsBecomeCanvasPixelsRoundedHalfToEven) {
  PaintRun t;
  struct Case {
    Vec2 gui, canvas;
  } cases[] = {
      {{600, 300}, {200, 440}},
      {{601.5f, 301.5f}, {200, 440}},  // 200.5 -> 200, 439.5 -> 440
      {{604.5f, 298.5f}, {202, 440}},  // 201.5 -> 202, 440.5 -> 440
      {{0, 1620}, {0, 0}},
  };
  // Rounding halves up would turn the 200.5 of the second case into 201, so these cases tell the
  // two ways of rounding apart.
  for (const Case& c : cases) {
    Vec2 p = t.painter().toCanvasPixels(c.gui);
    EXPECT_EQ(p, c.canvas) << c.gui.x << "," << c.gui.y;
  }
}

TEST(Painter, ATapWithoutMovementLeavesARoundDotOfTheBrushWidth) {
  PaintRun t;
  t.tapGui(t.painter().layout().widths[1]);  // 16
  // Makes sure the width button took effect before the dot is measured against a radius of 16.
  ASSERT_EQ(t.painter().brushWidth, 16);
  const Color colour = t.painter().col;
  // A rectangle of no size puts the tap exactly on the spot.
  t.tapGui({kSpot.x, kSpot.y, 0, 0});
  for (int y = kSpotY - 20; y <= kSpotY + 20; ++y)
    for (int x = kSpotX - 20; x <= kSpotX + 20; ++x) {
      const float d = std::hypot(x + 0.5f - kSpotX, y + 0.5f - kSpotY);
      // Brush width is a radius: with 16 the dot is solid out to 13, and nothing past 16 + 1 may
      // change. The ring between is the soft rim and is left unchecked.
      if (d <= 13) {
        EXPECT_TRUE(paintedIn(t, colour, x, y)) << x << "," << y;
      }
      if (d > 17) {
        EXPECT_TRUE(t.isWhite(x, y)) << x << "," << y;
      }
    }
}

TEST(Painter, AStrokeThatLeavesTheCanvasKeepsPaintingAlongItsEdge) {
  PaintRun t;
  const Color colour = t.painter().col;
  // Down over the toolbar (its top is at 864) and along it to the right.
  t.run.drag({t.screenOf({600, 700}), t.screenOf({600, 1000}), t.screenOf({900, 1000})});
  const int edgeY = 252;  // (1620 - 864) / 3
  for (int x = 200; x <= 300; x += 10) EXPECT_TRUE(paintedIn(t, colour, x, edgeY)) << x;
  // Canvas y grows upward, so this is 10 pixels under the edge, where the toolbar covers the
  // canvas. The starting brush of 2 can't reach that far from a stroke held at the edge.
  EXPECT_TRUE(t.isWhite(250, edgeY - 10));  // nothing below the edge
}

TEST(Painter, TouchingTheToolbarAndSlidingOntoTheCanvasPaintsNothingUntilTheNextTouch) {
  PaintRun t;
  const Color colour = t.painter().col;
  // The drag begins at y 950, below the toolbar's top at 864, and that first point decides for the
  // whole touch.
  t.run.drag({t.screenOf({550, 950}), t.screenOf({550, 600}), t.screenOf({700, 400})});
  // Looks at every third pixel over the whole width. ASSERT stops at the first painted one instead
  // of reporting thousands.
  for (int y = 0; y < 540; y += 3)
    for (int x = 0; x < 640; x += 3) ASSERT_TRUE(t.isWhite(x, y)) << x << "," << y;
  t.tapGui({700, 400, 0, 0});
  EXPECT_TRUE(paintedIn(t, colour, 233, 407));  // (700 / 3, (1620 - 400) / 3)
}

TEST(Painter, ConsecutiveFramesPaintConnectedSegments) {
  PaintRun t;
  t.tapGui(t.painter().layout().widths[0]);  // 8
  const Color colour = t.painter().col;
  // The two points are 600 / 3 = 200 canvas pixels apart, far more than the brush covers, so
  // separate dots would leave white between them.
  t.run.drag({t.screenOf({300, 300}), t.screenOf({900, 300})});
  for (int x = 100; x <= 300; x += 5) EXPECT_TRUE(paintedIn(t, colour, x, 440)) << x;
}

TEST(Painter, APencilChoosesItsColourSaysItsNameAndStandsRaised) {
  PaintRun t;
  // The recording service has to be in place before the tap for the event to be caught.
  auto& events = UsageEventsService::install(t.run.engine(), UsageEvents::recording());
  t.run.engine().settings().setInt(keys::kColors, 4);
  Painter& p = t.painter();
  t.tapGui(p.pencilRects()[3]);
  EXPECT_EQ(p.col, p.Colors[3]);
  EXPECT_FLOAT_EQ(p.pencilRects()[3].y, p.layout().pencilRaisedY);
  EXPECT_FLOAT_EQ(p.pencilRects()[0].y, p.layout().pencils[0].y);  // pencil 0 went back down
  ASSERT_EQ(events.recorded().size(), 1u);
  EXPECT_EQ(events.recorded()[0].name, "Colors");
  EXPECT_EQ(events.recorded()[0].params, (UsageEvents::Params{{"Colors4", p.Voices[3]->name()}}));
  auto plays = t.run.audio().eventsOf(AudioEvent::Kind::Play);
  ASSERT_FALSE(plays.empty());
  // The latest play is the one compared, so sounds started earlier don't matter.
  EXPECT_EQ(plays.back().clip, p.Voices[3]->name());
}

TEST(Painter, PencilZeroStandsRaisedAtTheStartAndItsColourPaints) {
  PaintRun t;
  Painter& p = t.painter();
  // The first pencil starts at a height of its own, firstPencilY, and not at pencilRaisedY, where
  // a tapped pencil goes.
  EXPECT_FLOAT_EQ(p.pencilRects()[0].y, p.layout().firstPencilY);
  EXPECT_EQ(p.col, p.Colors[0]);
}

TEST(Painter, TheEraserPaintsWhite) {
  PaintRun t;
  Painter& p = t.painter();
  t.tapGui({kSpot.x, kSpot.y, 0, 0});
  // The spot must be painted first, or the white found at the end would prove nothing.
  ASSERT_FALSE(t.isWhite(kSpotX, kSpotY));
  t.tapGui(p.eraserRect());
  EXPECT_EQ(p.col, Color::white());
  EXPECT_FLOAT_EQ(p.eraserRect().y, p.layout().eraserRaised.y);
  t.tapGui({kSpot.x, kSpot.y, 0, 0});
  EXPECT_TRUE(t.isWhite(kSpotX, kSpotY));
}

TEST(Painter, WidthButtonsSetTheRadiusAndTheSelectionMarker) {
  // Widest first, because the marker already starts at 23: going down to button 0 last means 23
  // has to be set again from 47. The markers follow 24 * (button + 1) - 1, so button 2 gives 71.
  struct Case {
    int button, width, marker;
  } cases[] = {{2, 32, 71}, {1, 16, 47}, {0, 8, 23}};
  PaintRun t;
  for (const Case& c : cases) {
    t.tapGui(t.painter().layout().widths[std::size_t(c.button)]);
    EXPECT_EQ(t.painter().brushWidth, c.width);
    EXPECT_EQ(t.painter().index, c.marker);
    auto plays = t.run.audio().eventsOf(AudioEvent::Kind::Play);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().clip, t.painter().thicknessAud->name());
  }
}

TEST(Painter, TheBackButtonAndTheBackKeyOpenTheChooser) {
  // Each way out gets its own run, since the first one leaves the painter's scene.
  for (bool key : {false, true}) {
    PaintRun t;
    key ? t.run.pressKey(Key::Back) : t.tapGui(t.painter().layout().back);
    t.run.step();
    EXPECT_EQ(t.run.engine().activeSceneName(), "ColoringMain") << (key ? "key" : "button");
  }
}

TEST(Painter, AStrokeMarksOnlyTheBlockItChanged) {
  PaintRun t;
  t.tapGui(t.painter().layout().widths[2]);  // 32
  Texture& canvas = *t.painter().baseTex;
  t.run.touchDown(t.screenOf(kSpot));
  t.run.step();
  // Taken after the first touch has painted its dot, so the region asked for below covers the move
  // alone.
  const std::uint64_t before = canvas.version();
  // 30 GUI pixels are 10 canvas pixels at zoom 3.
  t.run.touchMove(t.screenOf({kSpot.x + 30, kSpot.y}));
  t.run.step();
  auto changed = canvas.changedSince(before);
  // The texture may have no region to give, so the optional is checked before it is read.
  ASSERT_TRUE(changed.has_value());
  // From canvas x 200 to 210 at y 440, radius 32: x 168..242, y 408..472 (image rows from 540 - 472).
  EXPECT_EQ(*changed, (ImageRegion{168, 68, 74, 64}));
}

}  // namespace
}  // namespace lawh
