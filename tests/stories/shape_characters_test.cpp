// The single-shape characters: the tap test through the input path (released pointer, 3D colliders, the
// same object name), the forwarded events, and the circle's jump that ignores taps until it is back.
#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/object.h"
#include "platform/skeleton/skeleton_animation.h"
#include "stories/circle_animation.h"
#include "stories/rectangle_animation.h"
#include "stories/square_animation.h"
#include "stories/story_fixture.h"
#include "stories/triangle_animation.h"

namespace lawh {
namespace {

// One bone without timelines is enough, because the tests read the animation's name and track time
// and never a pose. The 0.9 s of Scene_1_Animation_1 matches the time the circle ignores taps,
// which the jump test steps across.
std::shared_ptr<const SkeletonData> shapeData() {
  std::string error;
  auto data = SkeletonData::parse(R"({"bones": [{"name": "root"}], "animations": {
      "Im Square": {"duration": 1}, "Im Triangle": {"duration": 1}, "Scene_5_Animation_1": {"duration": 1},
      "Scene_1_Animation_1": {"duration": 0.9}, "Scene_1_Idle": {"duration": 2},
      "Scene_1_Talking": {"duration": 2}}})",
                                  error);
  EXPECT_TRUE(data) << error;
  return std::make_shared<const SkeletonData>(*data);
}

class ShapeCharacters : public StoryFixture {
 protected:
  // A shape in front of the cover, at `at`, with a 3D box of 2 x 2.
  template <class Shape>
  Shape& shape(const char* name, Vec3 at) {
    // The position is local to Book while the tap tests pass the same numbers to tapWorld, so a
    // Book that were moved or scaled would make the taps miss.
    Object& o = run.find("Book")->addChild(name);
    o.setLocalPosition(at);
    auto& s = o.add<SkeletonAnimation>();
    s.setData(shapeData());
    o.add<BoxCollider>().size = {2, 2, 1};
    auto& c = o.add<Shape>();
    c.MainAnim = &s;
    c.AnimManager = &story();
    // MainAnim and AnimManager are set before this frame, in which the new component's start()
    // runs and may use them.
    run.step();
    return c;
  }
  static Object& plainBox(Object& parent, const char* name, Vec3 at) {
    Object& o = parent.addChild(name);
    o.setLocalPosition(at);
    o.add<BoxCollider>().size = {2, 2, 1};
    return o;
  }
};

struct TapCase {
  const char* name;
  Vec3 tapAt;
  bool answers;
};

class ShapeTapTest : public ShapeCharacters, public ::testing::WithParamInterface<TapCase> {};

// The square at (0, 3.5), a box of its name at (5, 3.5), one of another name at (-5, 3.5), a 2D box of
// its name at (0, 1.5) (the sky of the cover has nothing else).
TEST_P(ShapeTapTest, AnswersAReleaseOverItsOwnNameOnly) {
  auto& square = shape<SquareAnimation>("Square", {0, 3.5f, -2});
  Object& book = *run.find("Book");
  plainBox(book, "Square", {5, 3.5f, -2});
  plainBox(book, "Triangle", {-5, 3.5f, -2});
  // The same name with a 2D collider, so this case turns on the kind of collider alone. It spans y
  // 1 to 2 and the square's box starts at 2.5, so the tap at 1.5 can't hit both.
  Object& flat = book.addChild("Square");
  flat.setLocalPosition({0, 1.5f, -2});
  flat.add<BoxCollider2D>().size = {2, 1};
  run.tapWorld(GetParam().tapAt);
  EXPECT_EQ(square.MainAnim->animationName(), GetParam().answers ? "Im Square" : "");
}

