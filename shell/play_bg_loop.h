#pragma once

// Plays a scene's background loop on the music channel (0) at 0.35, when the scene starts and again
// whenever PlayLoop() is called (the level map restarts its loop on the way back from an activity).

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace lawh {

class PlayBGLoop : public Component {
 public:
  static constexpr float kVolume = 0.35f;

  AudioClipPtr LoopClip;  // editor field

  void start() override { PlayLoop(); }
  void PlayLoop();
};

}  // namespace lawh
