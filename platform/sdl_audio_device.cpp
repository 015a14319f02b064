#include "platform/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/log.h"

namespace lawh {
namespace {

void fillBuffer(void* userdata, Uint8* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(userdata);
  const int frames = bytes / int(2 * sizeof(float));
  device->mixer().mix(reinterpret_cast<float*>(stream), frames, device->outputRate());
}

void reportSilence(Log* log, const char* what) {
  const std::string line = std::string(what) + " (" + SDL_GetError() + "); running without sound.";
  if (log) {
    log->write(line);
  } else {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "%s", line.c_str());
  }
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log* log, int sampleRate, int bufferFrames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reportSilence(log, "No audio driver");
    return;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = Uint16(bufferFrames);
  wanted.callback = fillBuffer;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Format and channel count are fixed (SDL converts for the hardware); the rate may follow the device.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    reportSilence(log, "No audio device");
    return;
  }
  outputRate_ = obtained.freq;  // set before the callback first runs: the device starts paused
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::update(double seconds) {
  if (!isOpen()) mixer_.advance(seconds);
}

}  // namespace lawh
