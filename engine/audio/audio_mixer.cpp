/*
 * Keeps a list of sources, each a clip with a fractional position, and moves the playing ones on
 * either by rendering them into a buffer or by time alone. Setters go through change() and getters
 * through query(), which take the mutex and look the source up by id. Events are copied under the
 * lock but delivered after it is released. Rendering and silent advancing share wrapOrStop(), so a
 * clip's end is handled by the same rule in both.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lawh {
namespace {

// Positions this close to a clip's end count as the end, so that clip lengths add up exactly in
// game-time steps despite rounding (1/60 s is not exact in binary).
constexpr double kEndTolerance = 1e-6;  // clip frames

using Kind = AudioEvent::Kind;

}  // namespace

// The caller must hold the mutex, and may use the pointer only until sources_ next grows or
// shrinks, since either can move the elements.
AudioMixer::Source* AudioMixer::find(AudioSourceId id) {
  auto it = std::find_if(sources_.begin(), sources_.end(), [id](const Source& s) { return s.id == id; });
  return it == sources_.end() ? nullptr : &*it;
}

const AudioMixer::Source* AudioMixer::find(AudioSourceId id) const {
  return const_cast<AudioMixer*>(this)->find(id);
}

AudioEvent AudioMixer::eventOf(Kind kind, const Source& s) {
  return AudioEvent{kind, s.id, s.clip ? s.clip->name() : std::string(), s.volume, s.pitch, s.loop};
}

// Call it with the mutex released: a listener that calls back into the mixer would otherwise lock
// a non-recursive mutex twice.
void AudioMixer::notify(const std::optional<AudioEvent>& event) const {
  if (event && listener_) listener_(*event);
}

// The edit returns the kind of event to report, or nullopt when nothing worth reporting changed.
// The event copies the source's values while locked, so it stays valid whatever happens to the
// source afterwards.
template <class Edit>
void AudioMixer::change(AudioSourceId id, Edit&& edit) {
  std::optional<AudioEvent> event;
  {
    std::lock_guard lock(mutex_);
    Source* s = find(id);
    if (!s) return;
    if (std::optional<Kind> kind = edit(*s)) event = eventOf(*kind, *s);
  }
  notify(event);
}

// The result is returned by value, so nothing refers into sources_ once the lock is gone.
template <class Value, class Read>
Value AudioMixer::query(AudioSourceId id, Value fallback, Read&& read) const {
  std::lock_guard lock(mutex_);
  const Source* s = find(id);
  return s ? read(*s) : fallback;
}

AudioSourceId AudioMixer::createSource() {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and count up, whatever has been destroyed in between.
  sources_.emplace_back().id = nextId_;
  return nextId_++;
}

void AudioMixer::destroySource(AudioSourceId id) {
  std::optional<AudioEvent> stopped;
  AudioClipPtr released;  // freed here, after the lock, never on the audio thread
  {
    std::lock_guard lock(mutex_);
    Source* s = find(id);
    if (!s) return;
    // Built before the clip is moved out below, so that the event still names it.
    if (s->state != State::Stopped) stopped = eventOf(Kind::Stop, *s);
    released = std::move(s->clip);
    sources_.erase(sources_.begin() + (s - sources_.data()));
  }
  notify(stopped);
}

void AudioMixer::setClip(AudioSourceId id, AudioClipPtr clip) {
  std::optional<AudioEvent> stopped;
  AudioClipPtr released;
  {
    std::lock_guard lock(mutex_);
    Source* s = find(id);
    // Setting the clip the source already has leaves it playing at its position.
    if (!s || s->clip == clip) return;
    // The event must be made before the exchange to carry the old clip's name.
    if (s->state != State::Stopped) stopped = eventOf(Kind::Stop, *s);
    released = std::exchange(s->clip, std::move(clip));
    s->state = State::Stopped;
    s->frame = 0;
  }
  notify(stopped);
}

void AudioMixer::setVolume(AudioSourceId id, float volume) {
  volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN too becomes silence
  change(id, [volume](Source& s) -> std::optional<Kind> {
    if (s.volume == volume) return std::nullopt;
    s.volume = volume;
    return Kind::Volume;
  });
}

void AudioMixer::setPitch(AudioSourceId id, float pitch) {
  pitch = pitch > 0 ? pitch : 0.0f;  // no backwards play; NaN holds still
  change(id, [pitch](Source& s) -> std::optional<Kind> {
    if (s.pitch == pitch) return std::nullopt;
    s.pitch = pitch;
    return Kind::Pitch;
  });
}

// Takes effect when the position next reaches the clip's end, and reports no event.
void AudioMixer::setLoop(AudioSourceId id, bool loop) {
  change(id, [loop](Source& s) -> std::optional<Kind> {
    s.loop = loop;
    return std::nullopt;
  });
}

void AudioMixer::setMute(AudioSourceId id, bool muted) {
  change(id, [muted](Source& s) -> std::optional<Kind> {
    if (s.muted == muted) return std::nullopt;
    s.muted = muted;
    return muted ? Kind::Mute : Kind::Unmute;
  });
}

// Refusing a source without a clip, together with setClip() stopping the source, ensures that a
// Playing source has a clip; renderSource() and advance() use it unchecked.
void AudioMixer::play(AudioSourceId id) {
  change(id, [](Source& s) -> std::optional<Kind> {
    if (!s.clip) return std::nullopt;
    s.state = State::Playing;
    s.frame = 0;
    return Kind::Play;
  });
}

void AudioMixer::stop(AudioSourceId id) {
  change(id, [](Source& s) -> std::optional<Kind> {
    if (s.state == State::Stopped) return std::nullopt;
    s.state = State::Stopped;
    s.frame = 0;
    return Kind::Stop;
  });
}

void AudioMixer::pause(AudioSourceId id) {
  change(id, [](Source& s) -> std::optional<Kind> {
    if (s.state != State::Playing) return std::nullopt;
    s.state = State::Paused;
    return Kind::Pause;
  });
}

void AudioMixer::resume(AudioSourceId id) {
  change(id, [](Source& s) -> std::optional<Kind> {
    if (s.state != State::Paused) return std::nullopt;
    s.state = State::Playing;
    return Kind::Resume;
  });
}

AudioClipPtr AudioMixer::clip(AudioSourceId id) const {
  return query(id, AudioClipPtr(), [](const Source& s) { return s.clip; });
}
float AudioMixer::volume(AudioSourceId id) const {
  return query(id, 1.0f, [](const Source& s) { return s.volume; });
}
float AudioMixer::pitch(AudioSourceId id) const {
  return query(id, 1.0f, [](const Source& s) { return s.pitch; });
}
bool AudioMixer::loops(AudioSourceId id) const {
  return query(id, false, [](const Source& s) { return s.loop; });
}
bool AudioMixer::isMuted(AudioSourceId id) const {
  return query(id, false, [](const Source& s) { return s.muted; });
}
bool AudioMixer::isPlaying(AudioSourceId id) const {
  return query(id, false, [](const Source& s) { return s.state == State::Playing; });
}
bool AudioMixer::isPaused(AudioSourceId id) const {
  return query(id, false, [](const Source& s) { return s.state == State::Paused; });
}
// Frame 22050 of a 44100 Hz clip is 0.5 s, whatever the pitch.
double AudioMixer::position(AudioSourceId id) const {
  return query(id, 0.0, [](const Source& s) { return s.clip ? s.frame / s.clip->sampleRate() : 0.0; });
}

// Needs no lock because master_ is atomic; NaN gives silence, and no event is reported.
void AudioMixer::setMasterVolume(float volume) {
  master_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

void AudioMixer::setListener(Listener listener) {
  listener_ = std::move(listener);
}

// A looping 100-frame clip at frame 250.5 goes on at 50.5, keeping the overshoot so that the loop
// stays in time. Reaching the end here reports no event to the listener.
bool AudioMixer::wrapOrStop(Source& s) {
  const double length = double(s.clip->frames());
  if (s.frame < length - kEndTolerance) return false;
  // An empty clip stops even when looping, as fmod by zero would make the position NaN.
  if (s.loop && length > 0) {
    s.frame = std::fmod(s.frame, length);
    // A position just short of the end, within the tolerance, survives fmod unchanged and must be
    // set to the start here.
    if (s.frame >= length - kEndTolerance) s.frame = 0;
    return false;
  }
  s.state = State::Stopped;
  s.frame = 0;
  return true;
}

void AudioMixer::renderSource(Source& s, float* out, int frames, int outputRate) {
  if (wrapOrStop(s)) return;  // an empty clip ends at once
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves by 0.5.
  const double step = double(s.pitch) * s.clip->sampleRate() / outputRate;
  // An unheard source takes the whole buffer in one step; fmod copes with several laps at once.
  if (s.muted || s.volume == 0) {
    s.frame += step * frames;
    wrapOrStop(s);
    return;
  }
  const float* data = s.clip->samples().data();
  const std::size_t length = s.clip->frames();
  const int channels = s.clip->channels();
  for (int i = 0; i < frames; ++i) {
    // Linear interpolation between the two clip frames around the position.
    const std::size_t a = std::size_t(s.frame);
    // After the last frame a loop blends into its first, while a clip that ends holds its last.
    // The position is below the length here, because wrapOrStop() ran before the loop and runs
    // after each step.
    const std::size_t b = a + 1 < length ? a + 1 : (s.loop ? 0 : a);
    const float t = float(s.frame - double(a));
    const float* fa = data + a * channels;
    const float* fb = data + b * channels;
    const float left = fa[0] + (fb[0] - fa[0]) * t;
    const float right = channels == 2 ? fa[1] + (fb[1] - fa[1]) * t : left;
    // Adds to what earlier sources wrote, so mix() must zero the buffer first.
    out[2 * i] += left * s.volume;
    out[2 * i + 1] += right * s.volume;
    s.frame += step;
    // A clip that ends in mid-buffer adds nothing to the remaining frames.
    if (wrapOrStop(s)) return;
  }
}

void AudioMixer::mix(float* out, int frames, int outputRate) {
  std::fill(out, out + 2 * std::size_t(frames), 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (Source& s : sources_) {
      if (s.state == State::Playing) renderSource(s, out, frames, outputRate);
    }
  }
  // Several loud sources can add up past full scale; clip rather than wrap in the device's format.
  const float master = master_;
  // Scaling comes before clamping: a sum of 1.5 at master volume 0.5 becomes 0.75 and is not
  // clipped.
  std::for_each(out, out + 2 * std::size_t(frames),
                [master](float& v) { v = std::clamp(v * master, -1.0f, 1.0f); });
}

void AudioMixer::advance(double seconds) {
  std::lock_guard lock(mutex_);
  for (Source& s : sources_) {
    if (s.state != State::Playing) continue;
    // A step of 1/60 s at pitch 1 moves a 44100 Hz clip by 735 frames. Muted sources move too, as
    // they do in renderSource().
    s.frame += seconds * s.pitch * s.clip->sampleRate();
    wrapOrStop(s);
  }
}

}  // namespace lawh
