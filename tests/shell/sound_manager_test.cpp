// The sound manager: its channel plan, fades, the mute button and its survival across scenes, observed
// on the recording audio backend.
#include "shell/sound_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio_source.h"
#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "scenes/shell_scenes.h"
#include "shell/play_bg_loop.h"

namespace lawh {
namespace {

using Kind = AudioEvent::Kind;

// Runs the manager on the recording backend, where plays can be read back as events and channels
// through their sources. "First" and "Second" each bring a manager and a music loop, for the tests
// that cross scenes; "Quiet" has a manager alone, so its channels start out silent. Sixty frames
// make a second, so the 0.2 s fades last 12 steps, and many step counts below sit just before or
// after that moment.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each scene carries the sound manager, as the app's scenes do, and plays its own loop.
    for (auto [scene, loop] :
         {std::pair{"First", "Sounds/Music/MapLoop"}, {"Second", "Sounds/Music/MenuLoop"}}) {
      std::string loopClip = loop;
      // The builder runs later, when the scene loads, so it captures its own copy of the clip's
      // name.
      run_.engine().registerScene(scene, [this, loopClip](Scene& s) {
        buildSoundManager(s);
        s.create("BG").add<PlayBGLoop>().LoopClip = clip(loopClip);
      });
    }
    run_.engine().registerScene("Quiet", [](Scene& s) { buildSoundManager(s); });
  }

  AudioClipPtr clip(const std::string& resource) {
    return run_.engine().resources().load<AudioClip>(resource);
  }
  // Not a pure getter: Instance() makes a manager if there is none, which the last test relies on.
  SoundManager& manager() { return SoundManager::Instance(run_.engine()); }
  // Dereferences without a check, so the index must be from 0 to 7; channel 8 is null.
  AudioSource& channel(int i) { return *manager().channel(i); }
  AudioSource& channel(SoundChannel c) { return *manager().channel(c); }
  void load(const std::string& scene) {
    run_.engine().loadScene(scene);
    // Gives the scene switch and the start() calls of the new scene time to happen.
    run_.step(2);
  }

  HeadlessRunner run_;
};

TEST_F(SoundManagerTest, MakesEightSilentChannelsAfterThePlan) {
  run_.start("Quiet");
  run_.step();
  // Asserted, because with fewer channels the loop would dereference null.
  ASSERT_EQ(manager().Arr_AudioSrc().size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("channel " + std::to_string(i));
    EXPECT_EQ(channel(i).loop(), i == 0 || i == 5);
    EXPECT_FLOAT_EQ(channel(i).volume(), i == 0 ? 0.3f : i == 4 ? 0.95f : 1.0f);
    EXPECT_FALSE(channel(i).isPlaying());
  }
  EXPECT_EQ(manager().channel(8), nullptr);
}

TEST_F(SoundManagerTest, PlaySoundOnTheMusicChannelFadesInOverAFifthOfASecond) {
  run_.start("Quiet");
  manager().PlaySound(clip("Sounds/Music/MenuLoop"), SoundChannel::Music, 0.5f);
  EXPECT_TRUE(channel(0).isPlaying());
  EXPECT_FLOAT_EQ(channel(0).volume(), 0.0f);
  run_.step(6);  // 0.1 s: halfway, linearly
  EXPECT_NEAR(channel(0).volume(), 0.25f, 1e-4);
  run_.step(6);  // 0.2 s
  EXPECT_FLOAT_EQ(channel(0).volume(), 0.5f);
  // Steps past the end of the fade to show that the volume rests at its target.
  run_.step(6);
  EXPECT_FLOAT_EQ(channel(0).volume(), 0.5f);
  auto play = run_.audio().lastPlay(channel(0).sourceId());
  ASSERT_TRUE(play);
  EXPECT_EQ(play->clip, "MenuLoop");
}

TEST_F(SoundManagerTest, PlaySoundOnEveryOtherChannelSetsTheVolumeAtOnce) {
  run_.start("Quiet");
  // Starts at 1 because the music channel fades in instead.
  for (int i = 1; i < 8; ++i) {
    SCOPED_TRACE("channel " + std::to_string(i));
    manager().PlaySound(clip("Sounds/UI/Click"), SoundChannel(i), 0.7f, 1.3f);
    auto play = run_.audio().lastPlay(channel(i).sourceId());
    ASSERT_TRUE(play);
    EXPECT_EQ(play->clip, "Click");
    // The event holds the volume at the moment of playing, so 0.7 here shows that no fade came
    // first.
    EXPECT_FLOAT_EQ(play->volume, 0.7f);
    EXPECT_FLOAT_EQ(play->pitch, 1.3f);
  }
}

