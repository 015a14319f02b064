// The letter and number screens' recipe: the board of levels, the loop, the activity holder.
#include "scenes/level_map_scene.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/controls/button.h"
#include "engine/controls/text.h"
#include "engine/headless_runner.h"
#include "engine/object.h"
#include "levels/level_selection.h"
#include "platform/text_shaper.h"
#include "shell/back_navigation.h"
#include "shell/play_bg_loop.h"

namespace lawh {
namespace {

// Starts the letter and number maps in a headless engine and checks the object tree and the links
// between components that their recipe leaves. Each test registers the scenes on its own runner
// before starting one by name, so no state passes between tests. The lookups go by object name,
// which makes names such as "Level_5" part of what is tested. The last test hands the registration
// a callback and checks the parts it receives.
std::string label(HeadlessRunner& run, int n) {
  return run.engine().find("Level_" + std::to_string(n), true)->find("Label")->get<Text>()->text;
}

TEST(LevelMapScene, TheLetterMapHasTwentyEightLevelsWithTheirLettersAndLooks) {
  HeadlessRunner run;
  registerLevelMapScenes(run.engine());
  run.start("Letter");
  EXPECT_EQ(run.engine().findComponent<LevelSelection>()->Num_OF_LETTERS, 28);
  for (int n = 1; n <= 28; ++n) {
    Object* level = run.engine().find("Level_" + std::to_string(n), true);
    ASSERT_TRUE(level) << n;
    EXPECT_TRUE(level->get<Button>());
    for (const char* look : {"Open", "Close", "Achieved"}) EXPECT_TRUE(level->find(look)) << n << look;
  }
  // The loop proves that levels 1 to 28 exist; this proves that the board stops there.
  EXPECT_FALSE(run.engine().find("Level_29", true));
  // Labels hold the shaped form of a letter, so the expected text has to pass through shapeArabic
  // too.
  EXPECT_EQ(label(run, 1), shapeArabic("أ"));
  EXPECT_EQ(label(run, 26), shapeArabic("هـ"));
  EXPECT_EQ(label(run, 28), shapeArabic("ي"));
}

TEST(LevelMapScene, TheNumberMapShowsArabicIndicDigits) {
  HeadlessRunner run;
  registerLevelMapScenes(run.engine());
  run.start("Number");
  EXPECT_EQ(run.engine().findComponent<LevelSelection>()->Num_OF_LETTERS, 10);
  EXPECT_EQ(label(run, 3), "\u0663");
  // Ten is the two-digit case: U+0661 is one and U+0660 is zero, stored with the tens first.
  EXPECT_EQ(label(run, 10), "\u0661\u0660");
  EXPECT_FALSE(run.engine().find("Level_11", true));
}

TEST(LevelMapScene, TheLoopPlaysUnderCanvasLSAndTheActivityHolderSaysItIsNotReady) {
  HeadlessRunner run;
  registerLevelMapScenes(run.engine());
  run.start("Letter");
  Object* bg = run.find("CanvasLS")->find("BG");
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->get<PlayBGLoop>()->LoopClip->name(), "MapLoop");
  // The holder starts inactive, so the lookup passes true to reach it.
  Object* holder = run.engine().find("TracingActivity", true);
  ASSERT_TRUE(holder);
  EXPECT_FALSE(holder->activeSelf());
  Object* notice = holder->find("ActivityNotReady/Text");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->get<Text>()->text, shapeArabic("نشاط الكتابة لم يجهز بعد"));
}

TEST(LevelMapScene, AnActivityRecipeGetsTheHolderTheMapAndTheSeams) {
  HeadlessRunner run;
  // Counts the calls, because the expectations inside the callback would prove nothing if it never
  // ran.
  int built = 0;
  registerLevelMapScenes(run.engine(), [&](Scene&, LevelMapParts& parts) {
    ++built;
    EXPECT_EQ(parts.activity->name(), "TracingActivity");
    EXPECT_EQ(parts.map->name(), "LevelMap");
    // A failed ASSERT here leaves only the lambda, not the test, but that is enough to guard the
    // dereferences of back below.
    ASSERT_TRUE(parts.back);
    EXPECT_EQ(parts.back->activity.LettersObj.get(), parts.activity);
    EXPECT_EQ(parts.levels->LettersObj.get(), parts.activity);
    parts.back->activity.ResetScene = [] {};
  });
  run.start("Number");
  EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace lawh
