// The splash opens "MainMenu" when the intro has shown its last frame, checked on the fixed-rate step,
// and at once when there is no intro to wait for.
#include "shell/splash_delay.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app_services.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "platform/video_player.h"

namespace lawh {
namespace {

// Half a second: 5 frames at 10 per second.
class ShortClip : public VideoClip {
 public:
  std::int64_t frameCount() const override { return 5; }
  double frameRate() const override { return 10; }
  std::unique_ptr<VideoFrames> open(Object&) const override {
    struct Nothing : VideoFrames {
      void show(std::int64_t) override {}
    };
    return std::make_unique<Nothing>();
  }
};

class SplashDelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.engine().registerScene("MainMenu", [](Scene&) {});
  }
  void startSplash(std::shared_ptr<const VideoClip> clip) {
    run_.engine().registerScene("Splash", [clip](Scene& s) {
      auto& player = s.create("VideoPlayer").add<VideoPlayer>();
      player.clip = clip;
      s.create("Splash").add<SplashDelay>().videoPlayer = &player;
    });
    run_.start("Splash");
  }
  bool onMainMenu() { return run_.engine().activeSceneName() == "MainMenu"; }
  VideoPlayer& video() { return *run_.find("VideoPlayer")->get<VideoPlayer>(); }

  HeadlessRunner run_;
};

TEST_F(SplashDelayTest, KeepsTheScreenAwake) {
  startSplash(std::make_shared<ShortClip>());
  EXPECT_TRUE(dynamic_cast<HeadlessAppServices&>(run_.engine().app()).neverSleep());
}

TEST_F(SplashDelayTest, OpensTheMainMenuOnTheFixedStepAfterTheVideosLastFrame) {
  startSplash(std::make_shared<ShortClip>());
  ASSERT_TRUE(run_.stepUntil([&] { return video().frame() == video().frameCount(); }, 60));
  EXPECT_GE(video().time(), 0.5);
  EXPECT_FALSE(onMainMenu());
  // The check runs on the next fixed-rate step (50 per second): within two frames of 1/60 s.
  run_.step(2);
  EXPECT_TRUE(onMainMenu());
}

TEST_F(SplashDelayTest, WaitsForAFixedStepWhileGameTimeStands) {
  startSplash(std::make_shared<ShortClip>());
  run_.engine().setTimeScale(0);  // no fixed steps; the video runs on the clock and ends
  run_.stepSeconds(1.0f);
  EXPECT_EQ(video().frame(), video().frameCount());
  EXPECT_FALSE(onMainMenu());
  run_.engine().setTimeScale(1);
  run_.step(2);
  EXPECT_TRUE(onMainMenu());
}

TEST_F(SplashDelayTest, WithoutAClipOpensTheMainMenuAtOnce) {
  startSplash(nullptr);
  run_.step();  // the splash's first fixed step
  EXPECT_TRUE(onMainMenu());
}

}  // namespace
}  // namespace lawh
