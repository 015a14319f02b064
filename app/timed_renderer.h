#pragma once

// A render backend around the app's renderer that measures, with the wall clock, how long drawing and
// showing each frame takes, for the frame-times log. Part of the app's loop: nothing below the app reads
// the clock.

#include <chrono>
#include <memory>

#include "engine/render_backend.h"

namespace lawh {

class TimedRenderer : public RenderBackend {
 public:
  explicit TimedRenderer(std::unique_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}

  void render(Engine& engine) override {
    const auto start = Clock::now();
    inner_->render(engine);
    spent_ += Clock::now() - start;
  }
  void present() override {
    const auto start = Clock::now();
    inner_->present();
    spent_ += Clock::now() - start;
  }
  // Milliseconds spent in render() and present() since the last call.
  double takeMilliseconds() {
    const double ms = std::chrono::duration<double, std::milli>(spent_).count();
    spent_ = {};
    return ms;
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::unique_ptr<RenderBackend> inner_;
  Clock::duration spent_{};
};

}  // namespace lawh
