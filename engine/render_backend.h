#pragma once

// The renderer behind the engine (step 8). The SDL software renderer implements it for the window and
// for headless runs (an offscreen surface); without one, frames simply draw nothing.

namespace lawh {

class Engine;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws cameras in depth order, scene objects by sorting order, then the screen-space UI.
  virtual void render(Engine& engine) = 0;
  // After the onGui() pass: shows the finished frame.
  virtual void present() = 0;
};

}  // namespace lawh
