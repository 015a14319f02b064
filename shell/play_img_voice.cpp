#include "shell/play_img_voice.h"

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "shell/sound_manager.h"

namespace lawh {

namespace {
constexpr const char* kInvokeName = "PlayVoice";
}

void PlayImgVoice::start() {
  invoke(kInvokeName, kDelaySeconds, [this] { playVoice(); });
}

void PlayImgVoice::StopMethod() {
  cancelInvoke(kInvokeName);
}

void PlayImgVoice::playVoice() {
  if (!voicePath) return;
  auto clip = engine().resources().load<AudioClip>(voicePath() + "/ImgVoice");
  if (!clip) return;  // logged by the resources; the voice-over playing now is not cut for nothing
  SoundManager::Instance(engine()).PlaySound(clip, SoundChannel::VoiceOver, kVolume);
}

}  // namespace lawh
