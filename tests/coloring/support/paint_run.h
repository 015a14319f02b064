#pragma once

// The painter's screen in a headless run with a renderer (the GUI draws and takes presses), on a
// 1920 x 1080 screen: the canvas is 960 x 540, zoom 3.

#include <cstdint>

#include "coloring/painter.h"
#include "coloring/screen_shot.h"
#include "engine/headless_runner.h"
#include "engine/math.h"

namespace lawh::testing {

struct PaintRun {
  explicit PaintRun(int picture = 0);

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
