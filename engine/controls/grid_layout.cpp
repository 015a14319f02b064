/*
 * Places the active children that have a rectangle by counting through them in order and turning
 * each running number into a column and a row. layout() and preferredSize() both take the column
 * count from columns() and round the rows up. Inactive children are not counted, so they leave no
 * gap.
 */
#include "engine/controls/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/rect_geometry.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {

namespace {

bool isCell(const Object& child) {
  return child.activeSelf() && child.rect();
}

}  // namespace

int GridLayout::cellCount() const {
  int n = 0;
  for (auto& child : object().children()) n += isCell(*child);
  return n;
}

int GridLayout::columns() const {
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return count;
    case GridConstraint::FixedRowCount:
      return std::max(1, (cellCount() + count - 1) / count);
    case GridConstraint::Flexible:
      break;
  }
  float width = rectSize(object()).x - padding.left - padding.right;
  float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // n columns need only n - 1 gaps, so one gap is added to the width: 320 wide with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding error from losing a
  // column.
  return std::max(1, int(std::floor((width + spacing.x) / step + 1e-4f)));
}

Vec2 GridLayout::preferredSize() const {
  int n = cellCount();
  int cols = std::min(columns(), std::max(n, 1));
  int rows = std::max(1, (n + cols - 1) / cols);
  return {padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayout::layout() {
  if (!object().rect()) return;
  bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool lower = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  Vec2 corner{right ? 1.0f : 0.0f, lower ? 0.0f : 1.0f};
  const int cols = columns();
  const int rows = std::max(1, (cellCount() + cols - 1) / cols);
  const bool down = startAxis == GridAxis::Vertical;
  int i = 0;
  for (auto& child : object().children()) {
    if (!isCell(*child)) continue;
    // With 5 cells in 3 columns and 2 rows, the cell with i = 3 goes to column 0, row 1 along
    // rows, but to column 1, row 1 down columns.
    int col = down ? i / rows : i % cols, row = down ? i % rows : i / cols;
    ++i;
    RectTransform& r = *child->rect();
    r.anchorMin = r.anchorMax = corner;
    r.sizeDelta = cellSize;
    // Distance of the cell's near edges from the start corner.
    float x = (right ? padding.right : padding.left) + col * (cellSize.x + spacing.x);
    float y = (lower ? padding.bottom : padding.top) + row * (cellSize.y + spacing.y);
    // Offsets from a right or upper start corner are negative, and the pivot term leads from the
    // cell's edge to its pivot.
    float px = right ? -(x + cellSize.x * (1 - r.pivot.x)) : x + cellSize.x * r.pivot.x;
    float py = lower ? y + cellSize.y * r.pivot.y : -(y + cellSize.y * (1 - r.pivot.y));
    r.anchoredPosition = {px, py};
  }
}

}  // namespace lawh
