/*
 * Checks the mixer's playback clock, the samples it renders and the changes it reports. The timing
 * tests run twice, once by rendering audio and once by advancing without output, and expect the
 * same positions from both. The output tests render short clips at the clips' own rate, so that
 * each expected sample can be worked out by hand. The listener tests build on the same fixture and
 * compare the reported changes as text.
 */
#include "engine/audio/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace lawh {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::FloatNear;

constexpr double kFrameStep = 1.0 / 60;  // the headless loop's fixed step

AudioClipPtr monoClip(std::string name, std::vector<float> samples, int rate) {
  return std::make_shared<const AudioClip>(std::move(name), rate, 1, std::move(samples));
}

// One second of a constant level at 8000 frames per second.
AudioClipPtr oneSecondClip(float level = 0.5f) {
  return monoClip("tone", std::vector<float>(8000, level), 8000);
}

// ---- Time passing: the same results whether the device renders or a silent backend advances ----

enum class Clock { Mixing, Advancing };

// Becomes part of a test name, where GoogleTest takes only letters, digits and underscores.
std::string clockName(Clock c) {
  return c == Clock::Mixing ? "Mixing" : "Advancing";
}

// Holds a mixer with one source and moves its time in whole frames by either clock. It isn't a
// test fixture itself, so fixtures with different parameter types can share it.
class TimePassing {
 protected:
  static constexpr int kOutputRate = 48000;  // not the clip's rate, so mixing resamples

  explicit TimePassing(Clock clock) : clock_(clock) {}

  // Moves time on by `count` frames of the fixed step, the way the chosen backend would.
  void passFrames(int count) {
    for (int i = 0; i < count; ++i) {
      if (clock_ == Clock::Advancing) {
        mixer.advance(kFrameStep);
      } else {
        // 48000 / 60 is exactly 800 frames, so one buffer lasts just one step; the factor 2 is for
        // the left and right samples.
        std::vector<float> out(2 * kOutputRate / 60);
        mixer.mix(out.data(), kOutputRate / 60, kOutputRate);
      }
    }
  }

  // Declared before the source, whose initializer calls it.
  AudioMixer mixer;
  AudioSourceId source = mixer.createSource();

 private:
  Clock clock_;
};

class MixerTime : public TimePassing, public ::testing::TestWithParam<Clock> {
 protected:
  MixerTime() : TimePassing(GetParam()) { mixer.setClip(source, oneSecondClip()); }
};

TEST_P(MixerTime, NonLoopingSourceStopsExactlyAtTheClipsEnd) {
  mixer.play(source);
  // After 59 of 60 frames the source must still play; the 60th reaches the end of the one-second
  // clip, where it stops and its position returns to 0.
  passFrames(59);
  EXPECT_TRUE(mixer.isPlaying(source));
  EXPECT_NEAR(mixer.position(source), 59 * kFrameStep, 1e-9);
  passFrames(1);
  EXPECT_FALSE(mixer.isPlaying(source));
  EXPECT_EQ(mixer.position(source), 0);
}

TEST_P(MixerTime, LoopingSourceWrapsAroundAndKeepsPlaying) {
  mixer.setLoop(source, true);
  mixer.play(source);
  passFrames(150);  // two and a half clip lengths
  EXPECT_TRUE(mixer.isPlaying(source));
  // 150 frames are 2.5 s, which leaves 0.5 s after two full loops.
  EXPECT_NEAR(mixer.position(source), 0.5, 1e-9);
}