TEST_F(SoundManagerTest, PlaySoundReplacesTheClipOnItsChannelOnly) {
  run_.start("Quiet");
  manager().PlaySound(clip("Sounds/Music/MenuLoop"), SoundChannel::Music, 0.5f);
  manager().PlaySound(clip("Sounds/UI/Click"), SoundChannel::Clicks, 0.7f);
  manager().PlaySound(clip("Sounds/UI/Sparkle"), SoundChannel::Clicks, 0.7f);
  EXPECT_EQ(channel(1).clip()->name(), "Sparkle");
  EXPECT_TRUE(channel(0).isPlaying());
  EXPECT_EQ(channel(0).clip()->name(), "MenuLoop");
}

TEST_F(SoundManagerTest, FadeOutStopsTheChannelAfterAFifthOfASecondAndLeavesItsVolumeAtZero) {
  run_.start("Quiet");
  for (int i : {0, 5}) {  // the looping channels: without the stop they would play for ever
    SCOPED_TRACE("channel " + std::to_string(i));
    manager().PlaySound(clip("Sounds/Music/MenuLoop"), SoundChannel(i), 0.8f);
    // Lets the music channel finish its fade-in, so both channels begin the fade-out at 0.8.
    run_.step(12);
    manager().FadeOutAudSrc(SoundChannel(i));
    // One frame short of the end: the channel must still be sounding.
    run_.step(11);
    EXPECT_TRUE(channel(i).isPlaying());
    EXPECT_GT(channel(i).volume(), 0.0f);
    run_.step(1);
    EXPECT_FALSE(channel(i).isPlaying());
    EXPECT_FLOAT_EQ(channel(i).volume(), 0.0f);
    // The volume isn't restored after the stop; the next PlaySound() sets it.
    run_.step(30);
    EXPECT_FLOAT_EQ(channel(i).volume(), 0.0f);
  }
}

TEST_F(SoundManagerTest, AClipPlayedDuringAFadeOutIsNotStoppedByIt) {
  run_.start("Quiet");
  manager().PlaySound(clip("Sounds/UI/Click"), SoundChannel::Effects, 1.0f);
  manager().FadeOutAudSrc(SoundChannel::Effects);
  // Five of the fade's 12 frames have passed, so seven are left when the new clip starts.
  run_.step(5);
  manager().PlaySound(clip("Sounds/UI/Sparkle"), SoundChannel::Effects, 0.75f);
  // Runs well past the frame in which the old fade would have stopped the channel.
  run_.step(20);
  EXPECT_TRUE(channel(2).isPlaying());
  EXPECT_EQ(channel(2).clip()->name(), "Sparkle");
  // The old fade must not go on lowering the new clip's volume either.
  EXPECT_FLOAT_EQ(channel(2).volume(), 0.75f);
}

TEST_F(SoundManagerTest, FadeoutAllSoundsSilencesEveryChannel) {
  run_.start("Quiet");
  for (int i = 0; i < 8; ++i) manager().PlaySound(clip("Sounds/Music/MenuLoop"), SoundChannel(i), 0.6f);
  // The music channel's fade-in has only just begun, so the fade-out also has to win over it.
  manager().FadeoutAllSounds();
  run_.step(13);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(channel(i).isPlaying()) << "channel " << i;
}

// VoiceOver plays alongside as a witness and must end up unchanged. No frame is stepped, so every
// operation has to take effect at once.
TEST_F(SoundManagerTest, ChannelOperationsReachTheirChannelAlone) {
  run_.start("Quiet");
  for (SoundChannel c : {SoundChannel::Voices, SoundChannel::VoiceOver})
    manager().PlaySound(clip("Sounds/Music/MenuLoop"), c, 1.0f);
  manager().PauseAudioSrc(SoundChannel::Voices);
  EXPECT_TRUE(channel(SoundChannel::Voices).isPaused());
  manager().ResumeAudioSrc(SoundChannel::Voices);
  EXPECT_TRUE(channel(SoundChannel::Voices).isPlaying());
  manager().ChangePitch(SoundChannel::Voices, 1.5f);
  manager().MuteAudSrc(SoundChannel::Voices);
  EXPECT_FLOAT_EQ(channel(SoundChannel::Voices).pitch(), 1.5f);
  EXPECT_TRUE(channel(SoundChannel::Voices).mute());
  manager().UnMuteAudSrc(SoundChannel::Voices);
  EXPECT_FALSE(channel(SoundChannel::Voices).mute());
  manager().StopAudSrc(SoundChannel::Voices);
  EXPECT_FALSE(channel(SoundChannel::Voices).isPlaying());
  // Starts the stopped clip again from its beginning, unlike a resume after a pause.
  manager().RestoreAudSrc(SoundChannel::Voices);
  EXPECT_TRUE(channel(SoundChannel::Voices).isPlaying());
  EXPECT_DOUBLE_EQ(channel(SoundChannel::Voices).time(), 0.0);

  EXPECT_TRUE(channel(SoundChannel::VoiceOver).isPlaying());
  EXPECT_FLOAT_EQ(channel(SoundChannel::VoiceOver).pitch(), 1.0f);
  EXPECT_FALSE(channel(SoundChannel::VoiceOver).mute());
}

