#pragma once

// A second mute button of its own look, for menus: it mutes or unmutes the music channel (the first
// audio source of the sound manager's object, channel 0) and flips the manager's isSoundMuted, swapping
// its two images as the manager's own button does. The scene wires its button to OnMuteClick().

#include "engine/component.h"
#include "engine/ref.h"

namespace lawh {

class AudioSource;
class Object;

class MenuSoundManager : public Component {
 public:
  Ref<Object> MuteImg;    // editor field: shown while the music plays
  Ref<Object> UnMuteImg;  // editor field: shown while the music is muted

  void start() override;
  void OnMuteClick();

 private:
  Ref<AudioSource> music_;
};

}  // namespace lawh
