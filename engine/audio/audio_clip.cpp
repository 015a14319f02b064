/*
 * Takes over decoded samples after checking the rate and channel count that the clip's later
 * divisions rely on.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace lawh {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  if (sampleRate_ <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip: only mono or stereo");
  // Five stereo samples make 5 / 2 = 2 frames, so four are kept.
  samples_.resize(frames() * channels_);  // drop a trailing half frame
}

}  // namespace lawh
