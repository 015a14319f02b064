#pragma once

// The painter's screen in a headless run with a renderer (the GUI draws and takes presses), on a
// 1920 x 1080 screen. With a half-screen canvas (960 x 540) the painter works at zoom 3, where canvas
// pixels and touch points differ; otherwise the screen's own canvas, at zoom 1.

#include <cstdint>

#include "coloring/painter.h"
#include "coloring/screen_shot.h"
#include "engine/headless_runner.h"
#include "engine/math.h"

namespace lawh::testing {

struct PaintRun {
  explicit PaintRun(int picture = 0, bool halfScreenCanvas = true);

  Painter& painter();
  ScreenShot& shot();
  // The canvas pixel at (x, y), y from the bottom row.
  const std::uint8_t* pixel(int x, int y);
  bool isWhite(int x, int y);
  // Screen pixels (origin bottom-left) of a GUI point.
  Vec2 screenOf(Vec2 gui);
  // Taps the middle of a GUI rectangle.
  void tapGui(Rect r);

  HeadlessRunner run;
};

}  // namespace lawh::testing
