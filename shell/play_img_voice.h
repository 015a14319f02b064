#pragma once

// Says the picture's word 4.25 s after the activity opens: the clip at the letter activity controller's
// voice path followed by "/ImgVoice", on the voice-over channel (4) at 0.7. StopMethod() cancels a
// play that is still pending (the child left the activity first).

#include <functional>
#include <string>

#include "engine/component.h"

namespace lawh {

class PlayImgVoice : public Component {
 public:
  static constexpr float kDelaySeconds = 4.25f;
  static constexpr float kVolume = 0.7f;

  // Editor field: the letter activity controller, seen through the one thing read from it: its voice
  // path ("Voices/Letters/5"), read when the voice is due. The scene wires it to the controller.
  std::function<std::string()> voicePath;

  void start() override;
  void StopMethod();

 private:
  void playVoice();
};

}  // namespace lawh
