#pragma once

// An asynchronous scene load (Engine::loadSceneAsync). Frame routines can co_await it.

#include <string>

#include "engine/async_operation.h"

namespace lawh {

class SceneLoad : public AsyncOperation {
 public:
  explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}
  bool isDone() const override { return done_; }
  float progress() const override { return done_ ? 1.0f : progress_; }
  const std::string& scene() const { return scene_; }

  // When false the load stops at 0.9 until it is set again.
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace lawh
