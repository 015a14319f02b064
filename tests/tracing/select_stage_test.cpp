// The stage selection: which stage buttons the stored progress opens, the pulse of a newly opened
// stage, what choosing a stage does (and still does when the tracing engine refuses it), and the content
// ids of the level buttons.
#include "tracing/select_stage.h"

#include "engine/camera.h"
#include "engine/controls/image.h"
#include "engine/input.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/level_map_scene.h"
#include "support/letter_activity_fixture.h"

namespace lawh {
namespace {

using testing::LetterActivityTest;
using testing::Post;

// Drives the stage selection inside a whole letter activity: stored settings decide which stage
// buttons open, and the SelectStage calls then act on the tracing engine, the progress meter and
// the list of posts. Tests that choose stages store the progress before opening the level and let
// the entry zoom choose stage one first; where later posts are counted, the post of that first
// choice is cleared. The map tests begin one scene earlier and reach the activity through a level
// button, which supplies the content id.
struct KeyCase {
  int stored;
  bool two, three;
};

class StageButtons : public LetterActivityTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StageButtons, OpenAfterTheStoredProgress) {
  // Stored before the level opens, since the buttons take their state from it: 1 opens stage two,
  // and 2 or 3 opens both later stages.
  settings().setInt(keys::letterCompleted(7), GetParam().stored);
  openLetters(7);
  run.step();
  EXPECT_TRUE(stageButton(1).interactable);
  EXPECT_EQ(stageButton(2).interactable, GetParam().two);
  EXPECT_EQ(stageButton(3).interactable, GetParam().three);
}

INSTANTIATE_TEST_SUITE_P(Progress, StageButtons,
                         ::testing::Values(KeyCase{0, false, false}, KeyCase{1, true, false},
                                           KeyCase{2, true, true}, KeyCase{3, true, true}));

TEST_F(LetterActivityTest, NumberStageButtonsReadTheNumberProgressKey) {
  // The same level gets different values under the two keys. Reading the letter key by mistake
  // would give 2 and open stage three, which the last check would catch.
  settings().setInt(keys::letterCompleted(4), 2);
  settings().setInt(keys::numberCompleted(4), 1);
  openNumbers(4);
  run.step();
  EXPECT_TRUE(stageButton(2).interactable);
  EXPECT_FALSE(stageButton(3).interactable);
}

TEST_F(LetterActivityTest, FinishingStageOneOpensTheStageTwoButtonAtOnceAndItPulses) {
  openLetters(2);
  ASSERT_TRUE(stepUntilStageOne());
  ASSERT_FALSE(stageButton(2).interactable);
  Object& button = stageButton(2).object();
  // Copied by value before the pulse starts, because the animation changes the live scale.
  Vec3 restingScale = button.localScale();

  tracing()->completion().finishStage();
  EXPECT_TRUE(stageButton(2).interactable);
  ASSERT_NE(stages()->animatorOf(2), nullptr);
  EXPECT_TRUE(stages()->animatorOf(2)->enabled());
  run.stepSeconds(StageButtonAnimator::kPeriodSeconds / 2);
  EXPECT_GT(button.localScale().x, restingScale.x * 1.05f) << "the button swells";
  EXPECT_TRUE(button.find("Glow")->activeSelf());
  EXPECT_EQ(settings().getInt(keys::letterCompleted(2)), 1);

  stages()->SelectStage2();
  EXPECT_FALSE(stages()->animatorOf(2)->enabled()) << "choosing the stage stops its pulse";
  EXPECT_FALSE(button.find("Glow")->activeSelf());
}

TEST_F(LetterActivityTest, EachStageShowsItsTooltipTheFirstTimeItIsEnteredInALevel) {
  settings().setInt(keys::letterCompleted(2), 2);  // every stage open
  openLetters(2);
  // The && keeps the predicate from reading state through a null pointer in frames where no
  // tracing engine exists yet. The limit of 60 * 30 frames is thirty seconds at 60 frames a
  // second.
  ASSERT_TRUE(run.stepUntil(
      [&] { return tracing() && tracing()->state().currentStatus == TracingEngine::Status::Idle; }, 60 * 30));
  Object* tips[] = {controller()->ToolTip_1.get(), controller()->ToolTip_2.get(),
                    controller()->ToolTip_3.get()};
  EXPECT_TRUE(tips[0]->activeSelf()) << "stage one, entered after the zoom";
  EXPECT_TRUE(controller()->BlackScreen->object().activeSelf());
  run.stepSeconds(3);
  EXPECT_FALSE(tips[0]->activeSelf());
  stages()->SelectStage1();
  run.step();
  EXPECT_FALSE(tips[0]->activeSelf()) << "once per level";
  run.stepSeconds(3);
  stages()->SelectStage2();
  run.step();
  EXPECT_TRUE(tips[1]->activeSelf()) << "stage two";
  run.stepSeconds(3);
  EXPECT_FALSE(tips[1]->activeSelf());
  stages()->SelectStage3();
  run.step();
  EXPECT_TRUE(tips[2]->activeSelf()) << "stage three";

  run.stepSeconds(3);
  controller()->NextLevel();
  ASSERT_TRUE(run.stepUntil([&] { return controller()->ToolTip_1->activeSelf(); }, 60 * 30))
      << "a new level shows stage one's tooltip again";
}

TEST_F(LetterActivityTest, ChoosingStageThreeDuringADemonstrationPostsAndRaisesTheMeterButKeepsTheStage) {
  settings().setInt(keys::kUserLogin, 1);
  settings().setInt(keys::letterCompleted(8), 2);
  settings().setFloat(keys::kPlanetLettersLevels, 0.5f);
  openLetters(8);
  ASSERT_TRUE(stepUntilStageOne());
  posts.clear();  // stage one, chosen by the entry zoom
  stages()->getid(4242);

  Object* tick = run.engine().find("tik_1");
  ASSERT_NE(tick, nullptr);
  // The tap on the first tick puts the engine into MovingObj, the state in which it turns down the
  // stage choice that follows.
  run.tapWorld(tick->position());
  ASSERT_EQ(tracing()->state().currentStatus, TracingEngine::Status::MovingObj);

  stages()->SelectStage3();
  // The post and the meter change do not depend on the engine accepting the stage: 100 is posted
  // for id 4242 and the meter goes from 0.5 to 0.52, while the current stage and the star stay at
  // one.
  EXPECT_EQ(posts, (std::vector<Post>{{4242, 100}}));
  EXPECT_FLOAT_EQ(settings().getFloat(keys::kPlanetLettersLevels), 0.52f);
  EXPECT_EQ(tracing()->state().currentStage, TracingEngine::Stage::one);
  EXPECT_EQ(run.engine().find("SelectedStar")->parent(), &stageButton(1).object());
}

TEST_F(LetterActivityTest, ChoosingAStagePostsTwentyFortyOrAHundredForASignedInParent) {
  settings().setInt(keys::kUserLogin, 1);
  settings().setInt(keys::numberCompleted(3), 2);
  openNumbers(3);
  ASSERT_TRUE(stepUntilStageOne());
  stages()->getid(77);
  posts.clear();
  float meter = settings().getFloat(keys::kPlanetNumbersLevels);

  stages()->SelectStage2();
  stages()->SelectStage1();
  stages()->SelectStage3();
  EXPECT_EQ(posts, (std::vector<Post>{{77, 40}, {77, 20}, {77, 100}}));
  // The three choices add 0.1 between them, against 0.02 for choosing stage three of a letter.
  EXPECT_FLOAT_EQ(settings().getFloat(keys::kPlanetNumbersLevels), meter + 0.1f);
  EXPECT_EQ(tracing()->state().currentStage, TracingEngine::Stage::three);
  EXPECT_EQ(stages()->BGImage2->color, stages()->Colors[8]) << "the chalkboard";
  EXPECT_EQ(stages()->BGImage->sprite, stages()->BG_3);
}

TEST_F(LetterActivityTest, SignedOutNothingIsPostedButTheStageAndTheMeterChange) {
  settings().setInt(keys::letterCompleted(5), 2);
  openLetters(5);
  ASSERT_TRUE(stepUntilStageOne());
  stages()->getid(9);
  float meter = settings().getFloat(keys::kPlanetLettersLevels);

  // Stage three comes first and stage two second, so a total of 0.02 shows that going back to
  // stage two neither adds to the meter nor takes from it.
  stages()->SelectStage3();
  stages()->SelectStage2();
  EXPECT_TRUE(posts.empty());
  EXPECT_FLOAT_EQ(settings().getFloat(keys::kPlanetLettersLevels), meter + 0.02f);
  EXPECT_EQ(tracing()->state().currentStage, TracingEngine::Stage::two);
  EXPECT_EQ(run.engine().find("SelectedStar")->parent(), &stageButton(2).object());
}

TEST_F(LetterActivityTest, ChoosingStageTwoTwiceEntersItTwiceWithANewTheme) {
  settings().setInt(keys::letterCompleted(9), 1);
  openLetters(9);
  ASSERT_TRUE(stepUntilStageOne());
  stages()->SelectStage2();
  // Saved before the second choice overwrites the theme in the state.
  int first = tracing()->state().stageTwoTheme;
  stages()->SelectStage2();
  EXPECT_EQ(tracing()->state().currentStage, TracingEngine::Stage::two);
  EXPECT_NE(tracing()->state().stageTwoTheme, first);
}

// On the level map the stage selection learns the content id of the level touched.
class MapContentIds : public LetterActivityTest {
 protected:
  void SetUp() override {
    LetterActivityTest::SetUp();
    registerLevelMapScenes(run.engine(), buildLetterActivityForMap);
  }
};

TEST_F(MapContentIds, TheLevelButtonAtPositionZeroCarriesTheIdStoredUnderLettersListZero) {
  // Different ids at neighbouring positions make a lookup that is off by one visible.
  settings().setInt(keys::lettersList(0), 501);
  settings().setInt(keys::lettersList(1), 502);
  settings().setInt(keys::kUserLogin, 1);
  run.start("Letter");
  stages()->postlevel = [this](Engine&, int id, int progress) {
    return testing::recordPost(&posts, id, progress);
  };
  run.stepSeconds(2.5f);  // the map refreshes its buttons 2 s after it opens
  ASSERT_EQ(stages()->LevelButtons.size(), 28u);

  // Object names count from 1 and the list from 0, so Level_1 has to be LevelButtons[0], the
  // button with the id stored at lettersList(0).
  Object* level1 = run.engine().find("Level_1");
  EXPECT_EQ(stages()->idl, 0);
  stages()->LevelButtons[0]->onClick.invoke();
  EXPECT_EQ(stages()->idl, 501);
  EXPECT_EQ(level1->get<Button>(), stages()->LevelButtons[0].get());

  ASSERT_TRUE(stepUntilStageOne());
  EXPECT_EQ(posts, (std::vector<Post>{{501, 20}})) << "stage one, chosen by the entry zoom";
}

TEST_F(MapContentIds, TheBackKeyTearsTheLevelDownAndGivesTheScreenBackToTheMap) {
  run.start("Letter");
  run.stepSeconds(2.5f);
  run.engine().find("Level_4")->get<Button>()->onClick.invoke();
  ASSERT_TRUE(stepUntilStageOne());
  // A Ref tests false once its object is destroyed, so it can still be checked after the level is
  // gone, where a raw pointer would dangle.
  Ref<Object> letter = letterObject();
  Camera* activityCamera = run.engine().find("ActivityCamera")->get<Camera>();
  EXPECT_EQ(Camera::main(run.engine()), activityCamera);
  EXPECT_EQ(run.engine().find("Scenery"), nullptr) << "the map's scenery waits hidden";

  run.pressKey(Key::Back);
  run.step();
  EXPECT_FALSE(letter) << "the level is torn down";
  EXPECT_TRUE(run.engine().find("LevelMap"));
  EXPECT_FALSE(run.engine().find("ActivityWorld"));
  // activityCamera is compared as an address and not read, since the camera behind it may be
  // destroyed by now.
  EXPECT_NE(Camera::main(run.engine()), activityCamera);
  EXPECT_TRUE(run.engine().find("Scenery"));
}

}  // namespace
}  // namespace lawh
