#pragma once

#include <cstdint>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"

namespace lawh {

class Log;

// The sound card through SDL2: SDL's audio thread pulls stereo float frames from the mixer. When no
// device opens (no sound hardware, a driver that fails, SDL_AUDIODRIVER naming none), one line goes to
// the log (SDL's own when none is given) and the backend runs silent: update() then moves the sources on with
// game time, so playback still ends and loops as it would be heard. SDL_AUDIODRIVER=dummy or disk give a
// device without sound hardware.
class SdlAudioDevice final : public AudioBackend {
 public:
  // `sampleRate` in frames per second is a wish; the device may choose another (see outputRate()).
  // `bufferFrames` is the size of one callback's buffer: smaller is quicker to respond, costs more wake-ups.
  // `log`, when given, must outlive the constructor only.
  explicit SdlAudioDevice(Log* log = nullptr, int sampleRate = 48000, int bufferFrames = 1024);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  AudioMixer& mixer() override { return mixer_; }
  void update(double seconds) override;

  bool isOpen() const { return device_ != 0; }
  int outputRate() const { return outputRate_; }  // frames per second; 0 when silent

 private:
  // SDL's audio thread reads it until the destructor has closed the device.
  AudioMixer mixer_;
  bool subsystemStarted_ = false;
  std::uint32_t device_ = 0;
  int outputRate_ = 0;
};

}  // namespace lawh
