#include "shell/sound_manager.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace lawh {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kClickChannel = 1;
constexpr int kVoiceOverChannel = 4;
constexpr int kLoopingEffectsChannel = 5;
constexpr float kMusicVolumeAtCreation = 0.3f;
constexpr float kVoiceOverVolumeAtCreation = 0.95f;
constexpr float kClickVolume = 0.7f;

SoundManager* findIn(Engine& engine) {
  auto all = engine.findComponents<SoundManager>();
  for (SoundManager* m : all)
    if (&m->object().scene() == &engine.persistentScene()) return m;
  return all.empty() ? nullptr : all.front();
}

SoundManager& makeBare(Engine& engine) {
  engine.log().write("no sound manager in the loaded scenes: one without a mute button is made");
  Object& o = engine.persistentScene().create("SoundManager");
  o.setTag(std::string(SoundManager::kTag));
  return o.add<SoundManager>();
}

void setActive(const Ref<Object>& o, bool active) {
  if (o) o->setActive(active);
}

}  // namespace

Ref<SoundManager> SoundManager::instance;

SoundManager& SoundManager::Instance(Engine& engine) {
  SoundManager* found = instance.get();
  if (!found || &found->engine() != &engine || found->object().destroyed()) {
    found = findIn(engine);
    if (!found) found = &makeBare(engine);
    instance = found;
  }
  found->ensureChannels();
  return *found;
}

void SoundManager::start() {
  // A copy that KeepInAllScenes has just destroyed never sets itself up.
  if (object().destroyed()) return;
  ensureChannels();
  if (Button* button = MuteBtn.get()) {
    button->onClick.add([self = Ref<SoundManager>(this)] {
      if (self) self->OnMuteClick();
    });
  }
}

void SoundManager::ensureChannels() {
  if (!channels_.empty()) return;
  for (int i = 0; i <= NumOfAudioSources; ++i) channels_.emplace_back(&object().add<AudioSource>());
  if (AudioSource* music = channel(kMusicChannel)) {
    music->setLoop(true);
    music->setVolume(kMusicVolumeAtCreation);
  }
  if (AudioSource* loops = channel(kLoopingEffectsChannel)) loops->setLoop(true);
  if (AudioSource* voice = channel(kVoiceOverChannel)) voice->setVolume(kVoiceOverVolumeAtCreation);
}

AudioSource* SoundManager::channel(int index) const {
  if (index < 0 || index >= int(channels_.size())) return nullptr;
  return channels_[index].get();
}

AudioSource* SoundManager::channelOrLog(int index) {
  ensureChannels();
  AudioSource* source = channel(index);
  if (!source) engine().log().write("sound manager: no channel " + std::to_string(index));
  return source;
}

Tween& SoundManager::tweenVolume(AudioSource& source, float to) {
  // The tween belongs to the channel's source: it is dropped, uncalled, if the source goes first.
  AudioSource* s = &source;
  return engine().tweens().to(
      source, [s] { return s->volume(); }, [s](float v) { s->setVolume(v); }, to, kFadeSeconds);
}

void SoundManager::PlaySound(AudioClipPtr clip, int index, float vol, float pitch) {
  AudioSource* source = channelOrLog(index);
  if (!source) return;
  engine().tweens().killTarget(*source);
  source->setClip(std::move(clip));
  source->setPitch(pitch);
  if (index == kMusicChannel) {
    FadeInAudSrc(index, vol);
  } else {
    source->setVolume(vol);
  }
  source->play();
}

void SoundManager::FadeInAudSrc(int index, float vol) {
  AudioSource* source = channelOrLog(index);
  if (!source) return;
  engine().tweens().killTarget(*source);
  source->setVolume(0);
  tweenVolume(*source, vol).setEase(Ease::Linear);
}

void SoundManager::FadeOutAudSrc(int index) {
  AudioSource* source = channelOrLog(index);
  if (!source) return;
  engine().tweens().killTarget(*source);
  tweenVolume(*source, 0).onComplete([source] { source->stop(); });
}

void SoundManager::FadeoutAllSounds() {
  for (int i = 0; i <= NumOfAudioSources && i < int(channels_.size()); ++i) FadeOutAudSrc(i);
}

void SoundManager::StopAudSrc(int index) {
  if (AudioSource* s = channelOrLog(index)) s->stop();
}

void SoundManager::RestoreAudSrc(int index) {
  if (AudioSource* s = channelOrLog(index)) s->play();
}

void SoundManager::PauseAudioSrc(int index) {
  if (AudioSource* s = channelOrLog(index)) s->pause();
}

void SoundManager::ResumeAudioSrc(int index) {
  if (AudioSource* s = channelOrLog(index)) s->unpause();
}

void SoundManager::MuteAudSrc(int index) {
  if (AudioSource* s = channelOrLog(index)) s->setMute(true);
}

void SoundManager::UnMuteAudSrc(int index) {
  if (AudioSource* s = channelOrLog(index)) s->setMute(false);
}

void SoundManager::ChangePitch(int index, float value) {
  if (AudioSource* s = channelOrLog(index)) s->setPitch(value);
}

void SoundManager::MuteSounds() {
  MuteAudSrc(kMusicChannel);
  isSoundMuted = true;
}

void SoundManager::RestoreSounds() {
  UnMuteAudSrc(kMusicChannel);
  isSoundMuted = false;
}

void SoundManager::OnMuteClick() {
  PlaySound(ClickMute, kClickChannel, kClickVolume);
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
