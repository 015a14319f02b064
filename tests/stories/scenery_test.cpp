// The page decor: taps through the input path cycle each object's numbered animations, one scenery tap
// per 0.5 s across the story, a tree wakes its own bird, a cloud drifts on again; scene 5's scrollers
// step a fixed distance per frame and wrap.
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/object.h"
#include "platform/skeleton/skeleton_animation.h"
#include "stories/environment_creation.h"
#include "stories/interaction_script.h"
#include "stories/parallax_move.h"
#include "stories/story_fixture.h"

namespace lawh {
namespace {

class Scenery : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    startStory();
    run.stepSeconds(1);
    mark();
  }
  Object& decor(const char* name) { return *book().CurrentScene->find(name); }
  SkeletonAnimation& skeleton(const char* name) { return *decor(name).get<SkeletonAnimation>(); }
  // A touch on the middle of the object's touch box, through the screen and the engine's ray cast.
  void tapOn(const char* name) {
    Object& o = decor(name);
    const Vec2 center = o.get<BoxCollider2D>()->offset;
    run.tapWorld(o.transformPoint({center.x, center.y, 0}));
  }
  int tapSounds(const char* clip) {
    int n = 0;
    for (const HeardClip& h : heard())
      if (h.clip == clip && h.channel == 2) ++n;
    return n;
  }
};

TEST_F(Scenery, OfTwoObjectsTouchedWithinHalfASecondOnlyTheFirstReacts) {
  tapOn("Tree_1");
  run.stepSeconds(0.3f);
  tapOn("House_1");
  EXPECT_EQ(skeleton("Tree_1").animationName(), "Animation_1");
  EXPECT_EQ(skeleton("House_1").animationName(), "animation");
  EXPECT_EQ(tapSounds("HouseDoor"), 0);
  run.stepSeconds(0.25f);  // the hold has passed
  tapOn("House_1");
  EXPECT_EQ(skeleton("House_1").animationName(), "Animation_1");
  EXPECT_EQ(tapSounds("TreeRustle"), 1);
  EXPECT_EQ(tapSounds("HouseDoor"), 1);
}

// The house moved under the back-to-intro button (top right): hidden, the touch reaches the house; shown,
// the control takes it (and goes back to the intro) and the scenery never hears of it.
TEST_F(Scenery, ATouchOnAScreenControlDoesNotReachTheSceneryUnderIt) {
  for (bool buttonShown : {false, true}) {
    SCOPED_TRACE(buttonShown);
    book().BackToIntro->object().setActive(buttonShown);
    const Vec3 underButton{7.7f, 4.6f, 0};
    decor("House_1").setLocalPosition(underButton - Vec3{0, 1.0f, 0});
    Ref<SkeletonAnimation> house(skeleton("House_1"));
    run.tapWorld(underButton);
    EXPECT_EQ(story().IsClickOnObj, !buttonShown);
    if (house) {
      EXPECT_EQ(house->animationName(), buttonShown ? "animation" : "Animation_1");
    }
    run.stepSeconds(0.6f);
  }
}

