// The video player: frames at the clip's rate, the last frame held at the end, loops, pause, the sound
// track on the player's own source.
#include "platform/video_player.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

// Ten frames at 20 per second (half a second), noting every frame it is asked to show.
class NotingClip : public VideoClip {
 public:
  std::int64_t frameCount() const override { return 10; }
  double frameRate() const override { return 20; }
  AudioClipPtr soundTrack() const override { return track; }
  std::unique_ptr<VideoFrames> open(Object& screen) const override {
    ++opened;
    screen.addChild("Picture");
    struct Noting : VideoFrames {
      // A local struct cannot reach the clip's members by itself, so it gets a pointer to the
      // clip's list; the clip must outlive the frames.
      std::vector<std::int64_t>* shown;
      void show(std::int64_t i) override { shown->push_back(i); }
    };
    auto frames = std::make_unique<Noting>();
    frames->shown = &shown;
    return frames;
  }

  AudioClipPtr track;
  // Mutable because open() is const, yet the tests count openings and shown frames.
  mutable std::vector<std::int64_t> shown;
  mutable int opened = 0;
};

class VideoPlayerTest : public ::testing::Test {
 protected:
  void start(bool looping = false, bool withTrack = false) {
    if (withTrack)
      clip_->track = std::make_shared<const AudioClip>("Jingle", 100, 1, std::vector<float>(50, 0.0f));
    // The clip is set while the scene is being built, before the player's start() runs in the
    // first step.
    run_.engine().registerScene("S", [this, looping](Scene& s) {
      auto& player = s.create("Video").add<VideoPlayer>();
      player.clip = clip_;
      player.isLooping = looping;
    });
    run_.start("S");
    run_.step();  // start(): the first frame is shown
  }
  VideoPlayer& player() { return *run_.find("Video")->get<VideoPlayer>(); }

  HeadlessRunner run_;
  std::shared_ptr<NotingClip> clip_ = std::make_shared<NotingClip>();
};

TEST_F(VideoPlayerTest, ShowsEachFrameAtTheClipsRateAndBuildsItsPicturesOnce) {
  start();
  EXPECT_TRUE(player().isPlaying());
  EXPECT_EQ(clip_->opened, 1);
  EXPECT_NE(run_.find("Picture"), nullptr);
  run_.step(9);  // ten frames of 1/60 s since play(): 0.167 s into the clip
  // 0.167 s at 20 per second is 3.33, cut down to frame 3.
  EXPECT_EQ(player().frame(), 3);
  EXPECT_EQ(clip_->shown, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

TEST_F(VideoPlayerTest, AtTheEndTheFrameEqualsTheFrameCountAndTheLastPictureStays) {
  start();
  run_.stepSeconds(0.5f);
  // Frame 10 is one past the last index: the clip is not asked to show it, so 9 stays the last one
  // shown. Reaching the end does not end playing; stop() does, and it sets the frame back to 0.
  EXPECT_EQ(player().frame(), 10);
  EXPECT_EQ(player().frameCount(), 10);
  EXPECT_TRUE(player().isPlaying());
  run_.stepSeconds(1.0f);
  EXPECT_EQ(player().frame(), 10);
  EXPECT_EQ(clip_->shown.back(), 9);
  player().stop();
  EXPECT_FALSE(player().isPlaying());
  EXPECT_EQ(player().frame(), 0);
}

TEST_F(VideoPlayerTest, ALoopingClipStartsOverAfterItsLastFrame) {
  start(true);
  // With the step in start() this is 0.617 s, or 0.117 s into the second round: 2.33, so frame 2.
  run_.stepSeconds(0.6f);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_EQ(player().frame(), 2);
}

TEST_F(VideoPlayerTest, PauseHoldsTheFrameAndResumeGoesOn) {
  start();
  run_.step(6);
  // Seven steps, 0.117 s, give frame 2. The 30 paused steps would be ten frames; three steps after
  // resuming make 0.167 s, frame 3.
  std::int64_t held = player().frame();
  player().pause();
  run_.step(30);
  EXPECT_EQ(player().frame(), held);
  EXPECT_FALSE(player().isPlaying());
  player().resume();
  run_.step(3);
  EXPECT_EQ(player().frame(), held + 1);
}

TEST_F(VideoPlayerTest, PlaysTheSoundTrackOnItsOwnAudioSource) {
  start(false, true);
  // The scene adds only the VideoPlayer, so this source was added along with it for the sound
  // track.
  auto* source = run_.find("Video")->get<AudioSource>();
  ASSERT_NE(source, nullptr);
  auto play = run_.audio().lastPlay(source->sourceId());
  ASSERT_TRUE(play);
  EXPECT_EQ(play->clip, "Jingle");
}

TEST_F(VideoPlayerTest, WithoutAClipNothingPlays) {
  clip_ = nullptr;
  // This scene leaves the player's clip unset, unlike the one that start() registers.
  run_.engine().registerScene("Empty", [](Scene& s) { s.create("Video").add<VideoPlayer>(); });
  run_.start("Empty");
  run_.step(5);
  EXPECT_FALSE(player().isPlaying());
  EXPECT_EQ(player().frameCount(), 0);
}

}  // namespace
}  // namespace lawh
