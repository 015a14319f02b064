#include "engine/controls/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/controls/button.h"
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
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, 1000};
    scroll_.content = content;
    ui_.run.step();
  }
  Rect content() const { return screenRect(*scroll_.content); }
  Rect view() const { return screenRect(view_); }
  // Drags straight up (or down, for negative pixels) from the view's middle, in steps of 50 pixels.
  void dragUp(float pixels) {
    Vec2 from = view().center();
    std::vector<Vec2> path{from};
    int steps = int(std::ceil(std::fabs(pixels) / 50));
    for (int i = 1; i <= steps; ++i) path.push_back({from.x, from.y + pixels * i / steps});
    ui_.run.drag(path);
  }

  UiScene ui_;
  Object& view_;
  ScrollRect& scroll_;
};

TEST_F(ScrollRectTest, StartsAtTheTop) {
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(content().y + content().height, view().y + view().height);
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithTheFinger) {
  dragUp(200);
  EXPECT_FLOAT_EQ(content().y, -600 + 200);
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 500.0f / 700);
}

TEST_F(ScrollRectTest, TheContentStopsAtTheBottomAndAtTheTop) {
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
  EXPECT_FLOAT_EQ(content().y, 100 - 350);
  scroll_.setVerticalNormalizedPosition(3);
  EXPECT_FLOAT_EQ(scroll_.verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtTheTop) {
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
  EXPECT_FLOAT_EQ(content().y, -400);
  EXPECT_EQ(clicks, 0);

  ui_.run.tap(screenRect(row).center());
  EXPECT_EQ(clicks, 1);
}

class ScrollRectOnAHalfSizeScreen : public ScrollRectTest {
 protected:
  ScrollRectOnAHalfSizeScreen() : ScrollRectTest(halfSize()) {}
  static HeadlessOptions halfSize() {
    HeadlessOptions o;
    o.width = 960;
    o.height = 540;
    return o;
  }
};

TEST_F(ScrollRectOnAHalfSizeScreen, TheContentStillFollowsTheFingerPixelForPixel) {
  float before = content().y;
  dragUp(100);
  EXPECT_FLOAT_EQ(content().y - before, 100);
}

}  // namespace
}  // namespace lawh
