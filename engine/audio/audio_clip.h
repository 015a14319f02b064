#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lawh {

// A decoded sound: float samples in [-1, 1] at the clip's own sample rate, interleaved when stereo.
// Decoded once and shared read-only by every source that plays it (hold it as AudioClipPtr).
class AudioClip {
 public:
  // `channels` is 1 (mono) or 2 (stereo); `samples` holds frames * channels values.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // frames per second
  int channels() const { return channels_; }
  std::size_t frames() const { return samples_.size() / channels_; }
  double duration() const { return double(frames()) / sampleRate_; }  // seconds at pitch 1
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace lawh
