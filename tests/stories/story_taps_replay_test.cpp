// The recorded touches on every shape and piece of decor (scripts/story_taps.input): every shape and
// every kind of decor answers with its own sound (one answer per touch of the recording), and nothing is
// logged on the way.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "stories/support/story_recording.h"

namespace lawh {
namespace {

TEST(StoryTapsReplay, EveryShapeAndEveryKindOfDecorAnswersAndNothingIsLogged) {
  StoryRecording recording("story_taps.input");
  ASSERT_TRUE(recording.script());
  HeadlessRunner& run = recording.run();
  InputReplay& script = *recording.script();
  run.engine().log().clear();
  while (!script.finished()) run.step();
  run.stepSeconds(2);

  std::map<std::string, int> answers;
  for (const auto& e : run.audio().eventsOf(AudioEvent::Kind::Play)) ++answers[e.clip];
  const std::map<std::string, int> expected = {
      {"Circle", 8}, {"Square", 6}, {"Rect", 4},       {"Rhombus", 2},    {"Heart", 2},    {"Oval", 2},
      {"Star", 2},   {"Robot", 1},  {"TreeRustle", 9}, {"CloudPuff", 12}, {"HouseDoor", 4}};
  for (const auto& [clip, times] : expected) EXPECT_EQ(answers[clip], times) << clip;
  std::string logged;
  for (const std::string& line : run.engine().log().lines()) logged += line + "\n";
  EXPECT_EQ(logged, "");
}

}  // namespace
}  // namespace lawh
