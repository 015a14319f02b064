/*
 * Computes the painter screen's rectangles from the screen and canvas sizes, keeping no state
 * between calls. The resting places come first; the raised eraser, the raised pencils and the
 * first pencil's opening position differ from them only in their top edge.
 */
#include "coloring/painter_layout.h"

namespace lawh {

PainterLayout PainterLayout::of(int screenWidth, int screenHeight, int pencilCount, int canvasWidth,
                                int canvasHeight, int zoom) {
  const int w = screenWidth, h = screenHeight;
  const float W = float(w), H = float(h);
  PainterLayout l;
  l.canvas = {0, 0, float(canvasWidth * zoom), float(canvasHeight * zoom)};
  l.outline = {0, -4, W, H};
  l.toolbar = {0, float(4 * h / 5), W, float(h / 5)};
  const float backSide = float(w / 15);
  l.back = {float(31 * w / 34), 0.878f * H, backSide, backSide * 0.8208333f};
  // The step is an integer division, so gaps vary by a pixel: at w = 1920 the first pencils start
  // at x = 769, 825 and 882, each 56 wide.
  for (int i = 0; i < pencilCount; ++i)
    l.pencils.push_back({float(w * (i + 3) / 34) + W / 3.2f, 4.1f * H / 5, float(w / 34), H / 4.4f});
  l.pencilRaisedY = 3.995f * H / 5;
  l.firstPencilY = 3.8f * H / 5;
  l.eraser = {11.5f * W / 34, 4.24f * H / 5, backSide, backSide};
  l.eraserRaised = l.eraser;
  l.eraserRaised.y = 4 * H / 5;
  l.widths = {Rect{float(4 * w / 34), 4.4f * H / 5, 0.043f * H, 0.043f * H},
              Rect{5.3f * W / 34, 4.35f * H / 5, 0.059f * H, 0.059f * H},
              Rect{7 * W / 34, 4.3f * H / 5, 0.08f * H, 0.08f * H}};
  return l;
}

Rect PainterLayout::frameOver(Rect b) {
  return {b.x - b.width * 0.05f, b.y - b.height * 0.05f, b.width * 1.1f, b.height * 1.1f};
}

}  // namespace lawh
