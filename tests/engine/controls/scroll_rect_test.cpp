/*
 * Scrolls a tall content inside a smaller view by simulated drags and by setting the normalized
 * position, then compares screen rectangles. The base fixture turns off elasticity and inertia, so
 * the content rests exactly where a drag ends; a derived fixture turns both back on for stretching
 * and coasting, and another runs on a smaller screen. Most expected numbers follow from one
 * layout: the view covers y 100 to 400 and the content starts at -600 to 400, which leaves 700 to
 * scroll.
 */
#include "engine/controls/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/controls/button.h"
#include "engine/controls/scroll_bar.h"
#include "ui_scene.h"

namespace lawh {
namespace {

class ScrollRectTest : public testing::Test {
 protected:
  // A 400 x 300 view at (100, 100) over content 1000 tall hanging from the view's top.
  explicit ScrollRectTest(HeadlessOptions options = {})
      : ui_(options), view_(ui_.box("Scroll View", {100, 100, 400, 300})), scroll_(view_.add<ScrollRect>()) {
    Object& content = view_.addChild("Content");
    RectTransform& r = content.makeRect();
    // Both anchors lie on the view's top edge and the pivot on the content's own top, so the
    // content hangs down from there. A width delta of 0 makes it as wide as the view, and changing
    // sizeDelta.y later moves only its lower edge.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 1000};
    scroll_.content = content;
    // The content stays where the finger leaves it, so each drag is read where it ends (the elastic
    // ends and the coasting have tests of their own below).
    scroll_.movementType = ScrollRect::Movement::Clamped;
    scroll_.inertia = false;
    ui_.run.step();
  }
  Rect content() const { return screenRect(*scroll_.content); }
  Rect view() const { return screenRect(view_); }
  // Drags straight up (or down, for negative pixels) from the view's middle, in steps of 50 pixels.
  void dragUp(float pixels) {
    Vec2 from = view().center();
    std::vector<Vec2> path{from};
    // 200 pixels give 4 steps, at 50, 100, 150 and 200; the last point is the full distance. For 0
    // pixels the loop does not run, so nothing is divided by zero.
    int steps = int(std::ceil(std::fabs(pixels) / 50));
    for (int i = 1; i <= steps; ++i) path.push_back({from.x, from.y + pixels * i / steps});
    ui_.run.drag(path);
  }

  UiScene ui_;
  Object& view_;
  ScrollRect& scroll_;
};

TEST_F(ScrollRectTest, StartsAtTheTop) {
  // 1 is the top and 0 the bottom, so scrolling down through the content lowers the number.
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(content().y + content().height, view().y + view().height);
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithTheFinger) {
  dragUp(200);
  EXPECT_FLOAT_EQ(content().y, -600 + 200);
  // 200 of the 700 are used up, leaving 500/700. The whole drag counts, with nothing lost to a
  // starting threshold.
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 500.0f / 700);
}

TEST_F(ScrollRectTest, TheContentStopsAtTheBottomAndAtTheTop) {
  // Far more than the 700 available, and the finger ends well outside the view, so the drag must
  // go on after leaving it.
  dragUp(1200);
  EXPECT_FLOAT_EQ(content().y, view().y);
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 0);
  dragUp(-1500);
  EXPECT_FLOAT_EQ(content().y + content().height, view().y + view().height);
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, TheNormalizedPositionPlacesTheContent) {
  scroll_.setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content().y, view().y);
  scroll_.setVerticalNormalizedPosition(0.5f);
  // Half of 700 is 350, which puts the lower edge at 100 - 350 = -250.
  EXPECT_FLOAT_EQ(content().y, 100 - 350);
  scroll_.setVerticalNormalizedPosition(3);
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtTheTop) {
  // The content is now 200 shorter than the view, so there is no range to scroll. Neither position
  // 0 nor a drag may pull it off the top edge.
  scroll_.content->rect()->sizeDelta.y = 100;
  scroll_.setVerticalNormalizedPosition(0);
  dragUp(150);
  EXPECT_FLOAT_EQ(content().y + content().height, view().y + view().height);
}

