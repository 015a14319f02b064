#include "engine/controls/vertical_stack.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {

void VerticalStack::layout() {
  RectTransform* own = object().rect();
  if (!own) return;
  float y = padding.top;
  bool first = true;
  for (const auto& child : object().children()) {
    RectTransform* rect = child->rect();
    if (!rect || !child->activeSelf() || child->destroyed()) continue;
    if (!first) y += spacing;
    first = false;
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot.y = 1;
    // The pivot stays where it is across; the rectangle's left edge lands at padding.left.
    rect->anchoredPosition = {padding.left - rect->pivot.x * (padding.left + padding.right), -y};
    rect->sizeDelta.x = -(padding.left + padding.right);
    y += rect->sizeDelta.y;
  }
  own->sizeDelta.y = y + padding.bottom;
}

}  // namespace lawh
