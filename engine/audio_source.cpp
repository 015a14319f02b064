/*
 * Passes each call on to the engine's mixer, under the id of one mixer source. The id is the only
 * state kept here; 0 means that no source exists yet. Settings and playback position are read back
 * from the mixer, so there is no copy to keep in step.
 */
#include "engine/audio_source.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"

namespace lawh {

AudioSource::~AudioSource() {
  // Needed besides onDestroy(), which is not called on a component that never woke, though a
  // getter or setter may have made its source.
  release();
}

void AudioSource::awake() {
  id();
}

void AudioSource::onDisable() {
  // Stopping also rewinds, and nothing restarts the clip when the component is enabled again; that
  // takes a new play().
  stop();
}

void AudioSource::onDestroy() {
  release();
}

AudioMixer& AudioSource::mixer() const {
  return engine().audio().mixer();
}

AudioSourceId AudioSource::id() const {
  // id_ is mutable so that const getters can create the source too.
  if (id_ == 0) id_ = mixer().createSource();
  return id_;
}

void AudioSource::release() {
  if (id_ == 0) return;
  mixer().destroySource(id_);
  // Clearing the id makes the second release(), from the destructor after onDestroy(), do nothing.
  id_ = 0;
}

AudioSourceId AudioSource::sourceId() const {
  return id();
}

AudioClipPtr AudioSource::clip() const {
  return mixer().clip(id());
}
void AudioSource::setClip(AudioClipPtr clip) {
  mixer().setClip(id(), std::move(clip));
}
float AudioSource::volume() const {
  return mixer().volume(id());
}
void AudioSource::setVolume(float volume) {
  mixer().setVolume(id(), volume);
}
float AudioSource::pitch() const {
  return mixer().pitch(id());
}
void AudioSource::setPitch(float pitch) {
  mixer().setPitch(id(), pitch);
}
bool AudioSource::loop() const {
  return mixer().loops(id());
}
void AudioSource::setLoop(bool loop) {
  mixer().setLoop(id(), loop);
}
bool AudioSource::mute() const {
  return mixer().isMuted(id());
}
void AudioSource::setMute(bool muted) {
  mixer().setMute(id(), muted);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  mixer().play(id());
}
void AudioSource::stop() {
  mixer().stop(id());
}
void AudioSource::pause() {
  mixer().pause(id());
}
void AudioSource::unpause() {
  mixer().resume(id());
}
bool AudioSource::isPlaying() const {
  return mixer().isPlaying(id());
}
bool AudioSource::isPaused() const {
  return mixer().isPaused(id());
}
double AudioSource::time() const {
  return mixer().position(id());
}

}  // namespace lawh
