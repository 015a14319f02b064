#pragma once

// Lays out the active children of its object in a grid of equal cells from the start corner, row by
// row (column by column with startAxis Vertical), every late update (so children added during the
// frame are placed before it is drawn). Each child's RectTransform gets the cell size and is anchored
// at the start corner, its pivot kept. Sizes in the object's RectTransform units.

#include "engine/component.h"
#include "engine/math.h"

namespace lawh {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
// Which way the cells run from the start corner: along a row first, or down a column first.
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint {
  Flexible,          // as many columns as fit the width
  FixedColumnCount,  // constraintCount columns
  FixedRowCount,     // constraintCount rows
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;  // between cells
  Padding padding;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;  // at least 1

  void lateUpdate() override { layout(); }
  void layout();
  int columns() const;
  // The size the cells need, padding included.
  Vec2 preferredSize() const;

 private:
  int cellCount() const;
};

}  // namespace lawh
