#pragma once

// A sound source on an object: one source of the engine's audio mixer (engine.audio().mixer()),
// created with the component and destroyed with it.
//
// Units as the mixer's: volume 0..1, pitch a speed factor (1 = as recorded), time in seconds into the
// clip. A fresh source has no clip, volume 1, pitch 1, no loop, not muted, and is stopped. Setting a
// clip stops the source and rewinds it (as the mixer does); play() starts the clip from its start.
// A source whose object is inactive (or that is disabled) is silent: switching it off stops it, and
// play() does nothing until it is on again. Main thread only, like every component. The engine's audio
// backend must be set before the first source is made: ids belong to one mixer.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_event.h"
#include "engine/component.h"

namespace lawh {

class AudioMixer;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  AudioClipPtr clip() const;
  void setClip(AudioClipPtr clip);
  float volume() const;
  void setVolume(float volume);
  float pitch() const;
  void setPitch(float pitch);
  bool loop() const;
  void setLoop(bool loop);
  bool mute() const;
  void setMute(bool muted);

  void play();     // from the clip's start, also when playing or paused; nothing while switched off
  void stop();     // and rewind
  void pause();    // holds the position
  void unpause();  // continues from it
  bool isPlaying() const;
  bool isPaused() const;
  double time() const;

  // The mixer source behind this component, for tests that read the recording audio backend.
  AudioSourceId sourceId() const;

  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioMixer& mixer() const;
  // The source is made on first use, so a component on an inactive object works too.
  AudioSourceId id() const;
  void release();

  mutable AudioSourceId id_ = 0;
};

}  // namespace lawh
