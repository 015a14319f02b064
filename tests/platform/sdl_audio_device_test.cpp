#include "platform/sdl_audio_device.h"

#include "engine/log.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lawh {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

AudioClipPtr level(float value, int frames) {
  return std::make_shared<const AudioClip>("level", 8000, 1, std::vector<float>(frames, value));
}

TEST(SdlAudioDevice, OpensTheDummyDriverAndPlaysThroughIt) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlAudioDevice device;
  ASSERT_TRUE(device.isOpen());
  EXPECT_GT(device.outputRate(), 0);

  AudioSourceId source = device.mixer().createSource();
  device.mixer().setClip(source, level(0.5f, 8000 * 60));
  device.mixer().setLoop(source, true);
  device.mixer().play(source);
  // The device's thread moves the clip on by itself; update() leaves that to it.
  device.update(30);
  while (device.mixer().position(source) == 0) std::this_thread::yield();
  EXPECT_LT(device.mixer().position(source), 30);
  // Closing while the clip still plays must join the device's thread cleanly.
}

TEST(SdlAudioDevice, FeedsTheMixersStereoOutputToTheDevice) {
  const TempFolder folder("lawh-disk-audio");
  const std::filesystem::path file = folder.path() / "out.raw";
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
    ScopedEnv noDelay("SDL_DISKAUDIODELAY", "0");
    SdlAudioDevice device(nullptr, 8000, 256);
    ASSERT_TRUE(device.isOpen());
    AudioSourceId source = device.mixer().createSource();
    device.mixer().setClip(source, level(0.25f, 8000));
    device.mixer().play(source);
    // The disk driver runs far faster than real time: wait for its thread to play the clip through.
    while (device.mixer().isPlaying(source)) std::this_thread::yield();
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));

  // At the device's own rate every output frame is one clip frame on both sides.
  const auto heard = std::count(samples.begin(), samples.end(), 0.25f);
  EXPECT_EQ(heard, 2 * 8000);
}

TEST(SdlAudioDevice, FallsBackToSilenceWhenNoDriverOpens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Log log;
  SdlAudioDevice device(&log);
  EXPECT_FALSE(device.isOpen());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("running without sound"));

  // Silent, playback still takes its time and ends.
  AudioSourceId source = device.mixer().createSource();
  device.mixer().setClip(source, level(0.5f, 4000));
  device.mixer().play(source);
  device.update(0.25);
  EXPECT_TRUE(device.mixer().isPlaying(source));
  device.update(0.25);
  EXPECT_FALSE(device.mixer().isPlaying(source));
}

}  // namespace
}  // namespace lawh