TEST_F(ScrollRectTest, ADragThatStartsOnAButtonInTheContentScrollsAndIsNoClick) {
  Object& row = ui_.box("Row", {0, 850, 400, 150}, scroll_.content.get());  // over the view's middle
  int clicks = 0;
  Connection counting = row.add<Button>().onClick.connect([&] { ++clicks; });
  ui_.run.step();
  dragUp(200);
  // The same place a 200 pixel drag reaches on bare content, so the button takes nothing away from
  // the scroll.
  EXPECT_FLOAT_EQ(content().y, -400);
  EXPECT_EQ(clicks, 0);

  // Scrolled back into view, a tap on it is a click (out of view it takes no touch: see below).
  scroll_.setVerticalNormalizedPosition(1);
  ui_.run.tap(screenRect(row).center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ARowScrolledOutOfViewTakesNoTouch) {
  Object& row = ui_.box("Row", {0, 850, 400, 150}, scroll_.content.get());
  int clicks = 0;
  Connection counting = row.add<Button>().onClick.connect([&] { ++clicks; });
  scroll_.setVerticalNormalizedPosition(0);  // the row is now far above the view
  ui_.run.step();
  ui_.run.tap(screenRect(row).center());
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, TheScrollBarShowsThePartInViewAndWhere) {
  Object& bar = ui_.box("Scrollbar", {500, 100, 20, 300});
  Object& handle = ui_.box("Handle", {0, 0, 20, 20}, &bar);
  ScrollBar& scrollbar = bar.add<ScrollBar>();
  scrollbar.handle = handle;
  scroll_.verticalScrollbar = scrollbar;
  ui_.run.step();
  // 300 of 1000 in view, at the top: the handle is the top 30% of the bar.
  EXPECT_NEAR(screenRect(handle).height, 90, 1e-3);
  EXPECT_NEAR(screenRect(handle).y, 100 + 210, 1e-3);
  scroll_.setVerticalNormalizedPosition(0);
  // The content's own position can be read at once, but the handle is only read after a step.
  ui_.run.step();
  EXPECT_NEAR(screenRect(handle).y, 100, 1e-3);
  scroll_.content->rect()->sizeDelta.y = 200;  // all of it fits
  ui_.run.step();
  EXPECT_FALSE(handle.activeSelf());
}

// The view as it comes: elastic ends and coasting.
class ElasticScrollRectTest : public ScrollRectTest {
 protected:
  ElasticScrollRectTest() {
    // The base constructor has already set the clamped, inertia-free mode and run a step, so these
    // have to be set here, after it.
    scroll_.movementType = ScrollRect::Movement::Elastic;
    scroll_.inertia = true;
  }
  float contentTop() const { return content().y + content().height; }
};

TEST_F(ElasticScrollRectTest, PulledPastTheTopItStretchesLessThanTheFingerAndSpringsBack) {
  const float top = view().y + view().height;
  Vec2 from = view().center();
  // The finger stays down after this drag, so the stretch is measured while it is held; touchUp
  // below lets go.
  ui_.run.drag({from, {from.x, from.y - 100}, {from.x, from.y - 200}, {from.x, from.y - 300}}, 1, false);
  const float pulled = top - contentTop();
  EXPECT_GT(pulled, 50);
  EXPECT_LT(pulled, 200) << "resisting the finger";
  ui_.run.touchUp({from.x, from.y - 300});
  ui_.run.stepSeconds(0.05f);
  EXPECT_GT(top - contentTop(), 0);
  EXPECT_LT(top - contentTop(), pulled) << "on its way back";
  ui_.run.stepSeconds(1);
  EXPECT_FLOAT_EQ(contentTop(), top);
  EXPECT_FLOAT_EQ(scroll_.velocity().y, 0);
}

TEST_F(ElasticScrollRectTest, AFlungListCoastsSlowsDownAndStops) {
  Vec2 from = view().center();
  // 90 pixels of the 700, which leaves room to coast before the end is reached.
  ui_.run.drag({from, {from.x, from.y + 30}, {from.x, from.y + 60}, {from.x, from.y + 90}});
  const float released = content().y;
  ASSERT_GT(scroll_.velocity().y, 0);
  ui_.run.step(10);
  const float after10 = content().y;
  ui_.run.step(10);
  const float after20 = content().y;
  EXPECT_GT(after10, released) << "keeps going up";
  // Two spans of ten steps each, so the distances can be compared directly as speeds.
  EXPECT_LT(after20 - after10, after10 - released) << "slower and slower";
  ui_.run.stepSeconds(10);
  const float rest = content().y;
  ui_.run.step(10);
  EXPECT_FLOAT_EQ(content().y, rest);
  EXPECT_LE(rest, view().y + 1e-3f) << "never past the bottom end";
}

TEST_F(ElasticScrollRectTest, ATouchInTheViewStopsTheCoasting) {
  Vec2 from = view().center();
  ui_.run.drag({from, {from.x, from.y + 30}, {from.x, from.y + 60}, {from.x, from.y + 90}});
  // Few enough steps that the content should still be moving when the finger comes down.
  ui_.run.step(3);
  ui_.run.touchDown(from);
  ui_.run.step();
  const float held = content().y;
  ui_.run.step(10);
  EXPECT_FLOAT_EQ(content().y, held);
  ui_.run.touchUp(from);
}

TEST_F(ScrollRectTest, ASidewaysViewScrollsOnlySideways) {
  scroll_.vertical = false;
  scroll_.horizontal = true;
  RectTransform& r = *scroll_.content->rect();
  // Hangs the content from the view's left edge instead, at full height and 1200 wide, which
  // leaves 800 to scroll. The old offset is cleared because it belonged to the former anchors.
  r.anchorMin = {0, 0};
  r.anchorMax = {0, 1};
  r.pivot = {0, 0.5f};
  r.sizeDelta = {1200, 0};
  r.anchoredPosition = {};
  ui_.run.step();
  EXPECT_FLOAT_EQ(scroll_.horizontalNormalizedPosition(), 0);
  Vec2 from = view().center();
  // The finger goes 200 left and 200 up, and only the sideways part may count. Here 0 is the left
  // end, so 200/800 is the share already scrolled.
  ui_.run.drag({from, {from.x - 100, from.y + 100}, {from.x - 200, from.y + 200}});
  EXPECT_FLOAT_EQ(content().x, 100 - 200);
  EXPECT_FLOAT_EQ(content().y, view().y) << "up and down stays put";
  EXPECT_FLOAT_EQ(scroll_.horizontalNormalizedPosition(), 200.0f / 800);
  scroll_.setHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(content().x + content().width, view().x + view().width);
}

class ScrollRectOnAHalfSizeScreen : public ScrollRectTest {
 protected:
  ScrollRectOnAHalfSizeScreen() : ScrollRectTest(halfSize()) {}
  // Static because it is called for the base constructor's argument, before any part of this
  // object exists.
  static HeadlessOptions halfSize() {
    HeadlessOptions o;
    o.width = 960;
    o.height = 540;
    return o;
  }
};

TEST_F(ScrollRectOnAHalfSizeScreen, TheContentStillFollowsTheFingerPixelForPixel) {
  // Measures the difference instead of relying on the layout numbers of the default screen.
  float before = content().y;
  dragUp(100);
  EXPECT_FLOAT_EQ(content().y - before, 100);
}

}  // namespace
}  // namespace lawh
