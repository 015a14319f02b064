// A scene's background loop goes to the music channel at 0.35, at start and on every PlayLoop().
#include "shell/play_bg_loop.h"

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scenes/shell_scenes.h"
#include "shell/sound_manager.h"

namespace lawh {
namespace {

TEST(PlayBGLoop, PlaysItsLoopOnTheMusicChannelAtStartAndAgainOnPlayLoop) {
  HeadlessRunner run;
  run.engine().registerScene("Map", [](Scene& s) {
    buildSoundManager(s);
    s.create("BG").add<PlayBGLoop>().LoopClip =
        s.engine().resources().load<AudioClip>("Sounds/Music/MapLoop");
  });
  run.start("Map");
  run.step(13);  // start, then the 0.2 s fade-in
  AudioSource& music = *SoundManager::Instance(run.engine()).channel(0);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.loop());
  EXPECT_EQ(music.clip()->name(), "MapLoop");
  EXPECT_FLOAT_EQ(music.volume(), PlayBGLoop::kVolume);

  SoundManager::Instance(run.engine()).StopAudSrc(SoundChannel::Music);
  run.find("BG")->get<PlayBGLoop>()->PlayLoop();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(run.audio().eventsOf(AudioEvent::Kind::Play, music.sourceId()).size(), 2u);
}

}  // namespace
}  // namespace lawh
