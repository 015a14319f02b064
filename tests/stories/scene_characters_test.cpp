// The scene character components: how each starts its skeleton (restarted or not, looping, speed,
// shown 0.3 s later), what the reset leaves, and that every name they write exists in their skeleton.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "platform/skeleton/skeleton_animation.h"
#include "stories/environment_creation.h"
#include "stories/parallax_move.h"
#include "stories/scene_1_animation.h"
#include "stories/scene_2_animation.h"
#include "stories/scene_3_animation.h"
#include "stories/scene_4_animation.h"
#include "stories/scene_5_animation.h"
#include "stories/scene_6_animation.h"
#include "stories/scene_7_animation.h"
#include "stories/scene_8_animation.h"
#include "stories/scene_9_animation.h"
#include "stories/story_fixture.h"
#include "stories/the_end_animations.h"

namespace lawh {
namespace {

class SceneCharacters : public StoryFixture {
 protected:
  // A fresh clone of page n, switched on and started.
  Object& page(int n) {
    // The clone stands in the scene beside the book, not inside it, so the book's turns do not
    // touch it.
    Object* p = run.engine().templates().instantiate("Page" + std::to_string(n), run.engine().activeScene());
    p->setName("Page" + std::to_string(n));
    // One frame for the page's components to start before a test calls them.
    run.step();
    return *p;
  }
  // The component is dereferenced without a check, so T must be the type that page n really
  // carries.
  template <class T>
  T& characterOn(Object& p) {
    return *p.find(AnimationManager::kCharactersName)->get<T>();
  }
  SkeletonAnimation& skeletonOn(Object& p) {
    return *p.find(AnimationManager::kCharactersName)->get<SkeletonAnimation>();
  }
};

// The pair holds the scene number and whether a second start rewinds the track.
class StartTwice : public SceneCharacters, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(StartTwice, RestartsTheAnimationUnlessItWritesTheSameNameAgain) {
  const auto [scene, restarts] = GetParam();
  Object& p = page(scene);
  // Fetched through the common base class, so that one test body serves all nine scenes.
  SceneCharacter& character = *p.find(AnimationManager::kCharactersName)->get<SceneCharacter>();
  character.PlayStartAnim();
  run.stepSeconds(0.5f);
  SkeletonAnimation& skeleton = skeletonOn(p);
  // Makes sure the track is well under way; otherwise a restart and a continued run would look
  // alike below.
  ASSERT_NEAR(skeleton.trackTime(), 0.5f, 0.02f);
  character.PlayStartAnim();
  run.step();
  // One frame after the second start, a restarted track stands near 0.02 s, while one that was
  // left alone has passed 0.5 s.
  if (restarts)
    EXPECT_LT(skeleton.trackTime(), 0.05f);
  else
    EXPECT_GT(skeleton.trackTime(), 0.5f);
}

// Scenes 1 and 3 play on when started again; the others rewind. A change to how a scene writes its
// start animation shows up here.
INSTANTIATE_TEST_SUITE_P(Scenes, StartTwice,
                         ::testing::Values(std::pair{1, false}, std::pair{2, true}, std::pair{3, false},
                                           std::pair{4, true}, std::pair{5, true}, std::pair{6, true},
                                           std::pair{7, true}, std::pair{8, true}, std::pair{9, true}),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.first); });

TEST_F(SceneCharacters, TheStartRevealsTheCharactersThreeTenthsOfASecondLater) {
  // Scene 8 is left out of this check.
  for (int scene : {1, 2, 3, 4, 5, 6, 7, 9}) {
    SCOPED_TRACE(scene);
    Object& p = page(scene);
    SkeletonAnimation& skeleton = skeletonOn(p);
    ASSERT_FALSE(skeleton.rendererEnabled());
    p.find(AnimationManager::kCharactersName)->get<SceneCharacter>()->PlayStartAnim();
    // The delay of 0.3 s is 18 frames at 60 a second. Checking after 17 and after 19 leaves one
    // frame of play for rounding.
    run.step(17);
    EXPECT_FALSE(skeleton.rendererEnabled());
    run.step(2);
    EXPECT_TRUE(skeleton.rendererEnabled());
    EXPECT_FLOAT_EQ(skeleton.timeScale, 1);
  }
}

