// The recorded touches on every shape and piece of decor (scripts/story_taps.input): every shape and
// every kind of decor answers with its own sound (one answer per touch of the recording), and nothing is
// logged on the way.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/input_script.h"
#include "engine/log.h"
#include "scenes/menu_scenes.h"
#include "scenes/story_scene.h"

namespace lawh {
namespace {

const std::filesystem::path kTapsInput =
    std::filesystem::path(LAWH_SOURCE_DIR) / "scripts" / "story_taps.input";

TEST(StoryTapsReplay, EveryShapeAndEveryKindOfDecorAnswersAndNothingIsLogged) {
  std::ifstream in(kTapsInput);
  ASSERT_TRUE(in) << kTapsInput;
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto events = parseInputScript(text.str(), error);
  ASSERT_TRUE(events) << error;

  HeadlessOptions screen;
  screen.width = 1280;
  screen.height = 720;
  HeadlessRunner run(screen);
  registerMenuScenes(run.engine());
  auto replay = std::make_unique<InputReplay>(std::move(*events));
  InputReplay& script = *replay;
  run.engine().addInputSource(std::move(replay));
  run.start(std::string(kStoryScene));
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
