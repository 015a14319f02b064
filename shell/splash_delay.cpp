/*
 * Checks on each fixed step whether the intro is over, then requests the next scene once.
 */
#include "shell/splash_delay.h"

#include <cstdint>

#include "engine/app_services.h"
#include "engine/engine.h"
#include "platform/video_player.h"

namespace lawh {

void SplashDelay::awake() {
  engine().app().setNeverSleep(true);
}

bool SplashDelay::videoEnded() const {
  const VideoPlayer* video = videoPlayer.get();
  if (!video || !video->clip) return true;
  // A stopped player does not count as finished, even if both numbers are 0.
  return video->isPlaying() && std::int32_t(video->frame()) == std::int32_t(video->frameCount());
}

void SplashDelay::fixedUpdate() {
  if (leaving_ || !videoEnded()) return;
  // Keeps later steps from requesting the scene again.
  leaving_ = true;
  engine().loadScene(kNextScene);
}

}  // namespace lawh