TEST_F(Scenery, TapsCycleTheNumberedAnimations) {
  std::vector<std::string> played;
  for (int i = 0; i < 3; ++i) {
    tapOn("House_1");
    played.push_back(skeleton("House_1").animationName());
    run.stepSeconds(0.6f);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Animation_1", "Animation_2", "Animation_1"}));
}

struct TreeCase {
  const char* tapped;
  bool wakesTheBird;
};

class SceneryTree : public Scenery, public ::testing::WithParamInterface<TreeCase> {};

// Page 1 has a bare tree and a tree with a bird: only a tap on the bird's own tree makes it fly.
TEST_P(SceneryTree, PlaysItsOwnAnimationAndWakesOnlyItsOwnBird) {
  SkeletonAnimation& bird = *decor("Tree_Bird_2").find("Bird")->get<SkeletonAnimation>();
  tapOn(GetParam().tapped);
  EXPECT_EQ(skeleton(GetParam().tapped).animationName(), "Animation_1");
  run.step();
  EXPECT_EQ(bird.trackTime(1) > 0, GetParam().wakesTheBird);
  EXPECT_EQ(bird.rendererEnabled() && GetParam().wakesTheBird, GetParam().wakesTheBird);
}

INSTANTIATE_TEST_SUITE_P(Trees, SceneryTree,
                         ::testing::Values(TreeCase{"Tree_1", false}, TreeCase{"Tree_Bird_2", true}),
                         [](const auto& info) { return std::string(info.param.tapped); });

TEST_F(Scenery, ATappedCloudDriftsOnAfterOnePointOneSeconds) {
  tapOn("Cloud_1");
  EXPECT_EQ(skeleton("Cloud_1").animationName(), "Animation_1");
  run.stepSeconds(1.05f);
  EXPECT_EQ(skeleton("Cloud_1").animationName(), "Animation_1");
  run.stepSeconds(0.1f);
  EXPECT_EQ(skeleton("Cloud_1").animationName(), InteractionScript::kCloudIdle);
}

// The page's start animation: the first the skeleton has of the three names, "Aniamtion_Start" without.
struct StartCase {
  const char* animations;  // JSON members
  const char* expected;
};

class SceneryStart : public Scenery, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SceneryStart, PlaysTheFirstStartAnimationTheSkeletonHas) {
  std::string error;
  auto data = SkeletonData::parse(
      std::string(R"({"bones": [{"name": "root"}], "animations": {)") + GetParam().animations + "}}", error);
  ASSERT_TRUE(data) << error;
  Object& o = book().CurrentScene->addChild("Sign");
  auto& s = o.add<SkeletonAnimation>();
  s.setData(std::make_shared<const SkeletonData>(*data));
  auto& scenery = o.add<InteractionScript>();
  scenery.Play(0.5f);
  run.stepSeconds(0.45f);
  EXPECT_EQ(s.animationName(), "");
  run.stepSeconds(0.1f);
  EXPECT_EQ(s.animationName(), GetParam().expected);
  EXPECT_FLOAT_EQ(s.timeScale, InteractionScript::kStartSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SceneryStart,
    ::testing::Values(StartCase{R"("animation": {}, "Start_Animation": {}, "Animation_Start": {})",
                                "Animation_Start"},
                      StartCase{R"("animation": {}, "Start_Animation": {})", "Start_Animation"},
                      StartCase{R"("Animation_1": {}, "animation": {})", "animation"},
                      StartCase{R"("Animation_1": {}, "Aniamtion_Start": {})", "Aniamtion_Start"}));

// Scrollers on a bare holder: the fixed per-frame steps, the wraps, and the layers that may be missing.
class Scrollers : public StoryFixture {
 protected:
  Object& holder() { return run.find("Book")->addChild("Land"); }
  static Object& item(Object& parent, const char* name, float x) {
    Object& o = parent.addChild(name);
    o.setLocalPosition({x, 1, 2});
    return o;
  }
};

TEST_F(Scrollers, EnvironmentMovesItemsAndLayersByFixedStepsAndWraps) {
  for (int layers = 0; layers <= 3; ++layers) {
    SCOPED_TRACE(layers);
    Object& land = holder();
    auto& env = land.add<EnvironmentCreation>();
    env.LeftSideObj = &item(land, "L", -10);
    env.RightSideObj = &item(land, "R", 10);
    env.Speed = 0.05f;
    Object& near = item(land, "Near", 0);
    Object& far = item(land, "Far", 0);
    Object& edge = item(land, "Edge", -9.99f);
    env.ThingsToMove_1 = {&near, &edge};
    env.ThingsToMove_2 = {&far};
    std::vector<Object*> bg;
    for (int i = 0; i < layers; ++i) {
      bg.push_back(&item(land, "Layer", i == 0 ? -9.98f : 0));
      env.BGLayers.emplace_back(bg.back());
    }
    run.step(2);  // start, then two moves
    const float moves = 2;
    EXPECT_NEAR(near.localPosition().x, -moves * 0.015f, 1e-5);
    EXPECT_NEAR(far.localPosition().x, -moves * 0.007f, 1e-5);
    EXPECT_NEAR(edge.localPosition().x, -9.99f - moves * 0.015f + 20, 1e-4);
    EXPECT_EQ(near.localPosition().y, 1);
    EXPECT_EQ(near.localPosition().z, 2);
    if (layers > 0) {
      EXPECT_NEAR(bg[0]->localPosition().x, 10 + 2 - env.Speed, 1e-4);  // wrapped, then moved
    }
    if (layers > 1) {
      EXPECT_NEAR(bg[1]->localPosition().x, -moves * 0.075f, 1e-5);
    }
    if (layers > 2) {
      EXPECT_EQ(bg[2]->localPosition().x, 0);  // only two layers move
    }
    env.StopParallax = true;
    const float x = near.localPosition().x;
    run.step(3);
    EXPECT_EQ(near.localPosition().x, x);
    land.destroy();
  }
}

TEST_F(Scrollers, ParallaxLayersWrapByThreeColliderWidthsFiftyPastTheLeftMarker) {
  Object& land = holder();
  auto& drift = land.add<ParallaxMove>();
  drift.LeftSideTrans = &item(land, "L", 0);
  drift.Displacement = 0.1f;
  drift.Move = false;  // set again at start
  Object& boxed = item(land, "Boxed", -49.95f);
  boxed.add<BoxCollider2D>().size = {4, 1};
  Object& bare = item(land, "Bare", -49.95f);
  Object& inside = item(land, "Inside", 5);
  drift.Layers = {&boxed, &bare, &inside};
  run.step(2);
  EXPECT_NEAR(boxed.localPosition().x, -49.95f - 0.2f + 12, 1e-4);
  EXPECT_NEAR(bare.localPosition().x, -49.95f - 0.2f, 1e-4);
  EXPECT_NEAR(inside.localPosition().x, 5 - 0.2f, 1e-5);
  drift.Move = false;
  run.step(2);
  EXPECT_NEAR(inside.localPosition().x, 5 - 0.2f, 1e-5);
}

}  // namespace
}  // namespace lawh
