#pragma once

// Keeps the camera on its object at the aspect of half the screen width to its height: the camera
// draws into a band half the screen wide and as tall as the screen, `left` (a fraction of the screen
// width) from the left edge. What it shows keeps its shape on every screen, and only touches inside
// the band reach it.

#include "engine/component.h"

namespace lawh {

class HalfWidthCamera : public Component {
 public:
  static constexpr float kWidth = 0.5f;  // of the screen

  float left = 0.25f;  // editor field: 0 the left half, 0.5 the right half, 0.25 the middle

  void start() override { keep(); }
  void update() override { keep(); }

 private:
  void keep();
};

}  // namespace lawh
