/*
 * Plays the animations of a two-bone skeleton, parsed from JSON, on a headless engine and checks
 * the rules for starting them. The component remembers the last name written through the property
 * separately from the animation that track zero plays, and several tests turn on the difference.
 * SetUp leaves a component ready in a running scene; each test then writes names and steps time.
 * The later tests build skeleton data directly to check drawn sizes, and feed the parser wrong or
 * inconsistent JSON.
 */
#include "platform/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>

#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

namespace lawh {
namespace {

// The key times give the numbers expected below: wave turns the arm 90 degrees in one second, so
// 0.5 s means 45, and raise lasts 0.5 s.
constexpr const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "shape": {"kind": "circle", "width": 1}}
  ],
  "animations": {
    "wave":  {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
              "events": [{"time": 0.5, "name": "half"}]},
    "raise": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 2}]}}}
  }
})";

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto data = SkeletonData::parse(kSkeleton, error);
    ASSERT_TRUE(data) << error;
    run.engine().registerScene("S", [&](Scene& s) {
      skeleton = &s.create("Hero").add<SkeletonAnimation>();
      // The scene function refers to SetUp's local data, so it must run before SetUp returns,
      // which start sees to. The component gets its own copy.
      skeleton->setData(std::make_shared<SkeletonData>(*data));
    });
    run.start("S");
  }
  float armAngle() { return skeleton->bone("arm")->localEulerAngles().z; }

  HeadlessRunner run;
  SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, WritingANameStartsItAndReadingGivesTrackZero) {
  EXPECT_EQ(skeleton->animationName(), "");
  skeleton->setAnimationName("wave");
  EXPECT_EQ(skeleton->animationName(), "wave");
  run.stepSeconds(0.5f);
  EXPECT_NEAR(armAngle(), 45, 0.5);
}

TEST_F(SkeletonAnimationTest, WritingTheLastNameAgainDoesNotRestart) {
  skeleton->setAnimationName("wave");
  run.stepSeconds(0.5f);
  // The same name as the last one written, so nothing starts; a restart would put the time back to
  // 0.
  skeleton->setAnimationName("wave");
  EXPECT_NEAR(skeleton->trackTime(), 0.5f, 1e-3);
}

TEST_F(SkeletonAnimationTest, NonThenANameForcesARestart) {
  skeleton->setAnimationName("wave");
  run.stepSeconds(0.5f);
  // The unknown name starts nothing, yet it is remembered as the last one written. That makes wave
  // a new name again, so writing it restarts from 0 although it was playing all along.
  skeleton->setAnimationName("Non");
  EXPECT_TRUE(run.engine().log().contains("no animation 'Non'"));
  EXPECT_EQ(skeleton->animationName(), "wave");  // the missing name was ignored
  skeleton->setAnimationName("wave");
  EXPECT_NEAR(skeleton->trackTime(), 0, 1e-6);
}

TEST_F(SkeletonAnimationTest, WritingNoneClearsTrackZero) {
  skeleton->setAnimationName("wave");
  skeleton->setAnimationName("");
  EXPECT_EQ(skeleton->animationName(), "");
}

TEST_F(SkeletonAnimationTest, TheLoopFlagIsReadOnlyWhenAnAnimationStartsThroughTheProperty) {
  skeleton->loop = true;
  skeleton->setAnimationName("raise");
  skeleton->loop = false;  // too late for the running animation
  // raise lasts 0.5 s and was started as a loop, so 0.75 s wraps round to 0.25; without looping it
  // would be complete.
  run.stepSeconds(0.75f);
  EXPECT_FALSE(skeleton->isComplete());
  EXPECT_NEAR(skeleton->trackTime(), 0.25f, 1e-3);
}

TEST_F(SkeletonAnimationTest, SetTrackStartsAtOnceAndLeavesTheLastWrittenName) {
  skeleton->setAnimationName("wave");
  run.stepSeconds(0.5f);
  skeleton->setAnimation(0, "raise", false);
  EXPECT_EQ(skeleton->animationName(), "raise");
  // "wave" is still the last name written, so writing it does nothing.
  skeleton->setAnimationName("wave");
  EXPECT_EQ(skeleton->animationName(), "raise");
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroFreezesAndAFinishedAnimationHoldsItsLastPose) {
  skeleton->setAnimationName("wave");
  run.stepSeconds(0.25f);
  skeleton->timeScale = 0;
  run.stepSeconds(1.0f);
  EXPECT_NEAR(skeleton->trackTime(), 0.25f, 1e-3);
  skeleton->timeScale = 1;
  // 0.25 s plus 2 s runs well past the end at 1 s, so the arm has to stay at the last key's 90
  // degrees.
  run.stepSeconds(2.0f);
  EXPECT_TRUE(skeleton->isComplete());
  EXPECT_NEAR(armAngle(), 90, 0.5);
}

