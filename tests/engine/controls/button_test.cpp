/*
 * Drives one button with simulated touches and checks its clicks, tint, shrinking and hit area.
 * The fixture puts the button on a box with a UiImage and runs a first step, so each test starts
 * from a button that has already been through a frame. Listeners write into locals of the test,
 * and the look is read back from the image's colour or the object's scale. Where a test expects no
 * call, it usually also makes one that must arrive, so that a dead setup cannot pass.
 */
#include "engine/controls/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "ui_scene.h"

namespace lawh {
namespace {

// Counts the touches that get through to a scene object, which shows whether the button held one
// back.
class TouchCounter : public Component {
 public:
  int downs = 0;
  void onTouchDown() override { ++downs; }
};

class ButtonTest : public testing::Test {
 protected:
  ButtonTest() : object_(ui_.box("Play", {860, 490, 200, 100})), button_(object_.add<Button>()) {
    ui_.run.step();
  }

  void tapButton() { ui_.run.tap(kCentre); }
  Color shownColor() const { return object_.get<UiImage>()->color; }

  // The middle of the fixture's box: 860 + 200 / 2 and 490 + 100 / 2. Move the box and this must
  // move with it.
  static constexpr Vec2 kCentre{960, 540};
  // Must stay the first member: members are initialised in declaration order, object_ is made by
  // ui_, and button_ is added to object_.
  UiScene ui_;
  Object& object_;
  Button& button_;
};

TEST_F(ButtonTest, ATapCallsEveryListenerInTheOrderTheyWereAdded) {
  std::vector<int> calls;
  Connection first = button_.onClick.connect([&] { calls.push_back(1); });
  Connection second = button_.onClick.connect([&] { calls.push_back(2); });
  tapButton();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(ButtonTest, ADisconnectedListenerIsNotCalledAgain) {
  int kept = 0, removed = 0;
  Connection keptConnection = button_.onClick.connect([&] { ++kept; });
  Connection removedConnection = button_.onClick.connect([&] { ++removed; });
  tapButton();
  EXPECT_TRUE(removedConnection.connected());
  removedConnection.disconnect();
  EXPECT_FALSE(removedConnection.connected());
  tapButton();
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(removed, 1);
}

TEST_F(ButtonTest, AListenerRemovingAnotherDuringTheClickStopsItAtOnce) {
  int second = 0;
  // Declared empty first because the earlier listener captures it by reference. The listener that
  // disconnects has to be connected first: in the other order the second one would already have
  // run and counted 1.
  Connection secondConnection;
  Connection first = button_.onClick.connect([&] { secondConnection.disconnect(); });
  secondConnection = button_.onClick.connect([&] { ++second; });
  tapButton();
  EXPECT_EQ(second, 0);
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresTapsAndLooksDisabled) {
  int clicks = 0;
  Connection counting = button_.onClick.connect([&] { ++clicks; });
  button_.interactable = false;
  tapButton();
  EXPECT_EQ(clicks, 0);
  // The disabled colour shows unchanged because the image's own colour is white, and the tint is
  // multiplied into it.
  EXPECT_EQ(shownColor(), button_.colors.disabled);

  button_.interactable = true;
  tapButton();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(shownColor(), Color::white());
}

TEST_F(ButtonTest, APressReleasedOutsideTheButtonIsNoClick) {
  int clicks = 0;
  Connection counting = button_.onClick.connect([&] { ++clicks; });
  // The box covers y 490 to 590, so the finger lifts 110 above its top edge.
  ui_.run.drag({kCentre, {960, 700}});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, IsTintedWhilePressedOverTheColourItWasGiven) {
  object_.get<UiImage>()->color = Color::rgb255(0, 100, 200);
  ui_.run.touchDown(kCentre);
  ui_.run.step();
  EXPECT_TRUE(button_.pressed());
  Color pressed = shownColor();
  // Each channel is the given colour times a pressed tint of 200/255: blue 0.784 * 0.784 is about
  // 0.615, green 0.392 * 0.784 about 0.308.
  EXPECT_NEAR(pressed.b, 200.0f / 255 * 200.0f / 255, 1e-5);
  EXPECT_NEAR(pressed.g, 100.0f / 255 * 200.0f / 255, 1e-5);

  ui_.run.touchUp(kCentre);
  ui_.run.step();
  EXPECT_FALSE(button_.pressed());
  // Compared exactly: the given colour itself has to come back, not a value with rounding left
  // over from the tint.
  EXPECT_EQ(shownColor(), Color::rgb255(0, 100, 200));
}

TEST_F(ButtonTest, WithTheScaleLookShrinksWhilePressedAndComesBack) {
  button_.transition = Transition::Scale;
  ui_.run.touchDown(kCentre);
  ui_.run.step();
  EXPECT_FLOAT_EQ(object_.localScale().x, 0.9f);
  ui_.run.touchUp(kCentre);
  ui_.run.step();
  EXPECT_EQ(object_.localScale(), Vec3::one());
}

TEST_F(ButtonTest, ATapOnAButtonOverASceneColliderReachesOnlyTheButton) {
  Scene& scene = ui_.run.engine().activeScene();
  Object& cam = scene.create("Main Camera");
  cam.setTag("MainCamera");
  cam.setLocalPosition({0, 0, -10});
  cam.add<Camera>();
  Object& target = scene.create("Target");
  target.add<BoxCollider2D>().size = {20, 20};  // under the whole button and well beyond it
  auto& touches = target.add<TouchCounter>();
  int clicks = 0;
  Connection counting = button_.onClick.connect([&] { ++clicks; });
  ui_.run.step();

  tapButton();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(touches.downs, 0);

  // The control for the check above: the same collider does take a touch at x 700, left of the
  // button's edge at 860, so the zero before it was the button's doing.
  ui_.run.tap({700, 540});  // beside the button, still over the collider
  EXPECT_EQ(touches.downs, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ATurnedButtonTakesTapsWhereItIsDrawn) {
  int clicks = 0;
  Connection counting = button_.onClick.connect([&] { ++clicks; });
  // Turned a quarter about its bottom-left corner (860, 490): it now stands over x 760-860, y 490-690.
  object_.setLocalEulerAngles({0, 0, 90});
  ui_.run.tap({1000, 540});
  EXPECT_EQ(clicks, 0) << "where it lay before the turn";
  // Outside the unturned box on both axes, so only a hit test that follows the rotation finds it.
  // Turned back about the corner, the offset (-50, 160) becomes (160, 50), which lies inside 200 x
  // 100.
  ui_.run.tap({810, 650});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace lawh
