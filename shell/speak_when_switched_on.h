#pragma once

// Speaks its clip once each time its toggle is switched on: while the toggle is off it re-arms; when it
// is on, armed and has a clip, it plays `clip` on its own audio source and disarms. It starts armed.
// It sits on the object of its toggle. Editor fields are filled after the component is added, so what
// happens "at creation" runs at start().

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class AudioSource;
class Toggle;

class SpeakWhenSwitchedOn : public Component {
 public:
  AudioClipPtr clip;  // editor field
  int num = 0;        // editor field; the component itself does not read it

  void awake() override;  // adds its own audio source
  void start() override;
  void update() override;

 private:
  Ref<Toggle> toggle_;
  Ref<AudioSource> source_;
  bool armed_ = true;
};

}  // namespace lawh
