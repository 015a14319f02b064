#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_event.h"
#include "engine/audio/audio_mixer.h"

namespace lawh {

// One change to a source, stamped with the game time at which it happened.
struct RecordedAudioEvent : AudioEvent {
  double time;  // seconds of game time: the sum of every update() before the change
};

// The headless backend: nothing is heard. update(seconds) moves every source on by exactly that much
// game time, so clip ends and loops fall on the frames where they would be heard, and every change to
// a source is recorded, so tests can ask which clip played on which source at which volume and pitch.
class RecordingAudioBackend final : public AudioBackend {
 public:
  RecordingAudioBackend();

  AudioMixer& mixer() override { return mixer_; }
  void update(double seconds) override;

  double time() const { return time_; }  // seconds of game time so far
  // Every change in the order it happened.
  const std::vector<RecordedAudioEvent>& events() const { return events_; }
  // The changes of one kind, optionally on one source only, in order.
  std::vector<RecordedAudioEvent> eventsOf(AudioEvent::Kind kind,
                                           std::optional<AudioSourceId> source = std::nullopt) const;
  // The latest play on `source`, if any.
  std::optional<RecordedAudioEvent> lastPlay(AudioSourceId source) const;
  void clearEvents() { events_.clear(); }

 private:
  AudioMixer mixer_;
  double time_ = 0;
  std::vector<RecordedAudioEvent> events_;
};

}  // namespace lawh
