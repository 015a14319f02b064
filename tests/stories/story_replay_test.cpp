// The recorded reading of the story (scripts/story.input) replays from the start button through nine
// pages, turned by swipes, to the replay button, which starts the book again at page 1.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/controls/button.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/input_script.h"
#include "engine/object.h"
#include "scenes/menu_scenes.h"
#include "scenes/story_scene.h"
#include "stories/navigate_with_flip.h"

namespace lawh {
namespace {

const std::filesystem::path kStoryInput = std::filesystem::path(LAWH_SOURCE_DIR) / "scripts" / "story.input";

TEST(StoryReplay, TheRecordedSwipesReachPageNineAndTheReplayStartsTheBookAgain) {
  std::ifstream in(kStoryInput);
  ASSERT_TRUE(in) << kStoryInput;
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
  auto& book = *run.find("Book")->get<NavigateWithFlip>();

  int furthest = 0;
  bool replayShownOnPageNine = false;
  while (!script.finished()) {
    run.step();
    furthest = std::max(furthest, book.CurrentSceneIndex);
    replayShownOnPageNine |= book.CurrentSceneIndex == 8 && book.Btn_Replay->object().activeSelf();
  }
  run.stepSeconds(1);
  EXPECT_EQ(furthest, 8) << "the swipes reached page 9";
  EXPECT_TRUE(replayShownOnPageNine);
  EXPECT_EQ(book.CurrentSceneIndex, 0) << "the replay rebuilt the book at page 1";
  EXPECT_FALSE(book.Btn_Replay->object().activeSelf());
  EXPECT_TRUE(book.CurrentScene->activeSelf());
}

}  // namespace
}  // namespace lawh
