// The shapes' answers to a touch, through the input path: accepted only in the poses their conditions
// list, alternating two answers, back to the interrupted animation afterwards, scene 7's lock, and the
// progress posts for a signed-in parent (whether or not the tap was accepted).
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/settings_store.h"
#include "platform/skeleton/skeleton_animation.h"
#include "shell/settings_keys.h"
#include "stories/on_shape_click.h"
#include "stories/story_fixture.h"

namespace lawh {
namespace {

struct Post {
  int id, progress;
  bool operator==(const Post&) const = default;
};

class ShapeTaps : public StoryFixture {
 protected:
  void SetUp() override {
    // The base loads the scene and runs the components' start(), which startStory() needs;
    // startStory() then marks the time that stepTo and heard count from.
    StoryFixture::SetUp();
    startStory();
  }
  // Looked up anew on each call because a page turn changes CurrentScene. A test therefore turns
  // to its page first and calls target() afterwards, or the hook would sit on a shape of the old
  // page.
  Object& characters() { return *book().CurrentScene->find(AnimationManager::kCharactersName); }
  SkeletonAnimation& skeleton() { return *characters().get<SkeletonAnimation>(); }
  // The target, its posts recorded instead of queued.
  OnShapeClick& target(const char* name) {
    auto& t = *characters().find(name)->get<OnShapeClick>();
    // The co_return makes this lambda a coroutine, so it yields the Routine the hook has to return
    // and ends without waiting. It writes to posts, which stays empty for a shape that was not
    // passed through target().
    t.postlevel = [this](Engine&, int id, int progress) -> Routine {
      posts.push_back({id, progress});
      co_return;
    };
    return t;
  }
  void tapOn(const char* name) { run.tapWorld(characters().find(name)->position()); }
  void signIn(bool in) { run.engine().settings().setInt(keys::kUserLogin, in ? 1 : 0); }
  // Counts from the last mark, so taps add up over a test. Channel and volume are compared too,
  // which keeps the same clip played another way out of the count.
  int sounds(const char* clip) {
    int n = 0;
    for (const HeardClip& h : heard())
      if (h.clip == clip && h.channel == 2 && h.volume == OnShapeClick::kTapVolume) ++n;
    return n;
  }

