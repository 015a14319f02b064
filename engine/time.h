#pragma once

#include <cstdint>

namespace lawh {

// The one time type. The loop fills it once per frame and passes it in; nothing else reads a clock.
// Game time (delta, sinceStart) stops when timeScale is 0; unscaled values keep running.
struct FrameTime {
  float delta = 0;                // seconds of game time since the previous frame
  float unscaledDelta = 0;        // seconds of real (or stepped) time since the previous frame
  double sinceStart = 0;          // seconds of game time since the engine started, this frame included
  double unscaledSinceStart = 0;  // the same, unscaled
  std::int64_t frameCount = 0;    // frames started so far; the first frame is 1
  float timeScale = 1;

  static constexpr float kFixedStep = 1.0f / 50.0f;  // fixed-rate steps: 50 per second of game time
  static constexpr float kHeadlessStep = 1.0f / 60.0f;
};

}  // namespace lawh