TEST_F(SceneCharacters, SceneSixStaysAtHalfSpeedAfterTheTrainUntilItsNextStart) {
  Object& p = page(6);
  auto& six = characterOn<Scene6Animation>(p);
  SkeletonAnimation& skeleton = skeletonOn(p);
  six.PlayStartAnim();
  // Halves the speed. Neither the change to the railway nor the quit animation puts it back; the
  // next PlayStartAnim does.
  six.PlayTrain();
  EXPECT_FLOAT_EQ(skeleton.timeScale, 0.5f);
  six.TransformStreetToRailway();
  six.PlayQuitAnim();
  EXPECT_EQ(skeleton.animationName(), "Scene_6_Train_Out");
  EXPECT_FLOAT_EQ(skeleton.timeScale, 0.5f);
  EXPECT_EQ(six.BGAnim->animationName(), "Animation_Railway");
  six.PlayStartAnim();
  EXPECT_FLOAT_EQ(skeleton.timeScale, 1);
  // The background skeleton is separate from the characters and keeps the railway through a new
  // start, so the reset has to return it to the street.
  six.SetAniToDefaults();
  EXPECT_EQ(six.BGAnim->animationName(), "Animation_Start");
}

TEST_F(SceneCharacters, SceneEightsSkySinksSeventyUnitsFromItsRememberedPlaceEveryFlight) {
  Object& p = page(8);
  auto& eight = characterOn<Scene8Animation>(p);
  Object& sky = eight.BG->object();
  // The height the sky must return to, read before any flight has moved it.
  const float home = sky.localPosition().y;
  for (int flight = 0; flight < 2; ++flight) {
    SCOPED_TRACE(flight);
    // The second flight begins while the first has left the sky partway down. The start must put
    // it back home first, or the drops would add up from flight to flight.
    eight.PlayStartAnim();
    EXPECT_FLOAT_EQ(sky.localPosition().y, home);
    run.stepSeconds(1.5f);
    EXPECT_LT(sky.localPosition().y, home);
    EXPECT_GT(sky.localPosition().y, home - Scene8Animation::kSkyDrop);
  }
  // 4.6 s after the second start the sinking is over, and the sky rests exactly one drop below
  // home.
  run.stepSeconds(3.1f);
  EXPECT_NEAR(sky.localPosition().y, home - Scene8Animation::kSkyDrop, 1e-3);
  // Going idle puts the sky back at once, without waiting for another flight.
  eight.PlayIdleAnim();
  EXPECT_FLOAT_EQ(sky.localPosition().y, home);
  EXPECT_EQ(eight.BG->animationName(), "Aniamtion_Start");
}

TEST_F(SceneCharacters, SceneFivesTruckStopsAndRestartsTheLandscape) {
  Object& p = page(5);
  auto& five = characterOn<Scene5Animation>(p);
  // Two separate scripts move the scenery, this one the hills and ParallaxMoveScript the clouds.
  // Stopping and restoring must reach both, so one layer of each is watched.
  EnvironmentCreation& land = *five.EnvCreationScript;
  Object& hills = *land.BGLayers.at(0);
  Object& cloud = *five.ParallaxMoveScript->Layers.at(0);
  five.PlayStartAnim();
  float x = hills.localPosition().x;
  run.stepSeconds(1);
  EXPECT_LT(hills.localPosition().x, x);
  five.StopParallax();
  // Measured again after the stop, because the hills have moved left in the meantime. From here
  // they must not move at all.
  x = hills.localPosition().x;
  float cloudX = cloud.localPosition().x;
  run.stepSeconds(1);
  EXPECT_FLOAT_EQ(hills.localPosition().x, x);
  EXPECT_FLOAT_EQ(cloud.localPosition().x, cloudX);
  five.RestoreParallax();
  run.stepSeconds(1);
  EXPECT_LT(hills.localPosition().x, x);
  EXPECT_LT(cloud.localPosition().x, cloudX);
}

struct ResetCase {
  int scene;
  // Whether the characters' renderer is still on after the reset.
  bool staysShown;
  // Null means that the reset leaves the animation name as it was.
  const char* animationAfter;
};

class SequencerReset : public SceneCharacters, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(SequencerReset, FreezesTheScenesCharacters) {
  const ResetCase& c = GetParam();
  Object& p = page(c.scene);
  auto* character = p.find(AnimationManager::kCharactersName)->get<SceneCharacter>();
  SkeletonAnimation& skeleton = skeletonOn(p);
  character->PlayStartAnim();
  run.stepSeconds(0.5f);
  // The sequencer resets through its own typed pointers, so they are aimed at this page's
  // character. A cast to the wrong type gives null, so of the four just the one for the scene
  // under test is set.
  story().Scene_1_Animation = dynamic_cast<Scene1Animation*>(character);
  story().Scene_3_Animation = dynamic_cast<Scene3Animation*>(character);
  story().Scene_4_Animation = dynamic_cast<Scene4Animation*>(character);
  story().Scene_9_Animation = dynamic_cast<Scene9Animation*>(character);
  // A copy taken before the reset, for the case that expects the name to be unchanged.
  const std::string before = skeleton.animationName();
  story().SetAniToDefaults(c.scene);
  EXPECT_EQ(skeleton.rendererEnabled(), c.staysShown);
  EXPECT_EQ(skeleton.animationName(), c.animationAfter ? c.animationAfter : before);
  // Scene 3 is the exception: it keeps its normal speed, while the other three are stopped with a
  // time scale of 0.
  EXPECT_FLOAT_EQ(skeleton.timeScale, c.scene == 3 ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SequencerReset,
                         ::testing::Values(ResetCase{1, true, ""}, ResetCase{3, true, nullptr},
                                           ResetCase{4, false, "Non"}, ResetCase{9, false, "Non"}),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.scene); });