  std::vector<Post> posts;
};

TEST_F(ShapeTaps, TheCircleAnswersInTurnAndGoesBackToWhatItWasDoing) {
  OnShapeClick& circle = target("CircleColl");
  stepTo(10);
  const std::string before = skeleton().animationName();
  ASSERT_EQ(before, "Scene_1_RC_Talking");
  tapOn("CircleColl");
  EXPECT_EQ(skeleton().animationName(), "Scene_1_RC_Click_1");
  EXPECT_EQ(sounds("Circle"), 1);
  run.stepSeconds(circle.Duration + 0.05f);
  EXPECT_EQ(skeleton().animationName(), before);
  // The answer itself plays without looping, so the return has to restore the loop as well as the
  // name.
  EXPECT_TRUE(skeleton().loop);
  tapOn("CircleColl");
  EXPECT_EQ(skeleton().animationName(), "Scene_1_RC_Click_2");
  run.stepSeconds(circle.Duration + 0.05f);
  tapOn("CircleColl");
  EXPECT_EQ(skeleton().animationName(), "Scene_1_RC_Click_1");
}

TEST_F(ShapeTaps, ASecondTapDuringTheAnswerIsRefusedAndTheReturnStillComes) {
  OnShapeClick& circle = target("CircleColl");
  stepTo(10);
  tapOn("CircleColl");
  run.stepSeconds(0.3f);
  tapOn("CircleColl");  // the answer is in no condition string
  // An accepted second tap would show Scene_1_RC_Click_2, as the answers alternate, and would add
  // a second sound.
  EXPECT_EQ(skeleton().animationName(), "Scene_1_RC_Click_1");
  EXPECT_EQ(sounds("Circle"), 1);
  run.stepSeconds(circle.Duration);
  EXPECT_EQ(skeleton().animationName(), "Scene_1_RC_Talking");
}

// Signed in or out, in a pose the conditions accept or not: what plays and what is posted.
struct PostCase {
  const char* name;
  bool signedIn;
  double at;  // script seconds of the tap
  bool answers;
  bool twice;  // NameAn set
  int posts;
};

class ShapeTapPosts : public ShapeTaps, public ::testing::WithParamInterface<PostCase> {};

TEST_P(ShapeTapPosts, PostTheCirclesProgressForASignedInParentWhetherOrNotItAnswers) {
  const PostCase& c = GetParam();
  signIn(c.signedIn);
  OnShapeClick& circle = target("CircleColl");
  if (c.twice) circle.NameAn = "Circle";
  stepTo(c.at);
  const std::string before = skeleton().animationName();
  tapOn("CircleColl");
  EXPECT_EQ(skeleton().animationName(), c.answers ? "Scene_1_RC_Click_1" : before);
  // Parentheses pick the constructor that repeats a value: a count of 2 expects two posts of {86,
  // 100}, a count of 0 an empty list. 86 is the id contentIdFor gives CircleColl.
  EXPECT_EQ(posts, std::vector<Post>(std::size_t(c.posts), Post{86, 100}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeTapPosts,
                         ::testing::Values(PostCase{"SignedInAnswering", true, 10, true, false, 1},
                                           PostCase{"SignedInDuringTheEntrance", true, 2.0, false, false, 1},
                                           PostCase{"SignedInWithASecondName", true, 10, true, true, 2},
                                           PostCase{"SignedOut", false, 10, true, true, 0},
                                           PostCase{"SignedOutDuringTheEntrance", false, 2.0, false, false,
                                                    0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeTaps, SceneSevensShapesDoNotAnswerWhileTheTrainMayNotMove) {
  turnForwardTo(6);
  signIn(true);
  target("OvalColl");
  stepTo(18);
  ASSERT_EQ(skeleton().animationName(), "Scene_7_Idle");
  tapOn("OvalColl");
  EXPECT_EQ(skeleton().animationName(), "Scene_7_Idle");
  EXPECT_EQ(sounds("Oval"), 0);
  // The post goes out although the pose refused the tap; 92 is OvalColl's id.
  EXPECT_EQ(posts, (std::vector<Post>{{92, 100}}));
  stepTo(19.6);
  ASSERT_EQ(skeleton().animationName(), "Scene_7_RH_Talking");
  tapOn("OvalColl");
  EXPECT_EQ(skeleton().animationName(), "Scene_7_OV_Click_1");
}

TEST_F(ShapeTaps, InSceneSevenTheSameAnswerRepeats) {
  turnForwardTo(6);
  OnShapeClick& heart = target("HeartColl");
  stepTo(5);
  for (int i = 0; i < 2; ++i) {
    tapOn("HeartColl");
    EXPECT_EQ(skeleton().animationName(), "Scene_7_RH_Click_1");
    // Waits out the answer, since a tap during it would be refused and the second round would
    // prove nothing.
    run.stepSeconds(heart.Duration + 0.05f);
  }
}

TEST_F(ShapeTaps, TheBikesLeapIsFollowedByItsBounceAndThenTheRideGoesOn) {
  turnForwardTo(2);
  OnShapeClick& circle = target("CircleColl");
  stepTo(3);
  ASSERT_EQ(skeleton().animationName(), "Scene_3_Bike_moving");
  tapOn("CircleColl");
  EXPECT_EQ(skeleton().animationName(), "Scene_3_Bike_moving_Click_1");
  // The bounce starts 0.9 s after the tap, so 0.95 s is just past it.
  run.stepSeconds(0.95f);
  EXPECT_EQ(skeleton().animationName(), "Scene_3_Bike_moving_Click_2");
  // The two waits add up to Duration + 0.05 s: the return is timed from the tap and not from the
  // bounce.
  run.stepSeconds(circle.Duration - 0.95f + 0.05f);
  EXPECT_EQ(skeleton().animationName(), "Scene_3_Bike_moving");
  EXPECT_TRUE(skeleton().loop);
}

// The match is exact: circlecoll in small letters gets 0, as does RobotColl, which has no id.
TEST(ShapeContentIds, FollowTheTargetsName) {
  const std::vector<std::pair<const char*, int>> ids = {{"CircleColl", 86},
                                                        {"SquareColl", 87},
                                                        {"TriangleColl", 88},
                                                        {"Maeen", 90},
                                                        {"HeartColl", 91},
                                                        {"OvalColl", 92},
                                                        {"Star", 93},
                                                        {"RectColl", 4},
                                                        {"RobotColl", 0},
                                                        {"circlecoll", 0},
                                                        {"", 0}};
  for (const auto& [name, id] : ids) EXPECT_EQ(OnShapeClick::contentIdFor(name), id) << name;
}

// The sequencer's follow-ups of a tap animation, on a skeleton that has every name.
struct FollowUpCase {
  const char* tapped;
  float after;
  const char* then;  // "" when nothing follows
};

class TapFollowUp : public ShapeTaps, public ::testing::WithParamInterface<FollowUpCase> {};

TEST_P(TapFollowUp, PlaysTheSecondPartAfterItsDelay) {
  std::string error;
  auto data = SkeletonData::parse(R"({"bones": [{"name": "root"}], "animations": {
      "Scene_3_Bike_moving_Click_1": {"duration": 1}, "Scene_3_Bike_moving_Click_2": {"duration": 1},
      "Scene_7_Train_Out": {"duration": 3}, "Scene_7_Train_In": {"duration": 1},
      "Scene_7_Robot_Arms_Up": {"duration": 1}, "Scene_7_Robot_Arms_Down": {"duration": 1},
      "Scene_1_RC_Click_1": {"duration": 3}}})",
                                  error);
  ASSERT_TRUE(data) << error;
  // A fresh object with its own skeleton, so the names in the table need not exist in the skeleton
  // of the page that is open.
  Object& shape = book().CurrentScene->addChild("Shape");
  auto& s = shape.add<SkeletonAnimation>();
  s.setData(std::make_shared<const SkeletonData>(*data));
  // Set so that the check below shows OnClickShape turning the loop off.
  s.loop = true;
  const FollowUpCase& c = GetParam();
  story().OnClickShape(shape, c.tapped);
  EXPECT_EQ(s.animationName(), c.tapped);
  EXPECT_FALSE(s.loop);
  // Looks on both sides of the delay: for 0.9 s at 0.85 s, with the tapped animation still on, and
  // at 0.95 s.
  run.stepSeconds(c.after - 0.05f);
  EXPECT_EQ(s.animationName(), c.tapped);
  run.stepSeconds(0.1f);
  EXPECT_EQ(s.animationName(), *c.then ? c.then : c.tapped);
}

// Scene_7_Train_Out lasts 3 s here but gives way at 1.5 s, so the follow-up goes by its delay and
// not by the clip's end. The last row's 2.0 s is just a moment to look, inside its 3 s clip.
INSTANTIATE_TEST_SUITE_P(
    Table, TapFollowUp,
    ::testing::Values(FollowUpCase{"Scene_3_Bike_moving_Click_1", 0.9f, "Scene_3_Bike_moving_Click_2"},
                      FollowUpCase{"Scene_7_Train_Out", 1.5f, "Scene_7_Train_In"},
                      FollowUpCase{"Scene_7_Robot_Arms_Up", 0.6f, "Scene_7_Robot_Arms_Down"},
                      FollowUpCase{"Scene_1_RC_Click_1", 2.0f, ""}));

TEST_F(ShapeTaps, APageTurnCancelsTheFollowUp) {
  turnForwardTo(2);
  target("CircleColl");
  stepTo(3);
  SkeletonAnimation& ride = skeleton();
  tapOn("CircleColl");
  // Called directly so that the page, and the skeleton held in ride, stay in place to be read; a
  // real turn would move on to another scene.
  story().ResetAllRoutines();  // what a turn does first
  run.stepSeconds(1.0f);       // past the follow-up, before the return
  EXPECT_EQ(ride.animationName(), "Scene_3_Bike_moving_Click_1");
}

}  // namespace
}  // namespace lawh
