#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_event.h"

namespace lawh {

// Plays clips on numbered sources and mixes them into one stereo stream.
//
// Every operation but mix() belongs to the main thread; mix() runs on the audio device's thread. They
// share the sources under one mutex that mix() holds only while it renders one buffer; mix() never
// allocates or frees memory (clips are released on the main thread).
//
// Units: times in seconds, volumes 0..1 (clamped), pitch a speed factor >= 0 (1 = as recorded; 2 plays
// twice as fast and an octave higher, so the clip lasts half as long). Operations on an unknown id do
// nothing; queries on it answer as for a fresh source.
class AudioMixer {
 public:
  using Listener = std::function<void(const AudioEvent&)>;

  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // A fresh source: no clip, volume 1, pitch 1, no loop, not muted, stopped.
  AudioSourceId createSource();
  void destroySource(AudioSourceId id);

  // A new clip stops what the source was playing and rewinds it; play() starts the new one.
  void setClip(AudioSourceId id, AudioClipPtr clip);
  void setVolume(AudioSourceId id, float volume);
  void setPitch(AudioSourceId id, float pitch);
  void setLoop(AudioSourceId id, bool loop);
  // A muted source goes on advancing through its clip but is not heard.
  void setMute(AudioSourceId id, bool muted);

  // Plays the clip from its start (also when playing or paused). Does nothing without a clip.
  void play(AudioSourceId id);
  // Stops and rewinds to the start.
  void stop(AudioSourceId id);
  // Pause holds the position; resume continues from it. Each does nothing in the other states.
  void pause(AudioSourceId id);
  void resume(AudioSourceId id);

  // The volume of everything heard, 0..1 (clamped), applied over each source's own; 1 at first.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }

  AudioClipPtr clip(AudioSourceId id) const;
  float volume(AudioSourceId id) const;
  float pitch(AudioSourceId id) const;
  bool loops(AudioSourceId id) const;
  bool isMuted(AudioSourceId id) const;
  // True from play() until stop(), the clip's end (unless looping) or pause().
  bool isPlaying(AudioSourceId id) const;
  bool isPaused(AudioSourceId id) const;
  // Seconds into the clip (in the clip's own time: at pitch 2 it runs twice as fast as the wall clock).
  double position(AudioSourceId id) const;

  // Renders `frames` stereo frames (interleaved left, right) at `outputRate` frames per second into
  // `out` (2 * frames floats, overwritten), and moves every playing source on by that much.
  void mix(float* out, int frames, int outputRate);
  // Moves every playing source on by `seconds` without rendering, exactly as mix() would: for
  // backends that are not heard (headless runs, no sound device).
  void advance(double seconds);

  // Called on the main thread, after the change, for each play, stop, pause, resume, mute, unmute and
  // each change of volume or pitch. Stopping a stopped source, or setting the value a source already
  // has, is no change. Replacing the clip of a playing or paused source reports a stop.
  void setListener(Listener listener);

 private:
  enum class State { Stopped, Playing, Paused };
  struct Source {
    AudioSourceId id;
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool muted = false;
    State state = State::Stopped;
    double frame = 0;  // position in clip frames
  };

  Source* find(AudioSourceId id);
  const Source* find(AudioSourceId id) const;
  // Applies `edit` (Source& -> optional event kind) under the lock, then reports the event, if any.
  template <class Edit>
  void change(AudioSourceId id, Edit&& edit);
  template <class Value, class Read>
  Value query(AudioSourceId id, Value fallback, Read&& read) const;
  void notify(const std::optional<AudioEvent>& event) const;
  static AudioEvent eventOf(AudioEvent::Kind kind, const Source& s);
  static void renderSource(Source& s, float* out, int frames, int outputRate);
  // Wraps a looping source or stops one that ran past its clip's end; true when it stopped.
  static bool wrapOrStop(Source& s);

  mutable std::mutex mutex_;
  std::vector<Source> sources_;
  AudioSourceId nextId_ = 1;
  Listener listener_;
  std::atomic<float> master_ = 1;  // set on the main thread, read by the device's thread
};

}  // namespace lawh
