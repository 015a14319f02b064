/*
 * Places a scroll bar's handle by its anchors alone, as fractions of its parent, so the length
 * along the axis needs no units.
 */
#include "engine/controls/scroll_bar.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace lawh {

namespace {

float& along(Vec2& v, ScrollBar::Axis axis) {
  return axis == ScrollBar::Axis::Horizontal ? v.x : v.y;
}

}  // namespace

void ScrollBar::show(float value, float size) {
  value_ = clamp01(value);
  size_ = std::clamp(size, 0.0f, 1.0f);
  Object* h = handle.get();
  if (!h) return;
  if (hideWhenContentFits) h->setActive(size_ < 1);
  RectTransform& r = h->makeRect();
  // Value 0.5 with size 0.2 starts at 0.5 * 0.8 = 0.4, so the handle spans 0.4 to 0.6.
  const float start = value_ * (1 - size_);
  along(r.anchorMin, axis) = start;
  along(r.anchorMax, axis) = start + size_;
  along(r.sizeDelta, axis) = 0;
  along(r.anchoredPosition, axis) = 0;
}

}  // namespace lawh
