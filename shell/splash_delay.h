#pragma once

// The splash screen: keeps the screen awake while the app runs, lets the intro video play, and opens
// "MainMenu" directly (no loading screen) when the video has shown its last frame: on a fixed-rate
// step, while the video plays and its frame number equals its frame count (both as 32-bit values).
// With no video player or no clip there is nothing to wait for, and "MainMenu" opens at the first step.

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class VideoPlayer;

class SplashDelay : public Component {
 public:
  static constexpr const char* kNextScene = "MainMenu";

  Ref<VideoPlayer> videoPlayer;  // editor field: the player of the intro

  void awake() override;
  void fixedUpdate() override;

 private:
  bool videoEnded() const;
  bool leaving_ = false;
};

}  // namespace lawh
