#pragma once

// The one sound manager: every app sound goes through its numbered channels, so a click never cuts
// the music and a new voice-over replaces the previous one. Its object survives scene changes
// (KeepInAllScenes with kTag); it also owns the main menu's mute button.
//
// Channels: NumOfAudioSources + 1 (8 by default), named by the kind of sound in SoundChannel.
//
// Reaching it: SoundManager::Instance(engine()).PlaySound(clip, SoundChannel::Clicks, 0.7f). Volumes are
// 0..1, pitch a speed factor, fades last kFadeSeconds of game time. An operation on a channel that does not
// exist logs one line and does nothing. A fade, or a PlaySound, on a channel replaces any fade still running
// there, so a fade-out that started earlier never stops the clip that replaced it.

#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "shell/sound_channel.h"

namespace lawh {

class AudioSource;
class Button;
class Object;
class Tween;

class SoundManager : public Component {
 public:
  static constexpr std::string_view kTag = "SoundManager";
  static constexpr float kFadeSeconds = 0.2f;

  // --- editor fields ---
  int NumOfAudioSources = 7;  // highest channel index; read once, when the channels are made
  Ref<Button> MuteBtn;        // the mute button (its object hidden until ShowMuteBtn)
  Ref<Object> MuteImg;        // its look while the music plays
  Ref<Object> UnMuteImg;      // its look while the music is muted
  AudioClipPtr ClickMute;     // the button's click, played on the clicks channel at 0.7

  // The music channel is muted. Not stored: every app start begins unmuted.
  bool isSoundMuted = false;

  // The engine's sound manager: the one remembered, else the one found in the loaded scenes (the
  // surviving one first), else a bare one made in the persistent scene (logged), so callers never
  // need to check. Its channels exist when it returns.
  static SoundManager& Instance(Engine& engine);

  // Puts `clip` on the channel (replacing what played there), sets the pitch, then the music channel
  // fades in to `vol` and any other channel takes `vol` at once; then plays from the start.
  void PlaySound(AudioClipPtr clip, SoundChannel channel, float vol = 1, float pitch = 1);
  // Volume to 0, then a linear tween to `vol`.
  void FadeInAudSrc(SoundChannel channel, float vol);
  // A tween of the volume to 0; when it completes the channel stops. The volume stays 0 until the next
  // PlaySound on the channel.
  void FadeOutAudSrc(SoundChannel channel);
  void FadeoutAllSounds();
  void StopAudSrc(SoundChannel channel);
  void RestoreAudSrc(SoundChannel channel);  // plays the channel's clip again from the start
  void PauseAudioSrc(SoundChannel channel);
  void ResumeAudioSrc(SoundChannel channel);
  void MuteAudSrc(SoundChannel channel);
  void UnMuteAudSrc(SoundChannel channel);
  void ChangePitch(SoundChannel channel, float value);
  void MuteSounds();     // mutes the music channel and sets isSoundMuted
  void RestoreSounds();  // unmutes the music channel and clears isSoundMuted
  void Set_IsSoundMuted(bool flag) { isSoundMuted = flag; }
  // The mute button: the click, then the music channel only is muted or unmuted and the look swapped.
  void OnMuteClick();
  void ShowMuteBtn();

  // The channels, index 0 to NumOfAudioSources.
  const std::vector<Ref<AudioSource>>& Arr_AudioSrc() const { return channels_; }
  // One channel, or nullptr when it does not exist.
  AudioSource* channel(int index) const;
  AudioSource* channel(SoundChannel c) const { return channel(channelIndex(c)); }

  void start() override;

 private:
  void ensureChannels();
  AudioSource* channelOrLog(SoundChannel channel);
  Tween& tweenVolume(AudioSource& source, float to);

  static Ref<SoundManager> instance;

  std::vector<Ref<AudioSource>> channels_;
};

}  // namespace lawh
