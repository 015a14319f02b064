// The level map: the looks of the levels, the way a touch opens a level, and the inviting animation.
#include "levels/level_selection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/controls/button.h"
#include "engine/render/particle_system.h"
#include "level_map_fixture.h"
#include "shell/settings_keys.h"

namespace lawh {
namespace {

struct LookCase {
  bool numbers;
  int completed;  // stored completion value of level 3
  const char* look;
};

class LevelLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(LevelLook, OnlyALevelWithAllThreeStagesDoneShowsTheAchievedLook) {
  const LookCase c = GetParam();
  LevelMapFixture map(c.numbers, c.numbers ? 10 : 28);
  map.open();
  const std::string key = c.numbers ? keys::numberCompleted(3) : keys::letterCompleted(3);
  // Stored after the screen opens and before its refresh at 2 s, so the look checked below comes
  // from the refresh.
  map.run.engine().settings().setInt(key, c.completed);
  map.run.stepSeconds(2.1f);
  // Exactly one of the three looks may be active, so each is compared with the expected name
  // instead of checking that one alone.
  for (const char* look : {"Open", "Close", "Achieved"})
    EXPECT_EQ(map.shows(3, look), std::string(look) == c.look) << look;
  // Nothing is stored for level 2, so a finished neighbour must not change it.
  EXPECT_TRUE(map.shows(2, "Open"));
}

INSTANTIATE_TEST_SUITE_P(CompletionValues, LevelLook,
                         ::testing::Values(LookCase{false, 0, "Open"}, LookCase{false, 1, "Open"},
                                           LookCase{false, 2, "Open"}, LookCase{false, 3, "Achieved"},
                                           LookCase{true, 1, "Open"}, LookCase{true, 2, "Open"},
                                           LookCase{true, 3, "Achieved"}));

TEST(LevelSelection, TheNumberMapReadsTheNumberKeysNotTheLetterKeys) {
  LevelMapFixture map(true, 10);
  map.open();
  // The same level number is finished under the letter key only; a map reading the wrong key would
  // show level 4 as achieved.
  map.run.engine().settings().setInt(keys::letterCompleted(4), 3);
  map.run.stepSeconds(2.1f);
  EXPECT_TRUE(map.shows(4, "Open"));
  EXPECT_TRUE(map.levels().IsNumbersScene);
}

TEST(LevelSelection, BeforeTheFirstRefreshTheButtonsKeepTheirLooksAndOpenNothing) {
  LevelMapFixture map(false, 28);
  map.open();
  map.run.stepSeconds(1.9f);
  EXPECT_TRUE(map.shows(1, "Close"));
  // No listener is connected before the refresh at 2 s, so a touch at 1.9 s would have nothing to
  // call.
  EXPECT_EQ(map.button(1).get<Button>()->onClick.count(), 0);
  map.run.stepSeconds(0.2f);
  EXPECT_TRUE(map.shows(1, "Open"));
}

TEST(LevelSelection, EachButtonEndsWithItsOwnListenerAndTheStageSelectionsAfterEveryRefresh) {
  LevelMapFixture map(false, 28);
  map.open();
  LevelSelection& levels = map.levels();
  int stageSelectionClicks = 0;
  std::vector<Connection> stageSelection;
  // Stands in for the stage selection, which connects its own listener to every button when the
  // refresh calls it. It has to be set before the refresh at 2 s.
  levels.selectStage.getallId = [&] {
    for (int n = 1; n <= levels.Num_OF_LETTERS; ++n)
      stageSelection.push_back(map.button(n).get<Button>()->onClick.connect([&] { ++stageSelectionClicks; }));
  };
  map.run.stepSeconds(2.2f);
  // A second refresh on top of the timed one. The count must still be 2, the map's own listener
  // and the stage selection's; if the earlier ones stayed connected it would be 4, and one touch
  // would count two clicks.
  levels.CheckAllLevels();
  for (int n = 1; n <= 28; ++n) EXPECT_EQ(map.button(n).get<Button>()->onClick.count(), 2) << n;
  map.touch(7);
  EXPECT_EQ(stageSelectionClicks, 1);
  EXPECT_EQ(map.lastPlayOn(1)->clip, "Click");
}

// The scene opened last decides the wait before the fade: with the greeting it is 2.9 s, without
// it 0.9 s.
struct OpeningCase {
  const char* lastScene;
  float delay;
  bool greets;
};

class OpeningALevel : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningALevel, FadesOutAfterTheDelayThenShowsTheActivity) {
  const OpeningCase c = GetParam();
  LevelMapFixture map(false, 28);
  map.open();
  // Must be stored before the touch, which chooses between the two ways of opening.
  map.run.engine().settings().setString(keys::kLastSceneOpened, c.lastScene);
  map.run.stepSeconds(2.2f);
  map.touch(5);
  auto greeting = map.lastPlayOn(4);
  EXPECT_EQ(bool(greeting), c.greets);
  if (greeting) {
    EXPECT_EQ(greeting->clip, "Letters");
    EXPECT_FLOAT_EQ(greeting->volume, 0.7f);
  }
  EXPECT_TRUE(map.run.find("FaderBG"));
  // The steps bracket the fade: 0.05 s before the delay ends the fader is still clear, 0.05 s
  // after it has begun to darken, and 0.5 s after it the level is stored and the activity has
  // replaced the map.
  map.run.stepSeconds(c.delay - 0.05f);
  EXPECT_FLOAT_EQ(map.faderAlpha(), 0) << "the fade waits";
  map.run.stepSeconds(0.1f);
  EXPECT_GT(map.faderAlpha(), 0);
  EXPECT_FALSE(map.levelStored());
  map.run.stepSeconds(0.45f);
  EXPECT_EQ(map.run.engine().settings().getInt(keys::kSelectedLevel), 5);
  EXPECT_TRUE(map.run.find("TracingActivity"));
  EXPECT_FALSE(map.run.find("LevelMap"));
  EXPECT_TRUE(map.levels().levelChosen);
  map.run.stepSeconds(1.8f);
  EXPECT_FALSE(map.run.find("FaderBG")) << "the fader cleared in 1.8 s and hid";
}

INSTANTIATE_TEST_SUITE_P(LastSceneOpened, OpeningALevel,
                         ::testing::Values(OpeningCase{"MainMenu", 2.9f, true},
                                           OpeningCase{"Letter", 0.9f, false}));

TEST(LevelSelection, ATouchClicksBurstsStarsAtTheButtonPulsesItAndFadesTheMusic) {
  LevelMapFixture map(false, 28);
  map.openRefreshed();
  map.touch(12);
  auto click = map.lastPlayOn(1);
  ASSERT_TRUE(click);
  EXPECT_EQ(click->clip, "Click");
  EXPECT_FLOAT_EQ(click->volume, 0.7f);
  ParticleSystem& stars = *map.run.find("StarParticle")->get<ParticleSystem>();
  EXPECT_TRUE(stars.isAlive());
  // The stars live in the world and the button on the screen, so their position is projected
  // through the camera before the two are compared, to within a pixel.
  const Vec3 seen = Camera::main(map.run.engine())->worldToScreenPoint(stars.object().position());
  const Vec2 centre = screenRect(map.button(12)).center();
  EXPECT_NEAR(seen.x, centre.x, 1);
  EXPECT_NEAR(seen.y, centre.y, 1);
  // The pulse has already enlarged the button when the touch returns; 0.3 s later it is back to
  // exactly 1 and the music on channel 0 is silent.
  EXPECT_GT(map.button(12).localScale().x, 1);
  map.run.stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(map.button(12).localScale().x, 1);
  EXPECT_FLOAT_EQ(SoundManager::Instance(map.run.engine()).channel(0)->volume(), 0);
}

TEST(LevelSelection, LevelElevenOnANumberMapOfElevenButtonsDoesNothing) {
  // Eleven buttons are built but LevelReached stays at 10, so button 11 exists and can be touched
  // without opening anything.
  LevelMapFixture map(true, 11);
  map.openRefreshed();
  EXPECT_EQ(map.levels().LevelReached, 10);
  const int clicks = map.playsOn(1);
  map.touch(11);
  // Longer than the slowest opening, 2.9 s of delay and about 0.5 s of fade, so a late opening
  // would show up too.
  map.run.stepSeconds(4);
  EXPECT_EQ(map.playsOn(1), clicks);
  EXPECT_FALSE(map.levelStored());
  EXPECT_TRUE(map.run.find("LevelMap"));
  map.touch(10);
  map.run.stepSeconds(2);
  EXPECT_EQ(map.run.engine().settings().getInt(keys::kSelectedLevel), 10);
}

TEST(LevelSelection, EveryEightPointSixSecondsAnOpenLevelWigglesUntilALevelIsChosen) {
  LevelMapFixture map(false, 28);
  map.openRefreshed();  // refreshed at 2 s
  // The first invitation is due 8.6 s after the refresh, at 10.6 s. The screen has run 2.2 s, so
  // this step ends at 10.5 s and the next at 10.7 s.
  map.run.stepSeconds(8.3f);
  EXPECT_EQ(map.playsOn(3), 0);
  map.run.stepSeconds(0.2f);
  ASSERT_EQ(map.playsOn(3), 1);
  EXPECT_EQ(map.lastPlayOn(3)->clip, "Click");
  // A few frames let the wiggle turn the button away from its rest rotation. The sum below then
  // counts the turned buttons, and just one may be.
  map.run.step(5);
  int turned = 0;
  for (int n = 1; n <= 28; ++n) turned += map.button(n).localRotation() != Quat{};
  EXPECT_EQ(turned, 1);
  map.run.stepSeconds(8.6f);
  EXPECT_EQ(map.playsOn(3), 2);

  map.levels().SelectLevel(1);
  map.run.stepSeconds(20);
  EXPECT_EQ(map.playsOn(3), 2) << "a chosen level ends the invitation for good";
}

TEST(LevelSelection, WithEveryLevelAchievedTheInvitationAnimatesNothing) {
  LevelMapFixture map(false, 28);
  map.open();
  // All levels are finished before the first refresh, so the list of levels to invite to is empty
  // from the start. Each round below lasts one full interval of 8.6 s and must cope with having
  // nothing to pick.
  for (int n = 1; n <= 28; ++n) map.run.engine().settings().setInt(keys::letterCompleted(n), 3);
  map.run.stepSeconds(2.2f);
  EXPECT_TRUE(map.levels().UnlockedLevelsTrans.empty());
  for (int round = 0; round < 3; ++round) {
    map.run.stepSeconds(8.6f);
    for (int n = 1; n <= 28; ++n) {
      EXPECT_EQ(map.button(n).localRotation(), Quat{}) << n;
      EXPECT_FLOAT_EQ(map.button(n).localScale().x, 1) << n;
    }
  }
  EXPECT_EQ(map.playsOn(3), 0);
}

TEST(LevelSelection, ARefreshAfterAFinishedLevelShowsItAchievedAndItStillOpens) {
  LevelMapFixture map(false, 28);
  map.openRefreshed();
  map.run.engine().settings().setInt(keys::letterCompleted(9), 3);
  // Called directly, as no timed refresh is awaited here; the look changes at once.
  map.levels().CheckAllLevels();
  EXPECT_TRUE(map.shows(9, "Achieved"));
  EXPECT_FALSE(map.shows(9, "Open"));
  map.touch(9);
  // Enough for the short way of opening, 0.9 s of delay and about 0.5 s until the level is stored.
  map.run.stepSeconds(1.5f);
  EXPECT_EQ(map.run.engine().settings().getInt(keys::kSelectedLevel), 9);
}

}  // namespace
}  // namespace lawh
