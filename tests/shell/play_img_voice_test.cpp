// The picture's word is said 4.25 s after the activity opens, unless StopMethod() came first.
#include "shell/play_img_voice.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "scenes/shell_scenes.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

class PlayImgVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.engine().registerScene("Letter", [](Scene& s) {
      buildSoundManager(s);
      s.create("Picture").add<PlayImgVoice>().voicePath = [] { return std::string("Voices/Letters/2"); };
    });
    run_.start("Letter");  // built at the end of this frame; the wait begins at start()
  }
  AudioSourceId voiceOver() { return SoundManager::Instance(run_.engine()).channel(4)->sourceId(); }

  HeadlessRunner run_;
};

TEST_F(PlayImgVoiceTest, SaysThePicturesWordOnTheVoiceOverChannelAfterFourAndAQuarterSeconds) {
  run_.stepSeconds(4.2f);
  EXPECT_FALSE(run_.audio().lastPlay(voiceOver()));
  run_.stepSeconds(0.1f);
  auto play = run_.audio().lastPlay(voiceOver());
  ASSERT_TRUE(play);
  EXPECT_EQ(play->clip, "ImgVoice");
  EXPECT_FLOAT_EQ(play->volume, PlayImgVoice::kVolume);
  EXPECT_NEAR(play->time, 4.25, 0.02);
}

TEST_F(PlayImgVoiceTest, StopMethodCancelsAVoiceStillPending) {
  run_.stepSeconds(2.0f);
  run_.find("Picture")->get<PlayImgVoice>()->StopMethod();
  run_.stepSeconds(5.0f);
  EXPECT_FALSE(run_.audio().lastPlay(voiceOver()));
}

}  // namespace
}  // namespace lawh
