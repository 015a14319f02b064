/*
 * Checks that the recording backend logs the mixer's changes with the game time and ends clips on
 * the right frame, with no sound device. Tests change sources through the backend's mixer, move
 * time with update(), then read the log back. Time moves only in passFrames(), so each expected
 * stamp is a frame count divided by 60.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/time.h"

#include <gtest/gtest.h>

#include <vector>

namespace lawh {
namespace {

using Kind = AudioEvent::Kind;

// The sample count is seconds times rate, so 0.2 s at 48000 gives 9600 zeros.
AudioClipPtr silence(std::string name, double seconds, int rate) {
  return std::make_shared<const AudioClip>(std::move(name), rate, 1, std::vector<float>(seconds * rate));
}

class RecordingBackend : public ::testing::Test {
 protected:
  void passFrames(int count) {
    for (int i = 0; i < count; ++i) backend.update(FrameTime::kHeadlessStep);
  }

  RecordingAudioBackend backend;
  // Refers to the backend's own mixer, so it must follow the backend and come before the sources
  // made from it.
  AudioMixer& mixer = backend.mixer();
  AudioSourceId music = mixer.createSource();
  AudioSourceId voice = mixer.createSource();
};

TEST_F(RecordingBackend, RecordsWhichClipPlayedOnWhichSourceAtWhichVolumeAndPitch) {
  mixer.setClip(voice, silence("greeting", 2, 22050));
  mixer.setVolume(voice, 0.95f);
  mixer.setPitch(voice, 1.25f);
  // Half a second passes before play(), so a stamp of 0.5 can't be mistaken for the default start
  // time.
  passFrames(30);
  mixer.play(voice);

  const auto play = backend.lastPlay(voice);
  ASSERT_TRUE(play);
  EXPECT_EQ(play->clip, "greeting");
  EXPECT_FLOAT_EQ(play->volume, 0.95f);
  EXPECT_FLOAT_EQ(play->pitch, 1.25f);
  EXPECT_NEAR(play->time, 0.5, 1e-6);
  // A source that never played has no last play, even though another one has.
  EXPECT_FALSE(backend.lastPlay(music));
}

TEST_F(RecordingBackend, StampsEachChangeWithTheGameTime) {
  mixer.setClip(music, silence("loop", 1, 8000));
  mixer.setLoop(music, true);
  mixer.play(music);
  passFrames(60);
  mixer.setMute(music, true);
  passFrames(30);
  mixer.setVolume(music, 0);
  passFrames(12);
  mixer.stop(music);

  std::vector<std::pair<Kind, double>> seen;
  // The stamps add up over the steps: 60, 90 and 102 frames give 1.0, 1.5 and 1.7 s.
  for (const auto& e : backend.events()) seen.emplace_back(e.kind, e.time);
  // Setting the clip and the loop flag leaves no event; only the four changes below count.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::pair(Kind::Play, 0.0));
  EXPECT_EQ(seen[1].first, Kind::Mute);
  EXPECT_NEAR(seen[1].second, 1.0, 1e-6);
  EXPECT_EQ(seen[2].first, Kind::Volume);
  EXPECT_NEAR(seen[2].second, 1.5, 1e-6);
  EXPECT_EQ(seen[3].first, Kind::Stop);
  EXPECT_NEAR(seen[3].second, 1.7, 1e-6);
  EXPECT_NEAR(backend.time(), 1.7, 1e-6);
}

TEST_F(RecordingBackend, FiltersChangesByKindAndSource) {
  mixer.setClip(music, silence("menu", 1, 8000));
  mixer.setClip(voice, silence("alef", 1, 8000));
  mixer.play(music);
  mixer.play(voice);
  mixer.setVolume(voice, 0.5f);
  mixer.play(voice);

  EXPECT_EQ(backend.eventsOf(Kind::Play).size(), 3u);
  EXPECT_EQ(backend.eventsOf(Kind::Play, voice).size(), 2u);
  // The voice played twice, and the later play, made after the volume change, is the one returned.
  EXPECT_FLOAT_EQ(backend.lastPlay(voice)->volume, 0.5f);
  backend.clearEvents();
  EXPECT_TRUE(backend.events().empty());
  // The last play is looked up in the log, so clearing the log forgets it too.
  EXPECT_FALSE(backend.lastPlay(voice));
}

struct ClipLength {
  int rate;
  double seconds;
  int frames;  // frames of 1/60 s it lasts
};

// The base is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class RecordingBackendClipEnd : public RecordingBackend, public ::testing::WithParamInterface<ClipLength> {};

TEST_P(RecordingBackendClipEnd, FallsOnTheFrameWhereItWouldBeHeard) {
  const ClipLength c = GetParam();
  mixer.setClip(voice, silence("word", c.seconds, c.rate));
  mixer.play(voice);
  passFrames(c.frames - 1);
  EXPECT_TRUE(mixer.isPlaying(voice));
  passFrames(1);
  EXPECT_FALSE(mixer.isPlaying(voice));
}

// Each frame count is seconds times 60, whatever the sample rate: 0.2 s at 48000 lasts 12 frames.
INSTANTIATE_TEST_SUITE_P(CommonRates, RecordingBackendClipEnd,
                         ::testing::Values(ClipLength{44100, 1, 60}, ClipLength{22050, 0.5, 30},
                                           ClipLength{48000, 0.2, 12}, ClipLength{16000, 3, 180}));

}  // namespace
}  // namespace lawh
