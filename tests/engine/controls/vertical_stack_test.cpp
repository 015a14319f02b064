/*
 * Builds a list with a VerticalStack and rows of fixed heights, then checks where the rows land on
 * screen and how tall the list becomes. The fixture pins the list's top edge, so expected
 * positions are worked out downwards from y = 900.
 */
#include "engine/controls/vertical_stack.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_scene.h"

namespace lawh {

namespace {

class VerticalStackTest : public testing::Test {
 protected:
  // A list 400 wide at (100, 100) whose top stays at y = 900, padded 10 at the sides, 5 above and 7 below.
  VerticalStackTest() : list_(ui_.box("List", {100, 100, 400, 800})), stack_(list_.add<VerticalStack>()) {
    RectTransform& rt = *list_.rect();
    // With the pivot at the top left, a change of height moves the bottom edge and leaves the top
    // where it is.
    rt.pivot = {0, 1};
    rt.anchoredPosition = {100, 900};
    stack_.spacing = 4;
    stack_.padding = {.left = 10, .right = 10, .top = 5, .bottom = 7};
  }
  // The width of 50 differs from the 380 a laid-out row should get, so the tests can tell that the
  // stack stretched it.
  Object& row(float height) { return ui_.box("Row", {0, 0, 50, height}, &list_); }
  std::vector<Rect> placed() {
    ui_.run.step();
    std::vector<Rect> out;
    for (auto& child : list_.children())
      if (child->activeSelf() && !child->destroyed()) out.push_back(screenRect(*child));
    return out;
  }

  // The order of these members matters: list_ is made from ui_, and stack_ is added to list_.
  UiScene ui_;
  Object& list_;
  VerticalStack& stack_;
};

TEST_F(VerticalStackTest, RowsStandOneUnderTheOtherAtTheirOwnHeightsAcrossTheListsWidth) {
  row(30);
  row(60);
  row(20);
  const std::vector<Rect> rows = placed();
  ASSERT_EQ(rows.size(), 3u);
  const float tops[] = {895, 861, 797};  // 900 - 5; then each previous bottom - 4
  const float heights[] = {30, 60, 20};
  for (int i = 0; i < 3; ++i) {
    // The side padding gives x = 100 + 10 and width = 400 - 10 - 10.
    EXPECT_FLOAT_EQ(rows[i].x, 110) << i;
    EXPECT_FLOAT_EQ(rows[i].width, 380) << i;
    EXPECT_FLOAT_EQ(rows[i].y + rows[i].height, tops[i]) << i;
    EXPECT_FLOAT_EQ(rows[i].height, heights[i]) << i;
  }
  EXPECT_FLOAT_EQ(list_.rect()->sizeDelta.y, 5 + 30 + 4 + 60 + 4 + 20 + 7);
}

TEST_F(VerticalStackTest, HiddenRowsAndRowsBeingDestroyedLeaveNoGap) {
  row(30);
  row(60).setActive(false);
  row(40).destroy();
  row(20);
  stack_.layout();  // at once, before the destroyed row is gone at the frame's end
  EXPECT_FLOAT_EQ(list_.rect()->sizeDelta.y, 5 + 30 + 4 + 20 + 7);
  const std::vector<Rect> rows = placed();
  ASSERT_EQ(rows.size(), 2u);
  // The 20-high row stands directly under the 30-high one: 900 - 5 - 30 - 4 = 861, with no spacing
  // spent on the two skipped rows.
  EXPECT_FLOAT_EQ(rows[1].y + rows[1].height, 861);
}

}  // namespace
}  // namespace lawh
