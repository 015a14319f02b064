/*
 * Plays the app's sounds through a row of audio sources on one object, created the first time they
 * are needed. Callers get the manager from Instance, which also makes sure the sources exist; each
 * operation then looks its channel up through channelOrLog and gives up if there is none. Volume
 * changes over time are tweens tied to the source. PlaySound and both fades kill the running tween
 * before they touch the volume, so two fades do not compete for one source.
 */
#include "shell/sound_manager.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/set_active.h"
#include "engine/tween.h"

namespace lawh {

namespace {

constexpr float kMusicVolumeAtCreation = 0.3f;
constexpr float kVoiceOverVolumeAtCreation = 0.95f;
constexpr float kClickVolume = 0.7f;

// Prefers a manager in the persistent scene, because one in an ordinary scene goes away with that
// scene. Otherwise the first one found is taken.
SoundManager* findIn(Engine& engine) {
  auto all = engine.findComponents<SoundManager>();
  for (SoundManager* m : all)
    if (&m->object().scene() == &engine.persistentScene()) return m;
  return all.empty() ? nullptr : all.front();
}

// The editor fields keep their defaults here, so MuteBtn is empty and start() and ShowMuteBtn have
// no button to act on.
SoundManager& makeBare(Engine& engine) {
  engine.log().write("no sound manager in the loaded scenes: one without a mute button is made");
  Object& o = engine.persistentScene().create("SoundManager");
  o.setTag(std::string(SoundManager::kTag));
  return o.add<SoundManager>();
}

}  // namespace

Ref<SoundManager> SoundManager::instance;

SoundManager& SoundManager::Instance(Engine& engine) {
  SoundManager* found = instance.get();
  // The remembered manager is replaced when it is gone, when its object is destroyed, or when it
  // belongs to another engine, since the static reference is shared by all engines in the process.
  if (!found || &found->engine() != &engine || found->object().destroyed()) {
    found = findIn(engine);
    if (!found) found = &makeBare(engine);
    instance = found;
  }
  // A caller may come before start() has run, so the channels are made here as well.
  found->ensureChannels();
  return *found;
}

void SoundManager::start() {
  // A copy that KeepInAllScenes has just destroyed never sets itself up.
  if (object().destroyed()) return;
  ensureChannels();
  if (Button* button = MuteBtn.get()) {
    button->onClick.add(*this, &SoundManager::OnMuteClick);
  }
}

// Runs its body once; after that a change to NumOfAudioSources has no effect. The bound is
// inclusive, so 7 gives indexes 0 to 7. With a smaller value the higher channels are missing, and
// the setup below skips them.
void SoundManager::ensureChannels() {
  if (!channels_.empty()) return;
  for (int i = 0; i <= NumOfAudioSources; ++i) channels_.emplace_back(&object().add<AudioSource>());
  if (AudioSource* music = channel(SoundChannel::Music)) {
    music->setLoop(true);
    music->setVolume(kMusicVolumeAtCreation);
  }
  if (AudioSource* loops = channel(SoundChannel::DrawingLoop)) loops->setLoop(true);
  if (AudioSource* voice = channel(SoundChannel::VoiceOver)) voice->setVolume(kVoiceOverVolumeAtCreation);
}

AudioSource* SoundManager::channel(int index) const {
  if (index < 0 || index >= int(channels_.size())) return nullptr;
  return channels_[index].get();
}

AudioSource* SoundManager::channelOrLog(SoundChannel c) {
  ensureChannels();
  AudioSource* source = channel(c);
  if (!source) engine().log().write("sound manager: no channel " + std::to_string(channelIndex(c)));
  return source;
}

Tween& SoundManager::tweenVolume(AudioSource& source, float to) {
  // The tween belongs to the channel's source: it is dropped, uncalled, if the source goes first.
  AudioSource* s = &source;
  return engine().tweens().to(
      source, [s] { return s->volume(); }, [s](float v) { s->setVolume(v); }, to, kFadeSeconds);
}

// For example, PlaySound(clip, SoundChannel::Music, 0.5f) during a music fade-out drops that fade,
// sets the volume to 0 and starts the clip, which reaches 0.25 after 0.1 s and 0.5 after 0.2 s.
void SoundManager::PlaySound(AudioClipPtr clip, SoundChannel channel, float vol, float pitch) {
  AudioSource* source = channelOrLog(channel);
  if (!source) return;
  // The channels other than music do not pass through FadeInAudSrc, so an old fade-out has to be
  // dropped here or it would silence and stop the new clip.
  engine().tweens().killTarget(*source);
  source->setClip(std::move(clip));
  source->setPitch(pitch);
  if (channel == SoundChannel::Music) {
    FadeInAudSrc(channel, vol);
  } else {
    source->setVolume(vol);
  }
  source->play();
}

void SoundManager::FadeInAudSrc(SoundChannel channel, float vol) {
  AudioSource* source = channelOrLog(channel);
  if (!source) return;
  engine().tweens().killTarget(*source);
  source->setVolume(0);
  tweenVolume(*source, vol).setEase(Ease::Linear);
}

void SoundManager::FadeOutAudSrc(SoundChannel channel) {
  AudioSource* source = channelOrLog(channel);
  if (!source) return;
  engine().tweens().killTarget(*source);
  // The stop hangs on completion, so a fade killed halfway leaves the channel playing.
  tweenVolume(*source, 0).onComplete([source] { source->stop(); });
}

// The size check keeps missing channels out of the log; before any channel is made, nothing
// happens.
void SoundManager::FadeoutAllSounds() {
  for (int i = 0; i <= NumOfAudioSources && i < int(channels_.size()); ++i) FadeOutAudSrc(SoundChannel(i));
}

void SoundManager::StopAudSrc(SoundChannel channel) {
  if (AudioSource* s = channelOrLog(channel)) s->stop();
}

// The volume is left alone: after a finished fade-out it is still 0, and the clip stays inaudible
// until something raises it.
void SoundManager::RestoreAudSrc(SoundChannel channel) {
  if (AudioSource* s = channelOrLog(channel)) s->play();
}

void SoundManager::PauseAudioSrc(SoundChannel channel) {
  if (AudioSource* s = channelOrLog(channel)) s->pause();
}

void SoundManager::ResumeAudioSrc(SoundChannel channel) {
  if (AudioSource* s = channelOrLog(channel)) s->unpause();
}

void SoundManager::MuteAudSrc(SoundChannel channel) {
  if (AudioSource* s = channelOrLog(channel)) s->setMute(true);
}

void SoundManager::UnMuteAudSrc(SoundChannel channel) {
  if (AudioSource* s = channelOrLog(channel)) s->setMute(false);
}

void SoundManager::ChangePitch(SoundChannel channel, float value) {
  if (AudioSource* s = channelOrLog(channel)) s->setPitch(value);
}

// Uses the source's mute switch, which PlaySound does not touch, so music started while muted
// stays muted.
void SoundManager::MuteSounds() {
  MuteAudSrc(SoundChannel::Music);
  isSoundMuted = true;
}

void SoundManager::RestoreSounds() {
  UnMuteAudSrc(SoundChannel::Music);
  isSoundMuted = false;
}

void SoundManager::OnMuteClick() {
  PlaySound(ClickMute, SoundChannel::Clicks, kClickVolume);
  // Both images are set from the flag before it flips. While the music plays the flag is false, so
  // MuteImg is hidden and UnMuteImg shown, and then MuteSounds sets the flag.
  setActive(MuteImg, isSoundMuted);
  setActive(UnMuteImg, !isSoundMuted);
  if (isSoundMuted) {
    RestoreSounds();
  } else {
    MuteSounds();
  }
}

void SoundManager::ShowMuteBtn() {
  if (Button* button = MuteBtn.get()) button->object().setActive(true);
}

}  // namespace lawh
