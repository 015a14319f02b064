// The recorded reading of the story (scripts/story.input) replays from the start button through nine
// pages, turned by swipes, to the replay button, which starts the book again at page 1.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/controls/button.h"
#include "engine/object.h"
#include "stories/navigate_with_flip.h"
#include "stories/support/story_recording.h"

namespace lawh {
namespace {

TEST(StoryReplay, TheRecordedSwipesReachPageNineAndTheReplayStartsTheBookAgain) {
  StoryRecording recording("story.input");
  ASSERT_TRUE(recording.script());
  HeadlessRunner& run = recording.run();
  InputReplay& script = *recording.script();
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
