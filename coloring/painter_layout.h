#pragma once

// Where the painter's screen puts its parts, for a screen of W x H pixels, in GUI pixels (origin at the
// top-left, y down). The toolbar fills the bottom fifth; the canvas is drawn `zoom` times its size from
// the top-left corner, under the outline picture.

#include <array>
#include <vector>

#include "engine/math.h"

namespace lawh {

struct PainterLayout {
  static constexpr int kWidthCount = 3;

  Rect canvas, outline, toolbar, back, eraser, eraserRaised;
  std::vector<Rect> pencils;  // at rest
  std::array<Rect, kWidthCount> widths;
  float pencilRaisedY = 0;  // a selected pencil's top
  float firstPencilY = 0;   // pencil 0's top before any choice

  // The screen as the painter lays it out for `pencilCount` pencils and a canvas of
  // canvasWidth x canvasHeight pixels drawn `zoom` times its size.
  static PainterLayout of(int screenWidth, int screenHeight, int pencilCount, int canvasWidth,
                          int canvasHeight, int zoom);
  // The selection frame over a width button: 1.1 times its size, about its centre.
  static Rect frameOver(Rect widthButton);
};

}  // namespace lawh
