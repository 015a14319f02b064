/*
 * Drives the UI through a headless runner: each test builds rectangles on one canvas, then either
 * compares computed screen rectangles and hit-test results or plays touches and compares the
 * events noted. The fixture starts a scene with a camera and a canvas before each test body, and
 * its helpers add controls and a scene collider whose Witness components append to one shared
 * list. The order of lines in that list is therefore the order of delivery across the UI and the
 * colliders, so one comparison shows both who got an event and when.
 */
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/object.h"

namespace lawh {
namespace {

using Lines = std::vector<std::string>;

// Notes pointer events of the UI and touches of colliders, as "<object> <what>".
class Witness : public Component, public PointerHandler {
 public:
  explicit Witness(Lines& out) : out_(out) {}
  void onPointerDown(const PointerEvent&) override { note("pointer down"); }
  void onPointerUp(const PointerEvent&) override { note("pointer up"); }
  void onPointerClick(const PointerEvent&) override { note("click"); }
  void onBeginDrag(const PointerEvent&) override { note("begin drag"); }
  // Only the whole-number part of the horizontal motion is noted, so tests that compare drag lines
  // move by whole pixels in x.
  void onDrag(const PointerEvent& e) override { note("drag " + std::to_string(int(e.delta.x))); }
  void onEndDrag(const PointerEvent&) override { note("end drag"); }
  void onTouchDown() override { note("touch down"); }
  void onTouchUp() override { note("touch up"); }

 private:
  void note(const std::string& what) { out_.push_back(object().name() + " " + what); }
  // Held by reference, so the list must outlive every Witness that writes to it.
  Lines& out_;
};

// A screen-space rectangle under `parent`: centred anchors, size in canvas units.
Object& panel(Object& parent, const std::string& name, Vec2 size, Vec2 at = {}) {
  Object& o = parent.addChild(name);
  RectTransform& r = o.makeRect();
  r.sizeDelta = size;
  r.anchoredPosition = at;
  return o;
}

class UiTest : public ::testing::Test {
 protected:
  // The scene must be registered before it is started, and the canvas can be looked up only after
  // the start has built it. A derived fixture passes other options here, because the screen size
  // has to be known when the runner is constructed.
  explicit UiTest(HeadlessOptions options = {}) : run(options) {
    run.engine().registerScene("S", [](Scene& s) {
      Object& cam = s.create("Camera");
      cam.setTag("MainCamera");
      cam.setLocalPosition({0, 0, -10});
      cam.add<Camera>();  // orthographic, 5 units up: 108 pixels per unit on 1080 lines
      s.create("Canvas").add<Canvas>();
    });
    run.start("S");
    canvas = run.find("Canvas");
  }
  Object& button(const std::string& name, Vec2 size, Vec2 at = {}) {
    Object& o = panel(*canvas, name, size, at);
    o.add<UiGraphic>();
    o.add<Witness>(seen);
    return o;
  }
  // The collider is sized in world units, not canvas units, and keeps the position the scene gives
  // a new object, which the camera shows at the screen centre.
  Object& ball(Vec2 size) {
    Object& o = run.engine().activeScene().create("Ball");
    o.add<BoxCollider2D>().size = size;
    o.add<Witness>(seen);
    return o;
  }