// OnEmptySky taps x -2.5, between the Triangle box, which ends at -4, and the square's, which
// starts at -1.
INSTANTIATE_TEST_SUITE_P(Taps, ShapeTapTest,
                         ::testing::Values(TapCase{"OnItself", {0, 3.5f, -2}, true},
                                           TapCase{"OnAnotherOfItsName", {5, 3.5f, -2}, true},
                                           TapCase{"OnAnotherName", {-5, 3.5f, -2}, false},
                                           TapCase{"OnA2DColliderOfItsName", {0, 1.5f, -2}, false},
                                           TapCase{"OnEmptySky", {-2.5f, 4.5f, -2}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeCharacters, APressWithoutReleasePlaysNothing) {
  auto& square = shape<SquareAnimation>("Square", {0, 3.5f, -2});
  run.touchDown(run.toScreen({0, 3.5f, -2}));
  run.step(3);
  EXPECT_EQ(square.MainAnim->animationName(), "");
  run.touchUp(run.toScreen({0, 3.5f, -2}));
  run.step();
  EXPECT_EQ(square.MainAnim->animationName(), "Im Square");
}

TEST_F(ShapeCharacters, EachShapeAnswersWithItsOwnAnimation) {
  auto& triangle = shape<TriangleAnimation>("Triangle", {-4, 3.5f, -2});
  auto& rectangle = shape<RectangleAnimation>("Rectangle", {4, 3.5f, -2});
  run.tapWorld({-4, 3.5f, -2});
  run.tapWorld({4, 3.5f, -2});
  EXPECT_EQ(triangle.MainAnim->animationName(), "Im Triangle");
  EXPECT_EQ(rectangle.MainAnim->animationName(), "Scene_5_Animation_1");
}

// Events of the skeleton: forwarded by the square, triangle and rectangle, passed over by the circle.
TEST_F(ShapeCharacters, ForwardEventsToTheSequencerWhichPlaysOnlyTheNamesItKnows) {
  auto& square = shape<SquareAnimation>("Square", {0, 3.5f, -2});
  auto& circle = shape<CircleAnimation>("Circle", {4, 3.5f, -2});
  // Set after both shapes exist, since building them steps the engine and heard() should hold just
  // what the events below cause.
  mark();
  // A name the sequencer doesn't know, sent through a shape that forwards, and a name it knows,
  // sent through the circle, which doesn't: both have to stay silent.
  square.MainAnim->onEvent("Unknown_Event");
  circle.MainAnim->onEvent("Scene_1_Jump");
  run.step();
  EXPECT_TRUE(heard().empty());
  // The name that was silent from the circle now gives one sound, so the silence above came from
  // the circle and not from the event.
  square.MainAnim->onEvent("Scene_1_Jump");
  run.step();
  ASSERT_EQ(heard().size(), 1u);
  EXPECT_EQ(heard()[0].clip, "JumpSFX");
  EXPECT_EQ(heard()[0].channel, 4);
}

struct CircleCase {
  CircleAnimation::State from;
  const char* backTo;
};

class CircleJump : public ShapeCharacters, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleJump, IgnoresASecondTapWithinPointNineSecondsAndComesBack) {
  auto& circle = shape<CircleAnimation>("Circle", {0, 3.5f, -2});
  GetParam().from == CircleAnimation::State::Idle ? circle.PlayIdleAnim_1() : circle.PlayTalkingAnim_1();
  circle.OnClickAnim();
  EXPECT_EQ(circle.CircleState, CircleAnimation::State::Jump);
  EXPECT_EQ(circle.MainAnim->animationName(), "Scene_1_Animation_1");
  run.stepSeconds(0.5f);
  // A restarted jump would keep its name but fall back to time 0, so the track time is what tells
  // an ignored tap from an accepted one.
  const float into = circle.MainAnim->trackTime();
  circle.OnClickAnim();  // ignored: the jump goes on
  EXPECT_FLOAT_EQ(circle.MainAnim->trackTime(), into);
  // 0.5 + 0.35 = 0.85 s is still inside the jump and the next step's 0.95 s is past 0.9. Had the
  // second tap restarted the wait, the return would come at 1.4 s and the check after it would
  // fail.
  run.stepSeconds(0.35f);
  EXPECT_EQ(circle.MainAnim->animationName(), "Scene_1_Animation_1");
  run.stepSeconds(0.1f);
  EXPECT_EQ(circle.MainAnim->animationName(), GetParam().backTo);
  EXPECT_EQ(circle.CircleState, GetParam().from);
  circle.OnClickAnim();  // accepted again
  EXPECT_EQ(circle.MainAnim->animationName(), "Scene_1_Animation_1");
}

INSTANTIATE_TEST_SUITE_P(States, CircleJump,
                         ::testing::Values(CircleCase{CircleAnimation::State::Talking, "Scene_1_Talking"},
                                           CircleCase{CircleAnimation::State::Idle, "Scene_1_Idle"}),
                         [](const auto& info) { return std::string(info.param.backTo); });

TEST_F(ShapeCharacters, TheCirclesTapsDoNotReachItThroughTheScreen) {
  auto& circle = shape<CircleAnimation>("Circle", {0, 3.5f, -2});
  // Talking gives the tap something to interrupt: an answer would change the name to the jump's.
  circle.PlayTalkingAnim_1();
  run.tapWorld({0, 3.5f, -2});
  EXPECT_EQ(circle.MainAnim->animationName(), "Scene_1_Talking");
}

}  // namespace
}  // namespace lawh
