/*
 * Compares the rectangle and the screen size with those last applied, and refits the view only
 * when one differs.
 */
#include "coloring/book/rect_to_canvas_position.h"

#include "coloring/book/coloring_canvas.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace lawh {

void RectToCanvasPosition::lateUpdate() {
  // screenRect already holds the canvas scaler's scale factor.
  const Rect r = screenRect(object());
  const int W = engine().screenWidth(), H = engine().screenHeight();
  if (!(r == last_) || W != screenWidth_ || H != screenHeight_) changed_ = true;
  ColoringCanvas* view = cameraController.get();
  // Without a view changed_ stays set, so the fit is made in the first lateUpdate that finds one.
  if (!changed_ || !view) return;
  changed_ = false;
  last_ = r, screenWidth_ = W, screenHeight_ = H;
  view->setViewOffsets(int(r.x), int(r.y), int(float(W) - (r.x + r.width)), int(float(H) - (r.y + r.height)));
  view->resetSize();
}

}  // namespace lawh
