#pragma once

// The intro the splash plays: three seconds (90 frames at 30 per second) in which the four planets of
// the main menu swing in on an orbit while the app's title "لوح" grows in at the centre, under a sky
// of twinkling stars. Drawn with sprites and a text mesh in world units around the player's object,
// sized for an orthographic camera of size 5 looking at it; the intro jingle is its sound track.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "platform/video_player.h"

namespace lawh {

struct ArtRecipe;

class IntroClip : public VideoClip {
 public:
  static constexpr std::int64_t kFrameCount = 90;
  static constexpr double kFrameRate = 30;

  explicit IntroClip(AudioClipPtr jingle) : jingle_(std::move(jingle)) {}

  std::int64_t frameCount() const override { return kFrameCount; }
  double frameRate() const override { return kFrameRate; }
  AudioClipPtr soundTrack() const override { return jingle_; }
  std::unique_ptr<VideoFrames> open(Object& screen) const override;
  // The pictures the intro draws in code, for the build to paint ahead.
  static std::vector<ArtRecipe> art();

 private:
  AudioClipPtr jingle_;
};

}  // namespace lawh