TEST_F(SkeletonAnimationTest, EventsFireAtTheirTimeAndSetupPoseAndRendererSwitchWork) {
  std::vector<std::string> events;
  skeleton->onEvent = [&](const std::string& e) { events.push_back(e); };
  skeleton->setAnimationName("wave");
  // The two steps end at 0.45 s and about 0.55 s, either side of the key at 0.5, so the event must
  // come in the second one, and once.
  run.stepSeconds(0.45f);
  EXPECT_TRUE(events.empty());
  run.stepSeconds(0.1f);
  EXPECT_EQ(events, std::vector<std::string>{"half"});

  // The arm stands near 49.5 degrees here. Clearing the tracks first leaves no animation to pose
  // it again after the reset.
  skeleton->clearTracks();
  skeleton->setToSetupPose();
  EXPECT_NEAR(armAngle(), 0, 1e-3);
  skeleton->setRendererEnabled(false);
  EXPECT_FALSE(skeleton->bone("arm")->get<SpriteRenderer>()->visible);
}

struct ShapeSize {
  const char* kind;
  float width, height;
};

class SkeletonShape : public ::testing::TestWithParam<ShapeSize> {};

TEST_P(SkeletonShape, IsDrawnAsWideAndAsHighAsItsAttachmentSays) {
  const ShapeSize& c = GetParam();
  SkeletonData data;
  data.bones.push_back(BoneData{});
  data.bones[0].name = "shape";
  auto& a = data.bones[0].attachment;
  a.kind =
      std::string_view(c.kind) == "rect" ? SkeletonAttachment::Kind::Rect : SkeletonAttachment::Kind::Circle;
  a.width = c.width;
  a.height = c.height;
  HeadlessRunner run;
  SkeletonAnimation* skeleton = nullptr;
  run.engine().registerScene("S", [&](Scene& s) {
    skeleton = &s.create("Shape").add<SkeletonAnimation>();
    // Moves the data away, so this scene can be built only once per test.
    skeleton->setData(std::make_shared<SkeletonData>(std::move(data)));
  });
  run.start("S");
  Vec2 size = skeleton->bone("shape")->get<SpriteRenderer>()->sprite->worldSize();
  // The tolerance is relative, so thin shapes are held as tightly as large ones: a height of 0.12
  // may be off by 0.0024.
  EXPECT_NEAR(size.x, c.width, c.width * 0.02f);
  EXPECT_NEAR(size.y, c.height, c.height * 0.02f);
}

// Named by index, Case0 to Case5, because a test name may hold only letters, digits and
// underscores, and a size such as 0.12 has a dot.
INSTANTIATE_TEST_SUITE_P(Attachments, SkeletonShape,
                         ::testing::Values(ShapeSize{"rect", 2, 2}, ShapeSize{"rect", 21, 0.12f},
                                           ShapeSize{"rect", 0.3f, 1}, ShapeSize{"circle", 1, 1},
                                           ShapeSize{"circle", 24, 5}, ShapeSize{"circle", 0.5f, 0.8f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Found by fuzzing: a field of the wrong type threw out of the loader instead of reading as its default.
TEST(SkeletonData, ReadsAFieldOfTheWrongTypeAsItsDefault) {
  std::string error;
  const auto data = SkeletonData::parse(
      R"({"bones": [{"name": "a", "shape": {"kind": 5, "width": 2}}, {"name": "b", "text": {"text": []}}],
          "animations": {"idle": {"events": [{"time": 0.5, "name": 0.5}, 7, {"time": 1, "name": "roar"}]}}})",
      error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->bones[0].attachment.kind, SkeletonAttachment::Kind::Circle);
  EXPECT_EQ(data->bones[1].attachment.text, "");
  const AnimationData* idle = data->findAnimation("idle");
  ASSERT_NE(idle, nullptr);
  // The bare 7 is not an object and is dropped, while the event whose name is a number stays with
  // an empty name: two of three remain.
  ASSERT_EQ(idle->events.size(), 2u);
  EXPECT_EQ(idle->events[0].name, "");
  EXPECT_EQ(idle->events[1].name, "roar");
}

TEST(SkeletonData, RejectsBonesWithUnknownParentsAndAnimationsOfUnknownBones) {
  std::string error;
  EXPECT_FALSE(SkeletonData::parse(R"({"bones":[{"name":"a","parent":"b"}]})", error));
  EXPECT_NE(error.find("unknown"), std::string::npos);
  EXPECT_FALSE(
      SkeletonData::parse(R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"zz":{}}}}})", error));
  EXPECT_FALSE(SkeletonData::parse("not json", error));
}

}  // namespace
}  // namespace lawh
