// The story sequencer: each scene's script plays its clips at their times, channels and volumes and
// hands the arrows back when it ends; a page turn cuts a script short; events play their effects.
#include "stories/animation_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/resources.h"

#include "platform/skeleton/skeleton_animation.h"
#include "stories/scene_7_animation.h"
#include "stories/story_fixture.h"

namespace lawh {
namespace {

// Runs the story book in simulated time and compares the sounds heard, the animations playing and
// the usable arrows with expected values, many of them kept in tables. The script tests start the
// story, turn to a page, step to a moment and ask the fixture what was heard; mark() opens a new
// listening window, so later checks see only newer sounds and count time from there. Other tests
// cut a script short, call the event handler directly or follow a page's decor through a turn.
struct ScriptCase {
  int scene;
  double endsAt;  // the last step, when the arrows become usable
  // In playing order, with times in seconds from the start of the scene; sounds matched by
  // fromAnEvent are left out.
  std::vector<HeardClip> plays;
  const char* lastAnimation;  // on the page's characters once the script has ended
};

// Jump and bike-rotation events of the skeletons play on their own; the scripts never use these.
bool fromAnEvent(const HeardClip& h) {
  // The scripts share these clips, so the name alone is not enough: scene 2 itself plays JumpSFX
  // on channel 3 and BikeSFX1 at volume 0.92, and both must stay in the comparison.
  return (h.clip == "JumpSFX" && h.channel == 4) || (h.clip == "BikeSFX1" && h.volume == 0.3f);
}

// Rows are compared by index, so clips due at the same time must stand in the order they start, as
// the voice and the truck do at 29.9 s in scene 4. A clip may fall on the end itself, as the last
// one of scene 3 does at 4.2 s.
const std::vector<ScriptCase> kScripts = {
    {1, 25.8, {{2.8, "VoiceScene1_1", 4, 0.7f}}, "Scene_1_Idle"},
    {2,
     25.5,
     {{3.2, "JumpSFX", 3, 0.85f},
      {3.9, "JumpSFX", 3, 0.85f},
      {4.6, "JumpSFX", 3, 0.85f},
      {5.6, "VoiceScene2_1", 4, 0.3f},
      {17.1, "VoiceScene2_3", 4, 0.3f},
      {22.6, "Swishes", 3, 0.3f},
      {25.5, "BikeSFX1", 3, 0.92f}},
     "Scene_2_Bike_moving"},
    {3,
     4.2,
     {{1.0, "BikeSFX2", 3, 0.7f}, {2.2, "VoiceScene2_2", 4, 0.7f}, {4.2, "BikeSFX2", 3, 0.55f}},
     "Scene_3_Bike_moving"},
    {4,
     29.9,
     {{3.9, "VoiceScene4_1", 4, 0.7f},
      {13.4, "VoiceScene4_2", 4, 0.7f},
      {19.4, "VoiceScene4_3", 4, 0.7f},
      {29.9, "VoiceScene4_4", 4, 0.7f},
      {29.9, "TruckStart", 3, 0.7f}},
     "Scene_4_Truck"},
    {5,
     18.45,
     {{1.2, "VoiceScene5_1", 4, 0.7f}, {1.2, "TruckEngine", 3, 0.3f}, {18.45, "TruckEngine", 3, 0.3f}},
     "Scene_5_Truck_Moving"},
    {6,
     39.0,
     {{1.2, "VoiceScene6_1", 4, 0.7f},
      {10.3, "VoiceScene6_12", 4, 0.7f},
      {15.9, "VoiceScene6_2", 4, 0.7f},
      {30.5, "VoiceScene6_3", 4, 0.7f},
      {37.5, "TrainStart", 3, 0.7f}},
     "Scene_6_Train_Out"},
    {7,
     36.2,
     {{1.6, "TrainEngine", 3, 0.7f}, {3.2, "VoiceScene7_1", 4, 0.7f}, {19.5, "VoiceScene7_2", 4, 0.7f}},
     "Scene_8_Robot_Idle"},
    {8,
     22.5,
     {{1.2, "VoiceScene8_1", 4, 0.7f}, {12.7, "RobotFly", 3, 0.7f}, {22.5, "RobotFly", 3, 0.7f}},
     "Scene_8_Robot_Flying_Part_4"},
    {9, 37.0, {{2.0, "VoiceScene9_1", 4, 0.7f}}, "Scene_9_Idle"},
};

class SceneScript : public StoryFixture, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(SceneScript, PlaysItsClipsAtTheirTimesAndFreesTheArrowsWhenItEnds) {
  const ScriptCase& c = GetParam();
  startStory();
  // Scenes count from 1 but pages from 0: scene 1 asks for page 0 and scene 9 for page 8.
  turnForwardTo(c.scene - 1);
  // The end is bracketed by a tenth of a second on each side: in scene 3 the arrows are still
  // locked at 4.1 s and are checked again at 4.3 s.
  stepTo(c.endsAt - 0.1);
  EXPECT_FALSE(forward().interactable) << "before the end";
  EXPECT_FALSE(backward().interactable) << "before the end";
  stepTo(c.endsAt + 0.1);
  // The predicate names the sounds to drop, not the ones to keep.
  auto plays = heard(fromAnEvent);
  // A missing or an extra clip stops the test here, before the loop indexes both lists together.
  ASSERT_EQ(plays.size(), c.plays.size());
  for (std::size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE(c.plays[i].clip);
    // Sounds start on frame boundaries, so the tolerance is a little under two frames of 1/60 s.
    EXPECT_NEAR(plays[i].at, c.plays[i].at, 0.03);
    EXPECT_EQ(plays[i].clip, c.plays[i].clip);
    EXPECT_EQ(plays[i].channel, c.plays[i].channel);
    EXPECT_FLOAT_EQ(plays[i].volume, c.plays[i].volume);
  }
  const SkeletonAnimation& characters =
      *book().CurrentScene->find(AnimationManager::kCharactersName)->get<SkeletonAnimation>();
  EXPECT_EQ(characters.animationName(), c.lastAnimation);
  // The first page has no page before it and the last none after it, so each gets back only one
  // arrow; the last page also shows the replay button.
  if (c.scene == 1) {
    EXPECT_TRUE(forward().interactable);
    EXPECT_FALSE(backward().interactable);
  } else if (c.scene == 9) {
    EXPECT_FALSE(forward().interactable);
    EXPECT_TRUE(backward().interactable);
    EXPECT_TRUE(book().Btn_Replay->object().activeSelf());
  } else {
    EXPECT_TRUE(forward().interactable);
    EXPECT_TRUE(backward().interactable);
  }
}

// Compares the table with the lengths of the loaded clips and does not step the story. Narrations
// are the rows on channel 4, and each must fit in the gap before the next: in scene 2,
// VoiceScene2_1 starts at 5.6 s and VoiceScene2_3 at 17.1 s, so the first may last at most 11.5 s.
// The last narration of a scene has no successor and is not measured.
TEST_P(SceneScript, EachNarrationEndsBeforeTheScriptSaysTheNext) {
  const ScriptCase& c = GetParam();
  const HeardClip* previous = nullptr;
  for (const HeardClip& next : c.plays) {
    if (next.channel != 4) continue;
    if (previous) {
      auto clip = run.engine().resources().load<AudioClip>("Voices/Story/" + previous->clip);
      ASSERT_TRUE(clip) << previous->clip;
      EXPECT_LE(clip->duration(), next.at - previous->at) << previous->clip << " is cut off by " << next.clip;
    }
    // next refers to the table's own element, not to a copy, so its address stays valid in later
    // rounds of the loop.
    previous = &next;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.scene); });

using StorySequencer = StoryFixture;

// The lock is set by hand, so finding it cleared shows that the script's last step did it. The two
// moments lie 0.05 s before and after 25.8 s.
TEST_F(StorySequencer, SceneOneClearsTheSwipeLockAndFreesOnlyTheForwardArrowAt25Point8Seconds) {
  startStory();
  story().CantSwipeNow = true;
  stepTo(25.75);
  EXPECT_TRUE(story().CantSwipeNow);
  EXPECT_FALSE(forward().interactable);
  stepTo(25.85);
  EXPECT_FALSE(story().CantSwipeNow);
  EXPECT_TRUE(forward().interactable);
  EXPECT_FALSE(backward().interactable);
}

TEST_F(StorySequencer, ATurnInTheMiddleOfSceneTwoStopsItsStepsAndItsJumpSoundsAtOnce) {
  startStory();
  turnForwardTo(1);
  stepTo(3.5);  // the first jump sound has played, two are still to come
  // Scene 2's jump sounds are due at 3.2, 3.9 and 4.6 s, so exactly one has played by 3.5 s.
  ASSERT_EQ(heard(fromAnEvent).size(), 1u);
  mark();
  book().StartFlipNext();
  // Thirty seconds is longer than the whole of scene 2's script, which ends at 25.5 s, so a step
  // that survived the turn would be heard in this window.
  run.stepSeconds(30);
  for (const HeardClip& h : heard()) {
    EXPECT_FALSE(h.clip == "VoiceScene2_1" || h.clip == "VoiceScene2_3" || h.clip == "Swishes")
        << "scene 2's " << h.clip << " at " << h.at;
    // Only channel 3 counts here, because jumps raised by skeleton events use channel 4 and are
    // not steps of the script.
    EXPECT_FALSE(h.clip == "JumpSFX" && h.channel == 3) << "a jump of scene 2 at " << h.at;
  }
}

TEST_F(StorySequencer, TheStartUpStepRestartsTheLoopAndTheTestSwitchSilencesTheSoundManager) {
  mark();
  story().StartUpStep();
  // The loop is heard without stepping a frame, so StartUpStep must start it within the call.
  auto loop = heard();
  ASSERT_EQ(loop.size(), 1u);
  EXPECT_EQ(loop[0].clip, "SecondLoop");
  EXPECT_EQ(loop[0].channel, 5);
  EXPECT_FLOAT_EQ(loop[0].volume, 0.16f);
  Object& holder = SoundManager::Instance(run.engine()).object();
  EXPECT_TRUE(holder.activeSelf());
  story().MuteSounds_Test = true;
  // The switch takes effect through this second call; setting the field is not checked on its own.
  story().StartUpStep();
  EXPECT_FALSE(holder.activeSelf());
  // Switched off, the story is silent: the loop stops and later effects play nothing.
  for (const auto& channel : SoundManager::Instance(run.engine()).Arr_AudioSrc()) {
    if (channel) {
      EXPECT_FALSE(channel->isPlaying());
    }
  }
  mark();
  // With the sound manager on, this event plays JumpSFX, so hearing nothing here is due to the
  // switch.
  story().OnEvent("Scene_1_Jump");
  run.step();
  EXPECT_TRUE(heard().empty());
}

// The flag goes up at 17.5 s, shown by looking 0.05 s before and after, and must be down again by
// 19.55 s, just after the second narration starts at 19.5 s.
TEST_F(StorySequencer, SceneSevenIgnoresShapeTapsFromSeventeenAndAHalfToNineteenAndAHalfSeconds) {
  startStory();
  turnForwardTo(6);
  auto ignoring = [&] { return story().Scene_7_Animation->CantPlayMoveTrainNow; };
  stepTo(17.45);
  EXPECT_FALSE(ignoring());
  stepTo(17.55);
  EXPECT_TRUE(ignoring());
  stepTo(19.55);
  EXPECT_FALSE(ignoring());
}

// The decor of a page: silenced while the page turns (the "Static" background untouched), started again
// by its scenery component at speed 1.25 when the page becomes current, shown again 0.4 s after.
struct DecorCase {
  const char* object;
  const char* animationAfterTurn;
  float timeScaleAfterTurn;
  bool hiddenDuringTurn;
};

class PageDecor : public StoryFixture, public ::testing::WithParamInterface<DecorCase> {};

TEST_P(PageDecor, IsSilencedByTheTurnAndShownAgainFourTenthsOfASecondAfterIt) {
  const DecorCase& c = GetParam();
  startStory();
  book().StartFlipNext();
  // The turn is awaited in two stages, first its start and then its end: without the first wait,
  // the second could succeed before the page has begun to move.
  ASSERT_TRUE(run.stepUntil([&] { return book().IsFlipping_Next; }, 10));
  // Taken from NextScene while the page is turning. The same page is current after the turn, so
  // the reference is kept and not looked up again.
  SkeletonAnimation& decor = *book().NextScene->find(c.object)->get<SkeletonAnimation>();
  EXPECT_EQ(decor.rendererEnabled(), !c.hiddenDuringTurn);
  ASSERT_TRUE(run.stepUntil([&] { return !book().IsFlipping_Next; }, 100));
  // From here time counts from the end of the turn, so 0.35 and 0.45 s lie on either side of the
  // 0.4 s delay.
  mark();
  EXPECT_EQ(decor.animationName(), c.animationAfterTurn);
  EXPECT_FLOAT_EQ(decor.timeScale, c.timeScaleAfterTurn);
  stepTo(0.35);
  EXPECT_EQ(decor.rendererEnabled(), !c.hiddenDuringTurn);
  stepTo(0.45);
  EXPECT_TRUE(decor.rendererEnabled());
}

// Background is the row that stays visible throughout and keeps speed 1, while the other three are
// hidden and come back at 1.25.
INSTANTIATE_TEST_SUITE_P(Objects, PageDecor,
                         ::testing::Values(DecorCase{"House_1", "animation", 1.25f, true},
                                           DecorCase{"Tree_Bird_1", "animation", 1.25f, true},
                                           DecorCase{"Cloud_1", "Cloud_Idle", 1.25f, true},
                                           DecorCase{"Background", "animation", 1, false}),
                         [](const auto& info) { return std::string(info.param.object); });

TEST_F(StorySequencer, ThePageLeftKeepsItsDecorHiddenAndFrozen) {
  startStory();
  run.stepSeconds(3);
  // Held before the turn, because CurrentScene names another page afterwards.
  Object& left = *book().CurrentScene;
  turn(true);
  SkeletonAnimation& tree = *left.find("Tree_1")->get<SkeletonAnimation>();
  SkeletonAnimation& cloud = *left.find("Cloud_1")->get<SkeletonAnimation>();
  SkeletonAnimation& characters = *left.find("Characters")->get<SkeletonAnimation>();
  EXPECT_FALSE(tree.rendererEnabled());
  EXPECT_EQ(tree.animationName(), "");
  EXPECT_FLOAT_EQ(tree.timeScale, 0);
  EXPECT_FALSE(cloud.rendererEnabled());
  // Cloud and tree are treated differently: the cloud is hidden but keeps its animation, while the
  // tree's time scale drops to 0.
  EXPECT_EQ(cloud.animationName(), "Cloud_Idle");
  EXPECT_FALSE(characters.rendererEnabled());
  EXPECT_FLOAT_EQ(characters.timeScale, 0);  // scene 1's reset
}

// The added objects share one small skeleton that holds all three animations, so only the object's
// name can decide which one starts: a name with type1 gets Animation_Start, type2 Start_Animation
// and type4 animation.
TEST_F(StorySequencer, PlaySceneStartsEachDecorTypeWithItsOwnAnimation) {
  std::string error;
  auto data = SkeletonData::parse(R"({"bones": [{"name": "root"}], "animations": {
      "Animation_Start": {"duration": 1}, "Start_Animation": {"duration": 1}, "animation": {"duration": 1}}})",
                                  error);
  ASSERT_TRUE(data) << error;
  auto shared = std::make_shared<const SkeletonData>(*data);
  Object& page = *book().CurrentScene;
  const std::vector<std::pair<const char*, const char*>> decor = {{"Bush_type1", "Animation_Start"},
                                                                  {"Sign_type2", "Start_Animation"},
                                                                  {"Flag_type4", "animation"},
                                                                  {"Rock_type3", ""}};
  for (const auto& [name, expected] : decor) page.addChild(name).add<SkeletonAnimation>().setData(shared);
  // Must come after the objects are added, since it acts on the decor it finds on the page at the
  // time of the call.
  story().PlayScene(1);
  for (const auto& [name, expected] : decor)
    EXPECT_EQ(page.find(name)->get<SkeletonAnimation>()->animationName(), expected) << name;
}

