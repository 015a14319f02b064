#pragma once

// The one sound manager: every app sound goes through its numbered channels, so a click never cuts
// the music and a new voice-over replaces the previous one. Its object survives scene changes
// (KeepInAllScenes with kTag); it also owns the main menu's mute button.
//
// Channel plan (NumOfAudioSources + 1 channels, 8 by default), which every caller follows:
//   0  loops, volume 0.3 at creation: background music (menu 0.5, level map 0.35, tracing 0.7)
//   1  taps and clicks (0.7)
//   2  short effects: swipe, sparkle, menu slide, balloon pop, gallery voices, win jingle
//   3  word and animal voices, camera shutter, story effects
//   4  volume 0.95 at creation: voice-overs (planet names, greetings, tips, picture voice, narration)
//   5  loops: drawing and chalk sounds, second story loop
//   6  the dragging sound of guided tracing
//   7  no caller
//
// Reaching it: SoundManager::Instance(engine()).PlaySound(clip, 1, 0.7f). Volumes are 0..1, pitch a
// speed factor, fades last kFadeSeconds of game time. An operation on a channel that does not exist
// logs one line and does nothing. A fade, or a PlaySound, on a channel replaces any fade still running
// there, so a fade-out that started earlier never stops the clip that replaced it.

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/ref.h"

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
  AudioClipPtr ClickMute;     // the button's click, played on channel 1 at 0.7

  // The music (channel 0) is muted. Not stored: every app start begins unmuted.
  bool isSoundMuted = false;

  // The engine's sound manager: the one remembered, else the one found in the loaded scenes (the
  // surviving one first), else a bare one made in the persistent scene (logged), so callers never
  // need to check. Its channels exist when it returns.
  static SoundManager& Instance(Engine& engine);

  // Puts `clip` on the channel (replacing what played there), sets the pitch, then channel 0 fades in
  // to `vol` and any other channel takes `vol` at once; then plays from the start.
  void PlaySound(AudioClipPtr clip, int channel, float vol = 1, float pitch = 1);
  // Volume to 0, then a linear tween to `vol`.
  void FadeInAudSrc(int channel, float vol);
  // A tween of the volume to 0; when it completes the channel stops. The volume stays 0 until the next
  // PlaySound on the channel.
  void FadeOutAudSrc(int channel);
  void FadeoutAllSounds();
  void StopAudSrc(int channel);
  void RestoreAudSrc(int channel);  // plays the channel's clip again from the start
  void PauseAudioSrc(int channel);
  void ResumeAudioSrc(int channel);
  void MuteAudSrc(int channel);
  void UnMuteAudSrc(int channel);
  void ChangePitch(int channel, float value);
  void MuteSounds();     // mutes channel 0 and sets isSoundMuted
  void RestoreSounds();  // unmutes channel 0 and clears isSoundMuted
  void Set_IsSoundMuted(bool flag) { isSoundMuted = flag; }
  // The mute button: the click, then the music channel only is muted or unmuted and the look swapped.
  void OnMuteClick();
  void ShowMuteBtn();

  // The channels, index 0 to NumOfAudioSources.
  const std::vector<Ref<AudioSource>>& Arr_AudioSrc() const { return channels_; }
  // One channel, or nullptr when it does not exist.
  AudioSource* channel(int index) const;

  void start() override;

 private:
  void ensureChannels();
  AudioSource* channelOrLog(int index);
  Tween& tweenVolume(AudioSource& source, float to);

  static Ref<SoundManager> instance;

  std::vector<Ref<AudioSource>> channels_;
};

}  // namespace lawh
