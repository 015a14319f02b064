#pragma once

// Fits the colouring book's drawing view into this UI rectangle: whenever the rectangle's place on the
// screen changes (and once at start), the view's offsets become the screen margins around it, left
// and bottom from its lower-left corner, right and top from its upper-right corner, in whole pixels,
// and the view fits its page again.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace lawh {

class ColoringCanvas;

class RectToCanvasPosition : public Component {
 public:
  // --- editor field: the view it fits ---
  Ref<ColoringCanvas> cameraController;

  void start() override { changed_ = true; }
  void lateUpdate() override;

 private:
  bool changed_ = true;
  Rect last_;
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace lawh
