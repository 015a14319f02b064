/*
 * Keeps a log of what its own mixer does. The listener set in the constructor stamps each event
 * with time_ and appends it to events_, and the queries only read that list.
 */
#include "engine/audio/recording_audio_backend.h"

#include <algorithm>

namespace lawh {

RecordingAudioBackend::RecordingAudioBackend() {
  // The listener holds `this`, so the backend must stay at the address it was constructed at.
  mixer_.setListener([this](const AudioEvent& event) { events_.push_back({event, time_}); });
}

void RecordingAudioBackend::update(double seconds) {
  // Advances before adding to time_, so events raised inside carry the time before this step: in a
  // second update of 0.5 they get 0.5, not 1.0.
  mixer_.advance(seconds);
  time_ += seconds;
}

std::vector<RecordedAudioEvent> RecordingAudioBackend::eventsOf(AudioEvent::Kind kind,
                                                                std::optional<AudioSourceId> source) const {
  std::vector<RecordedAudioEvent> found;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(found), [&](const RecordedAudioEvent& e) {
    return e.kind == kind && (!source || e.source == *source);
  });
  return found;
}

std::optional<RecordedAudioEvent> RecordingAudioBackend::lastPlay(AudioSourceId source) const {
  auto it = std::find_if(events_.rbegin(), events_.rend(), [source](const RecordedAudioEvent& e) {
    return e.kind == AudioEvent::Kind::Play && e.source == source;
  });
  if (it == events_.rend()) return std::nullopt;
  return *it;
}

}  // namespace lawh
