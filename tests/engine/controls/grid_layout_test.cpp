#include "engine/controls/grid_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_scene.h"

namespace lawh {
namespace {

class GridLayoutTest : public testing::Test {
 protected:
  // A 300 x 400 grid at (100, 100) with five cells of 100 x 50, spaced 10 across and 20 down.
  GridLayoutTest() : object_(ui_.box("Grid", {100, 100, 300, 400})), grid_(object_.add<GridLayout>()) {
    grid_.cellSize = {100, 50};
    grid_.spacing = {10, 20};
    grid_.padding = {.left = 5, .right = 15, .top = 7};
    grid_.constraint = GridConstraint::FixedColumnCount;
    grid_.constraintCount = 2;
    for (int i = 0; i < 5; ++i) {
      Object& cell = ui_.box("Cell" + std::to_string(i), {0, 0, 10, 10}, &object_);
      cell.rect()->pivot = {0.5f, 0.5f};  // any pivot lands the same
    }
  }
  std::vector<Vec2> cellCorners() {
    ui_.run.step();
    std::vector<Vec2> out;
    for (auto& cell : object_.children()) {
      if (!cell->activeSelf()) continue;
      Rect r = screenRect(*cell);
      EXPECT_EQ(r.width, 100);
      EXPECT_EQ(r.height, 50);
      out.push_back({r.x, r.y + r.height});  // upper-left corner
    }
    return out;
  }

  UiScene ui_;
  Object& object_;
  GridLayout& grid_;
};

TEST_F(GridLayoutTest, PlacesFiveCellsInTwoColumnsRowByRowFromTheTopLeft) {
  // Top edge 500 - 7; rows 70 apart; columns 110 apart from 100 + 5.
  EXPECT_EQ(cellCorners(), (std::vector<Vec2>{{105, 493}, {215, 493}, {105, 423}, {215, 423}, {105, 353}}));
}

TEST_F(GridLayoutTest, StartsFromTheTopRightForRightToLeftGrids) {
  grid_.startCorner = GridCorner::UpperRight;
  // The right edge 400 - 15.
  EXPECT_EQ(cellCorners(), (std::vector<Vec2>{{285, 493}, {175, 493}, {285, 423}, {175, 423}, {285, 353}}));
}

TEST_F(GridLayoutTest, RunsDownEachColumnFirstAlongTheVerticalAxis) {
  grid_.startAxis = GridAxis::Vertical;
  // Two columns of five cells: three rows, the first column full.
  EXPECT_EQ(cellCorners(), (std::vector<Vec2>{{105, 493}, {105, 423}, {105, 353}, {215, 493}, {215, 423}}));
}

TEST_F(GridLayoutTest, FitsAsManyColumnsAsTheWidthAllowsWhenFlexible) {
  grid_.constraint = GridConstraint::Flexible;
  EXPECT_EQ(grid_.columns(), 2);  // 280 wide inside the padding: 100 + 10 + 100 fit, a third does not
  object_.rect()->sizeDelta.x = 350;
  EXPECT_EQ(grid_.columns(), 3);
}

TEST_F(GridLayoutTest, LeavesInactiveChildrenOutAndReportsTheSizeItNeeds) {
  object_.child(1)->setActive(false);
  auto corners = cellCorners();
  EXPECT_EQ(corners[1], (Vec2{215, 493}));  // the third cell moved up into the gap
  EXPECT_EQ(grid_.preferredSize(), (Vec2{5 + 15 + 210, 7 + 120}));
}

}  // namespace
}  // namespace lawh