// One event name and the effect it should cause; channel and volume are not read when clip is
// null.
struct EventCase {
  const char* name;
  const char* clip;  // nullptr: nothing plays
  int channel;
  float volume;
};

class SkeletonEvent : public StoryFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(SkeletonEvent, PlaysItsEffectOnlyForTheExactName) {
  mark();
  story().OnEvent(GetParam().name);
  run.step();
  // Drops channel 5, where the background loop plays, so that only the effect of the event is
  // counted.
  auto plays = heard([](const HeardClip& h) { return h.channel == 5; });
  if (!GetParam().clip) {
    EXPECT_TRUE(plays.empty());
    // Without a clip there is no play to compare, and the checks below would index an empty list.
    return;
  }
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, GetParam().clip);
  EXPECT_EQ(plays[0].channel, GetParam().channel);
  EXPECT_FLOAT_EQ(plays[0].volume, GetParam().volume);
}

// The four known names use the two combinations that fromAnEvent filters out: JumpSFX on channel
// 4, and BikeSFX1 at volume 0.3. Names that differ only in case, such as scene_1_jump, must play
// nothing.
INSTANTIATE_TEST_SUITE_P(Names, SkeletonEvent,
                         ::testing::Values(EventCase{"Scene_1_Jump", "JumpSFX", 4, 0.3f},
                                           EventCase{"Scene_2_Jump", "JumpSFX", 4, 0.3f},
                                           EventCase{"Scene_2_Fall", "JumpSFX", 4, 0.3f},
                                           EventCase{"Scene_3_Bike_Rotation", "BikeSFX1", 3, 0.3f},
                                           EventCase{"scene_1_jump", nullptr, 0, 0},
                                           EventCase{"Scene_2_fall", nullptr, 0, 0},
                                           EventCase{"SCENE_3_BIKE_ROTATION", nullptr, 0, 0},
                                           EventCase{"", nullptr, 0, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace lawh