TEST_P(MixerTime, MutedSourceKeepsAdvancingThroughItsClip) {
  mixer.play(source);
  mixer.setMute(source, true);
  // Half the clip passes muted, and the other 30 frames end it on time, so muting must not hold up
  // the clock.
  passFrames(30);
  EXPECT_TRUE(mixer.isPlaying(source));
  EXPECT_NEAR(mixer.position(source), 0.5, 1e-9);
  passFrames(30);
  EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_P(MixerTime, PausedSourceHoldsItsPositionUntilResumed) {
  mixer.play(source);
  passFrames(15);
  mixer.pause(source);
  // Two seconds, longer than the whole clip: if pausing let time through, the position could not
  // stay at 0.25.
  passFrames(120);
  EXPECT_TRUE(mixer.isPaused(source));
  EXPECT_FALSE(mixer.isPlaying(source));
  EXPECT_NEAR(mixer.position(source), 0.25, 1e-9);
  mixer.resume(source);
  // 15 frames were played before the pause, so 45 remain: the source plays through 44 and stops on
  // the next.
  passFrames(44);
  EXPECT_TRUE(mixer.isPlaying(source));
  passFrames(1);
  EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_P(MixerTime, StoppedSourceStaysWhereItWasRewound) {
  mixer.play(source);
  passFrames(30);
  mixer.stop(source);
  passFrames(30);
  EXPECT_FALSE(mixer.isPlaying(source));
  EXPECT_EQ(mixer.position(source), 0);
}

INSTANTIATE_TEST_SUITE_P(BothClocks, MixerTime, ::testing::Values(Clock::Mixing, Clock::Advancing),
                         [](const auto& info) { return clockName(info.param); });

struct PitchCase {
  float pitch;
  // 60 divided by the pitch: half speed takes 120 frames, double speed 30.
  int framesHeard;  // frames of 1/60 s that the one-second clip lasts
};

class MixerPitch : public TimePassing, public ::testing::TestWithParam<std::tuple<Clock, PitchCase>> {
 protected:
  MixerPitch() : TimePassing(std::get<0>(GetParam())) {}
};

TEST_P(MixerPitch, ChangesHowLongTheClipLasts) {
  const PitchCase c = std::get<1>(GetParam());
  mixer.setClip(source, oneSecondClip());
  mixer.setPitch(source, c.pitch);
  mixer.play(source);
  // Stopping one frame short pins the end to a single frame, so a clip that ends early or late
  // fails.
  passFrames(c.framesHeard - 1);
  EXPECT_TRUE(mixer.isPlaying(source));
  passFrames(1);
  EXPECT_FALSE(mixer.isPlaying(source));
}

INSTANTIATE_TEST_SUITE_P(HalfNormalDouble, MixerPitch,
                         ::testing::Combine(::testing::Values(Clock::Mixing, Clock::Advancing),
                                            ::testing::Values(PitchCase{0.5f, 120}, PitchCase{1, 60},
                                                              PitchCase{2, 30})),
                         [](const auto& info) {
                           // The pitch is multiplied by ten because a test name can't hold a
                           // decimal point: 0.5 gives "_x5" and 2 gives "_x20".
                           return clockName(std::get<0>(info.param)) + "_x" +
                                  std::to_string(int(std::get<1>(info.param).pitch * 10));
                         });

// ---- What is heard ----

class MixerOutput : public ::testing::Test {
 protected:
  static constexpr int kRate = 8000;

  // Renders `frames` frames at the clips' own rate; returns the left side (right when `right`).
  std::vector<float> render(int frames, bool right = false) {
    std::vector<float> out(2 * frames, 99.0f);  // garbage that mix() must overwrite
    mixer.mix(out.data(), frames, kRate);
    std::vector<float> side;
    // Samples are interleaved left, right: frame 3 has its left side at index 6 and its right side
    // at 7.
    for (int i = 0; i < frames; ++i) side.push_back(out[2 * i + (right ? 1 : 0)]);
    return side;
  }

  // Sample i has the value i / 100, so a heard value tells the position: 0.08 means sample 8. The
  // clip has only 16 samples, which limits how far a test can render before it ends.
  AudioClipPtr ramp(std::string name = "ramp") {
    std::vector<float> s;
    for (int i = 0; i < 16; ++i) s.push_back(i / 100.0f);
    return monoClip(std::move(name), s, kRate);
  }

  AudioMixer mixer;
  AudioSourceId source = mixer.createSource();
};

TEST_F(MixerOutput, IsSilentWithNothingPlaying) {
  mixer.setClip(source, ramp());
  // A clip has been set but not played, which must not be enough to make sound.
  EXPECT_THAT(render(4), Each(0.0f));
}

TEST_F(MixerOutput, NewClipOnABusySourceReplacesTheOldOneFromItsStart) {
  mixer.setClip(source, monoClip("music", std::vector<float>(100, 0.5f), kRate));
  mixer.play(source);
  // Moves the old clip on to frame 10, so a position carried over to the new clip would show as
  // 0.1 instead of 0.
  render(10);
  mixer.setClip(source, ramp("voice"));
  mixer.play(source);
  EXPECT_EQ(mixer.clip(source)->name(), "voice");
  EXPECT_THAT(render(3), ElementsAre(FloatEq(0), FloatEq(0.01f), FloatEq(0.02f)));
}

TEST_F(MixerOutput, NewClipStopsTheSourceUntilPlayed) {
  mixer.setClip(source, ramp("music"));
  mixer.play(source);
  mixer.setClip(source, ramp("voice"));
  EXPECT_FALSE(mixer.isPlaying(source));
  // Silence here shows that the new clip didn't take over the old one's playing state.
  EXPECT_THAT(render(2), Each(0.0f));
}

TEST_F(MixerOutput, MutedSourceIsSilentAndIsHeardAgainWhereItGotTo) {
  mixer.setClip(source, ramp());
  mixer.play(source);
  render(4);
  mixer.setMute(source, true);
  EXPECT_THAT(render(4), Each(0.0f));
  mixer.setMute(source, false);
  // Four frames were heard and four passed muted, so sound returns at sample 8, not at sample 4.
  EXPECT_THAT(render(2), ElementsAre(FloatEq(0.08f), FloatEq(0.09f)));
}

TEST_F(MixerOutput, VolumeScalesTheClipAndMonoFeedsBothSides) {
  mixer.setClip(source, ramp());
  mixer.setVolume(source, 0.5f);
  mixer.play(source);
  std::vector<float> out(4);
  mixer.mix(out.data(), 2, kRate);
  // The second frame holds sample 0.01, halved to 0.005 and written to both left and right.
  EXPECT_THAT(out, ElementsAre(FloatEq(0), FloatEq(0), FloatEq(0.005f), FloatEq(0.005f)));
}

TEST_F(MixerOutput, TheMasterVolumeScalesEverythingHeardAndZeroSilencesIt) {
  mixer.setClip(source, ramp());
  mixer.setVolume(source, 0.5f);
  mixer.setMasterVolume(0.5f);
  mixer.play(source);
  std::vector<float> out(4);
  mixer.mix(out.data(), 2, kRate);
  // Both volumes multiply: 0.01 * 0.5 * 0.5 = 0.0025.
  EXPECT_THAT(out, ElementsAre(FloatEq(0), FloatEq(0), FloatEq(0.0025f), FloatEq(0.0025f)));
  mixer.setMasterVolume(0);
  EXPECT_THAT(render(4), Each(0.0f));
  // Anything above full scale is held at 1.
  mixer.setMasterVolume(7);
  EXPECT_FLOAT_EQ(mixer.masterVolume(), 1);
}

TEST_F(MixerOutput, VolumeIsKeptBetweenSilenceAndFullScale) {
  // NaN compares false with everything, so the two range checks would also fail if it were stored
  // as it is.
  for (float wanted : {-0.5f, 1.5f, std::nanf("")}) {
    mixer.setVolume(source, wanted);
    EXPECT_GE(mixer.volume(source), 0.0f) << wanted;
    EXPECT_LE(mixer.volume(source), 1.0f) << wanted;
  }
}

TEST_F(MixerOutput, StereoClipKeepsItsSides) {
  mixer.setClip(source,
                std::make_shared<const AudioClip>("stereo", kRate, 2, std::vector<float>{0.1f, -0.2f}));
  mixer.play(source);
  EXPECT_THAT(render(1), ElementsAre(FloatEq(0.1f)));
  // The clip is a single frame, used up by the first render, so it is played again to read the
  // right side.
  mixer.play(source);
  EXPECT_THAT(render(1, true), ElementsAre(FloatEq(-0.2f)));
}

TEST_F(MixerOutput, SourcesAddUpAndAreClippedAtFullScale) {
  AudioSourceId other = mixer.createSource();
  mixer.setClip(source, monoClip("a", {0.25f, 0.75f}, kRate));
  mixer.setClip(other, monoClip("b", {0.5f, 0.75f}, kRate));
  mixer.play(source);
  mixer.play(other);
  // The first frame adds up to 0.25 + 0.5 = 0.75; the second would be 1.5 and is cut to 1.
  EXPECT_THAT(render(2), ElementsAre(FloatEq(0.75f), FloatEq(1.0f)));
}

TEST_F(MixerOutput, IsSilentAfterTheClipsEnd) {
  mixer.setClip(source, monoClip("short", {0.5f, 0.5f}, kRate));
  mixer.play(source);
  // The clip ends in the middle of the buffer, and the rest must be filled with zeros.
  EXPECT_THAT(render(4), ElementsAre(FloatEq(0.5f), FloatEq(0.5f), FloatEq(0), FloatEq(0)));
  EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_F(MixerOutput, LowerPitchInterpolatesBetweenSamples) {
  mixer.setClip(source, ramp());
  mixer.setPitch(source, 0.5f);
  mixer.play(source);
  // At half speed the positions are 0, 0.5, 1 and 1.5, so every other value lies midway between
  // two samples.
  EXPECT_THAT(render(4), ElementsAre(FloatEq(0), FloatEq(0.005f), FloatEq(0.01f), FloatNear(0.015f, 1e-6)));
}

TEST_F(MixerOutput, HigherPitchSkipsThroughTheClip) {
  mixer.setClip(source, ramp());
  mixer.setPitch(source, 2);
  mixer.play(source);
  // Positions 0, 2 and 4 are read, leaving out the samples between them.
  EXPECT_THAT(render(3), ElementsAre(FloatEq(0), FloatEq(0.02f), FloatEq(0.04f)));
}

TEST_F(MixerOutput, ClipAtAnotherRateIsResampledToTheOutputRate) {
  // At half the output rate each output frame moves half a sample, so the second frame lies midway
  // between 0 and 0.4.
  mixer.setClip(source, monoClip("low", {0, 0.4f}, kRate / 2));
  mixer.play(source);
  EXPECT_THAT(render(2), ElementsAre(FloatEq(0), FloatEq(0.2f)));
}

TEST_F(MixerOutput, PlayRestartsAPlayingOrPausedSourceFromTheStart) {
  mixer.setClip(source, ramp());
  mixer.play(source);
  render(5);
  mixer.play(source);
  // Without the restart this would be sample 5, or 0.05.
  EXPECT_THAT(render(1), ElementsAre(FloatEq(0)));
  render(5);
  mixer.pause(source);
  mixer.play(source);
  EXPECT_TRUE(mixer.isPlaying(source));
  // play() after a pause starts over, unlike resume(), which goes on from the held position.
  EXPECT_THAT(render(1), ElementsAre(FloatEq(0)));
}

TEST_F(MixerOutput, PlayWithoutAClipDoesNothing) {
  mixer.play(source);
  EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_F(MixerOutput, DestroyedSourceFallsSilentAndIsForgotten) {
  mixer.setClip(source, ramp());
  mixer.setVolume(source, 0.3f);
  mixer.play(source);
  mixer.destroySource(source);
  EXPECT_THAT(render(2), Each(0.0f));
  EXPECT_FALSE(mixer.isPlaying(source));
  EXPECT_FALSE(mixer.clip(source));
  // A forgotten source answers with the default volume, not the 0.3 set before.
  EXPECT_EQ(mixer.volume(source), 1.0f);
  // A new source must not take over the old id, or a stale id would control somebody else's sound.
  EXPECT_NE(mixer.createSource(), source);
}

// ---- What the listener hears about ----

class MixerListener : public MixerOutput {
 protected:
  MixerListener() {
    // Stores each change as kind and clip name, such as "play tick", so a whole sequence can be
    // compared in order.
    mixer.setListener([this](const AudioEvent& e) { events.push_back(toString(e.kind) + (" " + e.clip)); });
  }
  std::vector<std::string> events;
};

// Calls that change nothing, such as a second pause or the same volume again, must leave no event.
// Setting a clip on an idle source isn't reported either.
TEST_F(MixerListener, HearsOfEachRealChangeOnce) {
  mixer.setClip(source, ramp("tick"));
  mixer.stop(source);  // already stopped
  mixer.play(source);
  mixer.setVolume(source, 0.7f);
  mixer.setVolume(source, 0.7f);
  mixer.setPitch(source, 1.5f);
  mixer.setMute(source, true);
  mixer.setMute(source, true);
  mixer.setMute(source, false);
  mixer.pause(source);
  mixer.pause(source);
  mixer.resume(source);
  mixer.stop(source);
  EXPECT_THAT(events, ElementsAre("play tick", "volume tick", "pitch tick", "mute tick", "unmute tick",
                                  "pause tick", "resume tick", "stop tick"));
}

// The stop carries the name of the clip that was playing, not of its replacement, and destroying a
// playing source also reports a stop.
TEST_F(MixerListener, HearsTheOldClipStopWhenANewOneReplacesIt) {
  mixer.setClip(source, ramp("music"));
  mixer.play(source);
  mixer.setClip(source, ramp("voice"));
  mixer.play(source);
  mixer.destroySource(source);
  EXPECT_THAT(events, ElementsAre("play music", "stop music", "play voice", "stop voice"));
}

TEST_F(MixerListener, MayAskTheMixerAboutTheChange) {
  bool playingWhenTold = false;
  // The listener calls back into the mixer from inside play(), and must already see the source as
  // playing.
  mixer.setListener([&](const AudioEvent& e) { playingWhenTold = mixer.isPlaying(e.source); });
  mixer.setClip(source, ramp());
  mixer.play(source);
  EXPECT_TRUE(playingWhenTold);
}

}  // namespace
}  // namespace lawh
