/*
 * Feeds hand-made events to an Input and checks what it reports after each frame. Small builders
 * make the events, the fixture queues them with push(), and frame() applies them before the
 * expectations read touches, the pointer, keys, text and the applied events. Queued events have no
 * visible effect until frame() runs, so the cases alternate between the two. States such as Began,
 * Ended, pointerDown and keyDown last a single frame and must be read before the next frame().
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lawh {
namespace {

using Type = InputEvent::Type;

InputEvent touch(Type type, int finger, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.id = finger;
  e.position = at;
  return e;
}
// The id stays 0 here. A pressed mouse is expected to show up as a touch under
// Input::kMouseTouchId, whatever id its event carries.
InputEvent mouse(Type type, Vec2 at) {
  return touch(type, 0, at);
}
// The id and position keep the defaults of InputEvent, since key cases read neither.
InputEvent key(Type type, Key k) {
  InputEvent e;
  e.type = type;
  e.key = k;
  return e;
}

// Input driven frame by frame: events pushed before frame() are applied by it.
class InputTest : public ::testing::Test {
 protected:
  void push(const InputEvent& e) { input.pushEvent(e); }
  void frame() { input.beginFrame(); }
  Input input;
};

// ---- Touches ----

TEST_F(InputTest, ATouchBeginsThenHoldsStillThenMovesThenEndsAndLeaves) {
  push(touch(Type::TouchDown, 3, {100, 200}));
  frame();
  // Stops the case if no touch is listed, because touch(0) is dereferenced on the next lines and
  // an index past the end gives null.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0)->fingerId, 3);
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Began);
  // A new touch has no earlier position to measure from, so landing at (100, 200) counts as no
  // motion.
  EXPECT_EQ(input.touch(0)->deltaPosition, (Vec2{0, 0}));

  frame();
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Stationary);

  // Two moves in one frame give one Moved touch. Its position is the last one, and its delta runs
  // from where the previous frame left it: 130 - 100 = 30 and 195 - 200 = -5, not the (20, 5) of
  // the last event alone.
  push(touch(Type::TouchMove, 3, {110, 190}));
  push(touch(Type::TouchMove, 3, {130, 195}));
  frame();
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0)->position, (Vec2{130, 195}));
  EXPECT_EQ(input.touch(0)->deltaPosition, (Vec2{30, -5})) << "the motion of the whole frame, both axes";

  // A lifted finger stays listed for one more frame as Ended, so code that polls once per frame
  // can still see it go.
  push(touch(Type::TouchUp, 3, {130, 195}));
  frame();
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersAreTrackedApart) {
  push(touch(Type::TouchDown, 0, {10, 10}));
  push(touch(Type::TouchDown, 1, {500, 500}));
  frame();
  push(touch(Type::TouchMove, 1, {520, 500}));
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touch(1)->phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(1)->deltaPosition, (Vec2{20, 0}));
  EXPECT_EQ(input.touch(2), nullptr);
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsBothPressAndRelease) {
  push(touch(Type::TouchDown, 0, {10, 10}));
  push(touch(Type::TouchUp, 0, {10, 10}));
  frame();
  // Press and release are kept as separate one-frame flags. Reading only the final state would
  // lose the tap, since the finger is already up when the frame is looked at.
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
}

// ---- The pointer ----

TEST_F(InputTest, TheFirstFingerDrivesThePointer) {
  push(touch(Type::TouchDown, 0, {100, 100}));
  frame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 100}));

  push(touch(Type::TouchDown, 1, {900, 900}));  // a second finger does not take the pointer
  push(touch(Type::TouchMove, 0, {104, 97}));
  frame();
  EXPECT_FALSE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), (Vec2{104, 97}));
  EXPECT_EQ(input.pointerDelta(), (Vec2{4, -3}));

  push(touch(Type::TouchUp, 0, {104, 97}));
  frame();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
  frame();
  EXPECT_FALSE(input.pointerUp());
}

// Without this rule the jump from (100, 100) to (800, 400) would read as a drag of (700, 300).
TEST_F(InputTest, AFingerLandingElsewhereIsNotPointerMotion) {
  push(touch(Type::TouchDown, 0, {100, 100}));
  frame();
  push(touch(Type::TouchUp, 0, {100, 100}));
  frame();
  push(touch(Type::TouchDown, 0, {800, 400}));
  frame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{800, 400}));
  EXPECT_EQ(input.pointerDelta(), (Vec2{0, 0}));
  // Motion counts again from the landing point: 803 - 800 = 3.
  push(touch(Type::TouchMove, 0, {803, 400}));
  frame();
  EXPECT_EQ(input.pointerDelta(), (Vec2{3, 0}));
}

TEST_F(InputTest, WithoutMouseSimulationFingersLeaveThePointerAlone) {
  // The switch cuts only the link from fingers to the pointer; the touch itself is still tracked.
  input.simulateMouseWithTouches = false;
  push(touch(Type::TouchDown, 0, {100, 100}));
  frame();
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputTest, TheMouseIsAlsoATouchWhileItsButtonIsDown) {
  push(mouse(Type::MouseMove, {50, 50}));
  frame();
  EXPECT_EQ(input.touchCount(), 0) << "hovering is no touch";
  EXPECT_EQ(input.pointerDelta(), (Vec2{50, 50})) << "a mouse's motion counts, unlike a finger landing";

  push(mouse(Type::MouseDown, {60, 50}));
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0)->fingerId, Input::kMouseTouchId);
  EXPECT_TRUE(input.pointerDown());

  // Measured from the press at (60, 50), not from the hover at (50, 50).
  push(mouse(Type::MouseMove, {70, 55}));
  frame();
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(input.pointerDelta(), (Vec2{10, 5}));

  push(mouse(Type::MouseUp, {70, 55}));
  frame();
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
  EXPECT_TRUE(input.pointerUp());
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, WithoutMouseAsTouchTheMouseOnlyDrivesThePointer) {
  input.mouseAsTouch = false;
  push(mouse(Type::MouseDown, {60, 50}));
  frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(input.pointerDown());
}

// ---- Keys and text ----

TEST_F(InputTest, KeysArePressedForOneFrameAndHeldUntilReleased) {
  push(key(Type::KeyDown, Key::Return));
  frame();
  EXPECT_TRUE(input.keyDown(Key::Return));
  EXPECT_TRUE(input.keyHeld(Key::Return));
  frame();
  EXPECT_FALSE(input.keyDown(Key::Return));
  EXPECT_TRUE(input.keyHeld(Key::Return));
  push(key(Type::KeyUp, Key::Return));
  frame();
  EXPECT_FALSE(input.keyHeld(Key::Return));
}

TEST_F(InputTest, TheBackKeyAndEscapeBothCountAsTheDeviceBackKey) {
  for (Key k : {Key::Back, Key::Escape}) {
    push(key(Type::KeyDown, k));
    frame();
    EXPECT_TRUE(input.backPressed());
    // The release lets the second key start from an unpressed state, and shows that the flag does
    // not outlast its frame.
    push(key(Type::KeyUp, k));
    frame();
    EXPECT_FALSE(input.backPressed());
  }
  push(key(Type::KeyDown, Key::Space));
  frame();
  EXPECT_FALSE(input.backPressed());
}

TEST_F(InputTest, TypedTextIsGatheredForOneFrame) {
  InputEvent a;
  a.type = Type::Text;
  a.text = "ب";
  InputEvent b = a;
  b.text = " x";
  push(a);
  push(b);
  frame();
  // The pieces are joined in the order they were pushed, and the Arabic letter, which takes
  // several bytes in UTF-8, comes through whole.
  EXPECT_EQ(input.textTyped(), "ب x");
  frame();
  EXPECT_EQ(input.textTyped(), "");
}

TEST_F(InputTest, TheFrameKeepsTheEventsItAppliedForRecording) {
  push(touch(Type::TouchDown, 0, {1, 2}));
  push(key(Type::KeyDown, Key::Back));
  frame();
  EXPECT_EQ(input.frameEvents().size(), 2u);
  frame();
  EXPECT_TRUE(input.frameEvents().empty());
}

}  // namespace
}  // namespace lawh
