// The audio source component: one mixer source, made with the component and gone with it.
#include "engine/audio_source.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace lawh {
namespace {

// One second of silence at 100 frames per second.
AudioClipPtr second(const char* name) {
  // 100 samples at 100 per second; at 60 steps per second the clip lasts 60 frames at pitch 1.
  return std::make_shared<const AudioClip>(name, 100, 1, std::vector<float>(100, 0.0f));
}

// Runs a scene with a single "Speaker" object, and looks at its component from both sides: through
// the component's own methods and through the mixer source behind it.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.engine().registerScene("S", [](Scene& s) { s.create("Speaker").add<AudioSource>(); });
    run_.start("S");
  }
  // Looked up on each call and dereferenced at once, so it can't be used after the speaker is
  // destroyed.
  AudioSource& source() { return *run_.find("Speaker")->get<AudioSource>(); }
  AudioMixer& mixer() { return run_.audio().mixer(); }

  HeadlessRunner run_;
};

TEST_F(AudioSourceTest, StartsAsAFreshMixerSource) {
  EXPECT_EQ(source().clip(), nullptr);
  EXPECT_FLOAT_EQ(source().volume(), 1.0f);
  EXPECT_FLOAT_EQ(source().pitch(), 1.0f);
  EXPECT_FALSE(source().loop());
  EXPECT_FALSE(source().mute());
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioSourceTest, SettingsAndPlaybackGoToItsOwnMixerSource) {
  AudioSourceId id = source().sourceId();
  source().setClip(second("Beep"));
  source().setVolume(0.4f);
  source().setPitch(2.0f);
  source().setLoop(true);
  source().setMute(true);
  // Read back from the mixer by id, which shows that the component passes its settings on and
  // doesn't just keep them.
  EXPECT_EQ(mixer().clip(id)->name(), "Beep");
  EXPECT_FLOAT_EQ(mixer().volume(id), 0.4f);
  EXPECT_FLOAT_EQ(mixer().pitch(id), 2.0f);
  EXPECT_TRUE(mixer().loops(id));
  EXPECT_TRUE(mixer().isMuted(id));

  source().play();
  run_.step(6);  // 0.1 s at pitch 2
  // Position is measured in clip time: 6 frames are 0.1 s of game time, doubled by the pitch.
  EXPECT_NEAR(source().time(), 0.2, 1e-3);
  source().pause();
  run_.step(6);
  EXPECT_TRUE(source().isPaused());
  // Six more frames would have brought it to 0.4 if the pause didn't hold.
  EXPECT_NEAR(source().time(), 0.2, 1e-3);
  source().unpause();
  EXPECT_TRUE(source().isPlaying());
  source().stop();
  EXPECT_FALSE(mixer().isPlaying(id));
  EXPECT_DOUBLE_EQ(source().time(), 0.0);
}

TEST_F(AudioSourceTest, DestroyingItStopsAndRemovesItsSource) {
  source().setClip(second("Beep"));
  source().setVolume(0.4f);
  source().play();
  // The id is taken now because the component can't be asked for it once its object is gone.
  AudioSourceId id = source().sourceId();
  run_.find("Speaker")->destroy();
  run_.step();
  EXPECT_FALSE(mixer().isPlaying(id));
  EXPECT_FLOAT_EQ(mixer().volume(id), 1.0f);  // an unknown id answers as a fresh source
  // The clip was still playing, so removing the source must report one stop, and not a second for
  // the same source.
  EXPECT_EQ(run_.audio().eventsOf(AudioEvent::Kind::Stop, id).size(), 1u);
}

// Switched off by its object or by itself: silent at once, deaf to play(), and able to play once back on.
TEST_F(AudioSourceTest, IsSilentWhileItsObjectIsInactiveOrItIsDisabled) {
  for (bool byObject : {true, false}) {
    SCOPED_TRACE(byObject ? "object inactive" : "component disabled");
    Object& speaker = *run_.find("Speaker");
    AudioSource& beep = source();
    // The argument is the new state, so off(false) switches the speaker off and off(true) switches
    // it back on.
    auto off = [&](bool on) { byObject ? speaker.setActive(on) : beep.setEnabled(on); };
    beep.setClip(second("Beep"));
    // A looping clip never ends by itself, so silence can only come from the switch.
    beep.setLoop(true);
    beep.play();
    ASSERT_TRUE(beep.isPlaying());
    off(false);
    EXPECT_FALSE(beep.isPlaying());
    // This play() must be dropped, not kept for later; the frame after it gives a delayed start
    // the chance to show.
    beep.play();
    run_.step();
    EXPECT_FALSE(beep.isPlaying());
    off(true);
    beep.play();
    EXPECT_TRUE(beep.isPlaying());
    // Both rounds use the same speaker, so the second one has to begin with it stopped and
    // switched on.
    beep.stop();
  }
}

TEST_F(AudioSourceTest, EachComponentHasASourceOfItsOwn) {
  Object& other = run_.engine().activeScene().create("Other");
  auto& second = other.add<AudioSource>();
  EXPECT_NE(second.sourceId(), source().sourceId());
  second.setVolume(0.1f);
  // Still at the default, so the change to the other component's volume didn't reach this one.
  EXPECT_FLOAT_EQ(source().volume(), 1.0f);
}

}  // namespace
}  // namespace lawh
