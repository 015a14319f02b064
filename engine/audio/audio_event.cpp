/*
 * Gives each kind of audio event a lower-case word.
 */
#include "engine/audio/audio_event.h"

namespace lawh {

const char* toString(AudioEvent::Kind kind) {
  switch (kind) {
    case AudioEvent::Kind::Play:
      return "play";
    case AudioEvent::Kind::Stop:
      return "stop";
    case AudioEvent::Kind::Pause:
      return "pause";
    case AudioEvent::Kind::Resume:
      return "resume";
    case AudioEvent::Kind::Mute:
      return "mute";
    case AudioEvent::Kind::Unmute:
      return "unmute";
    case AudioEvent::Kind::Volume:
      return "volume";
    case AudioEvent::Kind::Pitch:
      return "pitch";
  }
  // Reached only by a value that is no enumerator; with no default label, compilers can warn when
  // a new kind lacks its case.
  return "?";
}

}  // namespace lawh
