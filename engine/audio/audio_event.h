#pragma once

#include <cstdint>
#include <string>

namespace lawh {

// Identifies one source of an AudioMixer. Ids are never reused, so a stale id is harmless.
using AudioSourceId = std::uint32_t;

// A change the main thread made to a source, as the mixer reports it to its listener.
struct AudioEvent {
  enum class Kind { Play, Stop, Pause, Resume, Mute, Unmute, Volume, Pitch };

  Kind kind;
  AudioSourceId source;
  std::string clip;  // name of the source's clip; empty when it has none
  float volume;      // 0..1, after the change
  float pitch;       // playback speed factor, after the change
  bool loop;
};

const char* toString(AudioEvent::Kind kind);

}  // namespace lawh