TEST_F(SceneCharacters, SetAniToDefaultsOfNoSceneTouchesNothing) {
  // Scene one is playing, so a reset that fell through to some scene would show in its name or
  // speed.
  startStory();
  run.stepSeconds(2);
  SkeletonAnimation& one =
      *book().CurrentScene->find(AnimationManager::kCharactersName)->get<SkeletonAnimation>();
  const std::string playing = one.animationName();
  // One below the first scene, one above the last, and a negative number: each must be ignored
  // without an error.
  for (int num : {0, 10, -1}) story().SetAniToDefaults(num);
  EXPECT_EQ(one.animationName(), playing);
  EXPECT_FLOAT_EQ(one.timeScale, 1);
}

TEST_F(SceneCharacters, TheClosingAnimationStartsAgainOnASecondStory) {
  TheEndAnimations& end = *story().EndAnimation;
  // The closing object is switched on by hand, since no story has run up to its end here.
  end.object().setActive(true);
  // The second round starts a second into the first. The same name is written again, yet the track
  // must be back at 0.
  for (int time = 0; time < 2; ++time) {
    end.PlayStartAnim();
    EXPECT_EQ(end.MainAnim->animationName(), "animation");
    EXPECT_TRUE(end.MainAnim->rendererEnabled());
    EXPECT_FLOAT_EQ(end.MainAnim->trackTime(), 0);
    run.stepSeconds(1);
  }
}

// Every skeleton that a component writes to has every name it writes.
struct SkeletonNames {
  const char* file;
  // Views, not copies: the text behind them has to live as long as the test parameters.
  std::vector<std::string_view> names;
};

// Brings the components' arrays, whose lengths are part of their types, to the one vector type
// that SkeletonNames holds.
template <std::size_t N>
std::vector<std::string_view> all(const std::array<std::string_view, N>& names) {
  return {names.begin(), names.end()};
}

class SkeletonFile : public StoryFixture, public ::testing::WithParamInterface<SkeletonNames> {};

TEST_P(SkeletonFile, HasEveryAnimationItsComponentWrites) {
  auto data = storySkeleton(run.engine(), GetParam().file);
  // Stops here when the skeleton does not load, because the loop below reads from it.
  ASSERT_TRUE(data) << GetParam().file;
  for (std::string_view name : GetParam().names) EXPECT_TRUE(data->findAnimation(name)) << name;
}

// The scene entries use the components' own arrays, so a name added there is checked without a
// change here. The lists for the tree, house, cloud and bird are written out and must be extended
// by hand. Scenes 6 and 8 also write to background or star skeletons, which have entries of their
// own.
INSTANTIATE_TEST_SUITE_P(
    Files, SkeletonFile,
    ::testing::Values(SkeletonNames{"Scene_1", all(Scene1Animation::kAnimations)},
                      SkeletonNames{"Scene_2", all(Scene2Animation::kAnimations)},
                      SkeletonNames{"Scene_3", all(Scene3Animation::kAnimations)},
                      SkeletonNames{"Scene_4", all(Scene4Animation::kAnimations)},
                      SkeletonNames{"Scene_5", all(Scene5Animation::kAnimations)},
                      SkeletonNames{"Scene_6", all(Scene6Animation::kAnimations)},
                      SkeletonNames{"Background_Street", all(Scene6Animation::kBackgroundAnimations)},
                      SkeletonNames{"Scene_7", all(Scene7Animation::kAnimations)},
                      SkeletonNames{"Scene_8", all(Scene8Animation::kAnimations)},
                      SkeletonNames{"Scene_8_Star", all(Scene8Animation::kStarAnimations)},
                      SkeletonNames{"Background_Night", all(Scene8Animation::kBackgroundAnimations)},
                      SkeletonNames{"Scene_9", all(Scene9Animation::kAnimations)},
                      SkeletonNames{"TheEnd", all(TheEndAnimations::kAnimations)},
                      SkeletonNames{"Tree", {"Non", "animation", "Animation_1", "Animation_2"}},
                      SkeletonNames{"House", {"Non", "animation", "Animation_1", "Animation_2"}},
                      SkeletonNames{"Cloud", {"Cloud_Idle", "Animation_1"}},
                      SkeletonNames{"Bird", {"Non", "animation", "Bird_Animation_1"}}),
    [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace lawh