  // Declared before the runner, so it is destroyed after it: members go in reverse order, and the
  // components in the scene still refer to this list.
  Lines seen;
  HeadlessRunner run;
  Object* canvas = nullptr;
};

// ---- Layout ----

TEST_F(UiTest, RectanglesArePlacedByAnchorsPivotPositionAndSize) {
  Object& centred = panel(*canvas, "Centred", {200, 100});
  // Centred on 1920 by 1080: x = (1920 - 200) / 2 = 860 and y = (1080 - 100) / 2 = 490.
  EXPECT_EQ(screenRect(centred), (Rect{860, 490, 200, 100}));

  Object& stretched = panel(*canvas, "Stretched", {});
  stretched.rect()->stretchToParent();
  // With stretched anchors the size is added to the parent's: 1920 - 20 = 1900 wide, and the 20 is
  // shared by both sides, leaving a margin of 10.
  stretched.rect()->sizeDelta = {-20, -20};
  EXPECT_EQ(screenRect(stretched), (Rect{10, 10, 1900, 1060}));

  Object& corner = panel(*canvas, "Corner", {100, 50}, {30, 40});
  corner.rect()->anchorMin = corner.rect()->anchorMax = {0, 0};
  corner.rect()->pivot = {0, 0};
  EXPECT_EQ(screenRect(corner), (Rect{30, 40, 100, 50}));

  Object& topRight = panel(*canvas, "TopRight", {100, 50}, {-10, -10});
  topRight.rect()->anchorMin = topRight.rect()->anchorMax = {1, 1};
  topRight.rect()->pivot = {1, 1};
  // Anchor and pivot both sit in the far corner, so the offset leads inwards: 1920 - 10 - 100 =
  // 1810 and 1080 - 10 - 50 = 1020.
  EXPECT_EQ(screenRect(topRight), (Rect{1810, 1020, 100, 50}));
}

TEST_F(UiTest, AParentsScaleAppliesAboutItsPivotToItsChildren) {
  Object& scaled = panel(*canvas, "Scaled", {400, 400});
  scaled.setLocalScale({2, 2, 1});
  EXPECT_EQ(screenRect(scaled), (Rect{560, 140, 800, 800}));
  Object& child = panel(scaled, "Child", {100, 100}, {50, 0});
  // The parent's scale doubles the child's offset as well as its size: the centre moves by 50 * 2
  // to x = 1060, and half of the 200 width puts the left edge at 960.
  EXPECT_EQ(screenRect(child), (Rect{960, 440, 200, 200}));
}

TEST_F(UiTest, ScalesOfEveryParentMultiplyDownTheTree) {
  Object& outer = panel(*canvas, "Outer", {400, 400});
  outer.setLocalScale({2, 2, 1});
  Object& middle = panel(outer, "Middle", {200, 200}, {50, 0});
  middle.setLocalScale({0.5f, 0.5f, 1});
  Object& inner = panel(middle, "Inner", {100, 100});
  // Outer's 2 times Middle's own 0.5 gives 1, so Middle keeps its size of 200, but its offset is
  // scaled by Outer alone: 50 * 2 = 100. Inner inherits the product 1 and stays 100 wide around x
  // = 1060.
  EXPECT_EQ(screenRect(middle), (Rect{960, 440, 200, 200}));
  EXPECT_EQ(screenRect(inner), (Rect{1010, 490, 100, 100}));
}

HeadlessOptions smallScreen() {
  HeadlessOptions o;
  o.width = 1280;
  o.height = 720;
  return o;
}

class SmallScreenUiTest : public UiTest {
 protected:
  SmallScreenUiTest() : UiTest(smallScreen()) {}
};

TEST_F(SmallScreenUiTest, ACanvasScalesItsReferenceLayoutToTheScreen) {
  // 1280 / 1920 and 720 / 1080 both give 2/3, so 300 by 150 canvas units become 200 by 100 pixels,
  // centred at x = (1280 - 200) / 2 = 540.
  EXPECT_NEAR(canvas->get<Canvas>()->scaleFactor(), 2 / 3.0f, 1e-5);
  Object& centred = panel(*canvas, "Centred", {300, 150});
  Rect r = screenRect(centred);
  EXPECT_NEAR(r.x, 540, 1e-3);
  EXPECT_NEAR(r.y, 310, 1e-3);
  EXPECT_NEAR(r.width, 200, 1e-3);
  EXPECT_NEAR(r.height, 100, 1e-3);
}

// ---- Hit-testing ----

TEST_F(UiTest, TheTopmostGraphicUnderThePointIsHit) {
  Object& below = button("Below", {400, 400});
  Object& above = button("Above", {100, 100});
  EXPECT_EQ(run.engine().ui().hitTest({960, 540}), above.get<UiGraphic>());
  // 150 pixels right of the centre is outside Above, which reaches 50, but inside Below, which
  // reaches 200.
  EXPECT_EQ(run.engine().ui().hitTest({960 + 150, 540}), below.get<UiGraphic>());
  EXPECT_EQ(run.engine().ui().hitTest({10, 10}), nullptr);
}

TEST_F(UiTest, ACanvasWithAHigherSortingOrderIsOnTopWhereverItComesInTheScene) {
  Object& popup = run.engine().activeScene().create("Popup");
  popup.add<Canvas>().sortingOrder = 5;
  Object& front = panel(popup, "Front", {100, 100});
  front.add<UiGraphic>();
  button("Back", {100, 100});  // later in the scene, lower canvas
  EXPECT_EQ(run.engine().ui().hitTest({960, 540}), front.get<UiGraphic>());
}

// All four graphics cover the centre and the three on top are each excluded in a different way, so
// Below is hit only if every one of them is skipped.
TEST_F(UiTest, GraphicsThatAreNoRaycastTargetsOrInactiveAreSeenThrough) {
  Object& below = button("Below", {400, 400});
  Object& glass = button("Glass", {100, 100});
  glass.get<UiGraphic>()->raycastTarget = false;
  Object& hidden = button("Hidden", {100, 100});
  hidden.setActive(false);
  Object& off = button("Off", {100, 100});
  off.get<UiGraphic>()->setEnabled(false);
  EXPECT_EQ(run.engine().ui().hitTest({960, 540}), below.get<UiGraphic>());
}

// ---- The UI blocks scene colliders ----

TEST_F(UiTest, ATapOnAScreenControlOverAColliderReachesTheControlNotTheCollider) {
  button("Button", {200, 100});
  ball({6, 6});  // 648 pixels wide at the centre of the screen
  run.tap({960, 540});
  EXPECT_EQ(seen, (Lines{"Button pointer down", "Button pointer up", "Button click"}));
}

TEST_F(UiTest, ATapBesideTheControlReachesTheColliderBelow) {
  button("Button", {200, 100});
  ball({6, 6});
  // 250 pixels from the centre is past the button's half width of 100 and within the ball's 324.
  run.tap({960 + 250, 540});
  EXPECT_EQ(seen, (Lines{"Ball touch down", "Ball touch up"}));
}

TEST_F(UiTest, AGraphicWithoutAHandlerStillBlocksTheColliderBelow) {
  panel(*canvas, "Picture", {200, 100}).add<UiGraphic>();
  ball({6, 6});
  run.tap({960, 540});
  EXPECT_TRUE(seen.empty());
}

TEST_F(UiTest, APressThatBeganOnTheUiIsNeverATouchOfACollider) {
  button("Button", {200, 100});
  ball({6, 6});
  // The finger ends over the ball and clear of the button, yet the press belongs to the UI until
  // its release. Only lines of the ball are checked; what the button notes meanwhile is left open.
  run.drag({{960, 540}, {960 + 250, 540}});
  for (const auto& line : seen) EXPECT_FALSE(line.starts_with("Ball")) << line;
}

// ---- Pointer events ----

TEST_F(UiTest, AReleaseAwayFromTheControlIsNoClick) {
  button("Button", {200, 100});
  run.touchDown({960, 540});
  // A frame runs between press and release, so they arrive as separate events at different places.
  run.step();
  run.touchUp({100, 100});
  run.step();
  EXPECT_EQ(seen, (Lines{"Button pointer down", "Button pointer up"}));
}

TEST_F(UiTest, AWobbleBelowTheDragThresholdIsStillATapAndNoDrag) {
  button("Button", {200, 100});
  // The farthest point is 4 across and 3 up from the press, a distance of 5 pixels.
  run.drag({{960, 540}, {964, 543}, {961, 540}});
  EXPECT_EQ(seen, (Lines{"Button pointer down", "Button pointer up", "Button click"}));
}

TEST_F(UiTest, ADragBeginsPastTheThresholdAndReportsEachFramesMotion) {
  button("Button", {200, 100});
  run.drag({{960, 540}, {975, 540}, {995, 540}});
  // The first drag reports the whole 975 - 960 = 15, including the part that crossed the
  // threshold, and the next 995 - 975 = 20. The release at 995 is still over the button, whose
  // edge is at 1060, so a click follows the drag's end.
  EXPECT_EQ(seen, (Lines{"Button pointer down", "Button begin drag", "Button drag 15", "Button drag 20",
                         "Button pointer up", "Button end drag", "Button click"}));
}

// Face has the graphic but no handler and Card the handler but no graphic, so the hit has to climb
// from one to the other.
TEST_F(UiTest, EventsGoToTheFirstHandlerOnTheGraphicOrItsParents) {
  Object& card = panel(*canvas, "Card", {400, 400});
  card.add<Witness>(seen);
  panel(card, "Face", {100, 100}).add<UiGraphic>();
  run.tap({960, 540});
  EXPECT_EQ(seen, (Lines{"Card pointer down", "Card pointer up", "Card click"}));
}

TEST_F(UiTest, AControlDestroyedWhileHeldGetsNoMoreEvents) {
  Object& b = button("Button", {200, 100});
  run.touchDown({960, 540});
  run.step();
  // The press is still held here. The frame that follows lets the destruction take effect before
  // the release, which must then find no target.
  b.destroy();
  run.step();
  run.touchUp({960, 540});
  run.step();
  EXPECT_EQ(seen, (Lines{"Button pointer down"}));
}

}  // namespace
}  // namespace lawh