TEST_F(SoundManagerTest, AMissingChannelIsLoggedAndNothingPlays) {
  run_.start("Quiet");
  // Drops whatever was recorded during startup, so that a play found below could only come from
  // the bad channel.
  run_.audio().clearEvents();
  manager().PlaySound(clip("Sounds/UI/Click"), SoundChannel(8), 1.0f);
  EXPECT_TRUE(run_.audio().eventsOf(Kind::Play).empty());
  EXPECT_TRUE(run_.engine().log().contains("no channel 8"));
}

TEST_F(SoundManagerTest, TheMuteButtonMutesOnlyTheMusicAndSwapsItsLook) {
  run_.start("First");
  manager().ShowMuteBtn();
  run_.step(12);
  // Something audible on another channel, to show that muting the music leaves it playing.
  manager().PlaySound(clip("Sounds/Tracing/Click"), SoundChannel::Voices, 0.7f);
  Object& button = manager().MuteBtn->object();
  // Taps the button on the screen instead of calling OnMuteClick(), so its wiring is tested too.
  run_.tap(screenRect(button).center());

  EXPECT_TRUE(manager().isSoundMuted);
  EXPECT_TRUE(channel(0).mute());
  for (int i = 1; i < 8; ++i) EXPECT_FALSE(channel(i).mute()) << "channel " << i;
  EXPECT_TRUE(channel(3).isPlaying());
  // MuteImg shows while the music is audible and UnMuteImg while it is muted; exactly one of them
  // is active.
  EXPECT_FALSE(manager().MuteImg->activeSelf());
  EXPECT_TRUE(manager().UnMuteImg->activeSelf());
  // The button's own sound goes to the clicks channel, so it is heard even as the music falls
  // silent.
  auto click = run_.audio().lastPlay(channel(1).sourceId());
  ASSERT_TRUE(click);
  EXPECT_EQ(click->clip, "Mute");
  EXPECT_FLOAT_EQ(click->volume, 0.7f);

  run_.tap(screenRect(button).center());
  EXPECT_FALSE(manager().isSoundMuted);
  EXPECT_FALSE(channel(0).mute());
  EXPECT_TRUE(manager().MuteImg->activeSelf());
  EXPECT_FALSE(manager().UnMuteImg->activeSelf());
}

TEST_F(SoundManagerTest, MutedMusicStaysMutedInTheNextScene) {
  run_.start("First");
  run_.step(2);
  manager().OnMuteClick();
  load("Second");
  run_.step(12);
  EXPECT_TRUE(manager().isSoundMuted);
  EXPECT_TRUE(channel(0).mute());
  // Muting is not stopping: the loop of "Second" runs on, unheard, and is there when the music is
  // unmuted.
  EXPECT_TRUE(channel(0).isPlaying());
  EXPECT_EQ(channel(0).clip()->name(), "MenuLoop");  // the new scene's loop, still muted
  // The icon has to outlive the scene it was built in, or the button could no longer show its
  // state.
  ASSERT_TRUE(manager().UnMuteImg);
  EXPECT_TRUE(manager().UnMuteImg->activeSelf());
}

TEST_F(SoundManagerTest, ASecondManagerInALaterSceneIsDestroyedAndInstanceKeepsTheFirst) {
  run_.start("First");
  run_.step(2);
  SoundManager* first = &manager();
  // Kept for comparison: the same source id after the load proves that the channel itself
  // survived, not just a manager.
  AudioSourceId music = first->channel(0)->sourceId();
  load("Second");
  EXPECT_EQ(run_.engine().findComponents<SoundManager>().size(), 1u);
  EXPECT_EQ(&manager(), first);
  EXPECT_EQ(manager().channel(0)->sourceId(), music);
  // Living in the persistent scene is what carries the first manager through the load.
  EXPECT_EQ(&first->object().scene(), &run_.engine().persistentScene());
  // The manager of the later scene never played anything: its loop went to the first one's channel.
  EXPECT_EQ(run_.audio().lastPlay(music)->clip, "MenuLoop");
}

TEST_F(SoundManagerTest, WithoutAnyManagerInstanceMakesOneThatSurvives) {
  run_.engine().registerScene("Bare", [](Scene&) {});
  run_.start("Bare");
  // This first call creates the manager and logs that none was found.
  SoundManager& made = manager();
  EXPECT_TRUE(run_.engine().log().contains("no sound manager"));
  // "Quiet" brings a manager of its own, which has to give way to the one made on demand.
  load("Quiet");
  EXPECT_EQ(&manager(), &made);
  EXPECT_EQ(run_.engine().findComponents<SoundManager>().size(), 1u);
}

}  // namespace
}  // namespace lawh
